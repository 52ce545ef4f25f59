/*
 * Tests ConsoleFollower against a fake console. place() names the row wanted, the follower presses
 * one step, and the console reports the row that came up through stepped(), which may lead to the
 * next press. The two refer to each other, so each test makes the console first, hands it to the
 * follower and sets console.follower before anything can press.
 */
#include "realtime/consolefollower.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A console of 10 rows whose presses come up at once (synchronous) or when run() is called (queued,
// as while a command holds the console).
class FakeConsole : public LiveConsole
{
  public:
    // Must be set before the first accepted press comes up, as bringUp() uses it unchecked.
    ConsoleFollower* follower = nullptr;
    int row = 1;
    bool enabled = true;
    bool synchronous = true;
    int queued = 0; // +1 forward, -1 back, per press waiting
    QList<int> presses;
    QStringList marks;

    bool pressStep(bool forward) override
    {
        // A refused press is not recorded, so presses holds accepted ones only.
        if (!enabled)
            return false;
        presses.append(forward ? 1 : -1);
        // stepped() is called here from inside the follower's own call to pressStep(), so the
        // follower is entered again before that call returns. Moving three rows nests three
        // presses this way.
        if (synchronous)
            bringUp(forward);
        else
            queued += forward ? 1 : -1;
        return true;
    }
    void showLiveMark(const QString& mark) override { marks.append(mark); }

    void bringUp(bool forward)
    {
        // A press at either end leaves the row where it is but is still reported.
        row = std::clamp(row + (forward ? 1 : -1), 1, 10);
        follower->stepped(row);
    }
    // The press waiting longest comes to its turn.
    void runOne()
    {
        // The sign of queued gives the direction, so a press must be waiting: 0 would be taken for
        // a step back.
        const bool forward = queued > 0;
        // Counted off before bringUp(), because stepped() may press again and change queued.
        queued += forward ? -1 : 1;
        bringUp(forward);
    }
};

} // namespace

class ConsoleFollowerTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void stepsOneAtATimeToThePlace_data();
    void stepsOneAtATimeToThePlace();
    void queuedPressesWaitForTheirRow();
    void displayClearPausesAndCatchesUp();
    void otherRoutePauses();
    void refusedPressIsNotRepeated();
    void markFollowsTheStatus();
};

void ConsoleFollowerTest::stepsOneAtATimeToThePlace_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("presses");
    QTest::newRow("same row") << 3 << 3 << QList<int>{};
    QTest::newRow("one on") << 3 << 4 << QList<int>{1};
    QTest::newRow("three on") << 3 << 6 << QList<int>{1, 1, 1};
    QTest::newRow("two back") << 5 << 3 << QList<int>{-1, -1};
}

// From 3 to 6, place() presses once, row 4 comes back through stepped() and brings the next press,
// until row 6 ends it: 1, 1, 1.
void ConsoleFollowerTest::stepsOneAtATimeToThePlace()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, presses);
    FakeConsole console;
    ConsoleFollower follower(console);
    console.follower = &follower;
    follower.setOnRoute(true);
    console.row = from;
    // Tells the follower the starting row without a press, so presses begins empty.
    follower.stepped(from);
    follower.place(to);
    QCOMPARE(console.presses, presses);
    QCOMPARE(console.row, to);
    QCOMPARE(follower.shownRow(), to);
}

void ConsoleFollowerTest::queuedPressesWaitForTheirRow()
{
    FakeConsole console;
    console.synchronous = false;
    ConsoleFollower follower(console);
    console.follower = &follower;
    follower.setOnRoute(true);
    follower.stepped(1);
    follower.place(4);
    // One press waits in the console's queue; no second one is pressed before its row comes up.
    QCOMPARE(console.presses.size(), 1);
    // The goal changes while a press is still waiting; it is taken up when the next row shows.
    follower.place(5);
    QCOMPARE(console.presses.size(), 1);
    console.runOne();
    QCOMPARE(console.row, 2);
    QCOMPARE(console.presses.size(), 2);
    // Row 2 came up and the follower pressed again within the same call, so queued went from 1 to
    // 0 and back to 1.
    QCOMPARE(console.queued, 1);
    // Three more turns lead from row 2 to row 5. The limit of five ends the test if the follower
    // kept pressing.
    for (int i = 0; i < 5 && console.queued != 0; ++i)
        console.runOne();
    QCOMPARE(console.row, 5);
    QCOMPARE(console.presses, (QList<int>{1, 1, 1, 1}));
}

void ConsoleFollowerTest::displayClearPausesAndCatchesUp()
{
    FakeConsole console;
    ConsoleFollower follower(console);
    console.follower = &follower;
    follower.setOnRoute(true);
    follower.stepped(1);
    follower.place(2);
    follower.setCleared(true);
    follower.place(5);
    QCOMPARE(console.row, 2);
    QCOMPARE(follower.mark(), u"live: paused"_s);
    // No new place() is needed: the row asked for during the pause was kept.
    follower.setCleared(false);
    QCOMPARE(console.row, 5);
}

void ConsoleFollowerTest::otherRoutePauses()
{
    FakeConsole console;
    ConsoleFollower follower(console);
    console.follower = &follower;
    // setOnRoute() has not been called yet, and a new follower counts as off the route, so place()
    // only remembers row 3.
    follower.stepped(1);
    follower.place(3);
    QVERIFY(console.presses.isEmpty());
    follower.setOnRoute(true);
    QCOMPARE(console.row, 3);
}

void ConsoleFollowerTest::refusedPressIsNotRepeated()
{
    FakeConsole console;
    console.enabled = false;
    ConsoleFollower follower(console);
    console.follower = &follower;
    follower.setOnRoute(true);
    follower.stepped(1);
    follower.place(3);
    QCOMPARE(console.row, 1);
    // The follower is not told of this change, so nothing moves until its next call.
    console.enabled = true;
    // The next place, or the next row shown, tries again.
    follower.place(3);
    QCOMPARE(console.row, 3);
}

void ConsoleFollowerTest::markFollowsTheStatus()
{
    FakeConsole console;
    ConsoleFollower follower(console);
    console.follower = &follower;
    follower.setOnRoute(true);
    LiveStatus status;
    status.set(LiveStatus::Cause::Offline, u"HTTP 503"_s);
    follower.setStatus(status);
    status.set(LiveStatus::Cause::Online);
    follower.setStatus(status);
    follower.setStatus(status);
    follower.setCleared(true);
    follower.setCleared(false);
    // The repeated setStatus() adds no mark. Clearing the display gives "live: paused", and
    // undoing it brings back "live" from the status kept.
    QCOMPARE(console.marks, (QStringList{u"live: paused"_s, u"live: waiting"_s, u"live: offline: HTTP 503"_s,
                                         u"live"_s, u"live: paused"_s, u"live"_s}));
}

QTEST_APPLESS_MAIN(ConsoleFollowerTest)
#include "tst_consolefollower.moc"
