/*
 * Checks that the scrolling display wakes its timer just when the picture can change, and that its
 * position depends on the clock rather than on how often it is ticked. The tests own the clock:
 * they add to now, then call scrollTick, and the control works out from the time gone by where the
 * strip is. tickInterval is the main probe, giving the wait until the next useful wake-up, or -1
 * when none is needed. Position checks compare a display stopped for a while with one ticked
 * throughout, or a ScrollModel advanced at once with another advanced in slices.
 */
#include "controls/chimeictl_dx.h"
#include "controls/japanesefaces.h"

#include <QApplication>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QString name(int chars)
{
    // left() gives the whole pool when asked for more than its 17 characters, so name(20) is 17
    // characters long, still enough to scroll.
    static const QString pool = QStringLiteral("東京駅前中央郵便局南口停留所入口通");
    return pool.left(chars);
}

// Counts the paint requests a widget gets and where.
class PaintCounter : public QObject
{
  public:
    QList<QRect> areas;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            areas << static_cast<QPaintEvent*>(event)->rect();
        return false;
    }
};

// Two displays on one clock: the one under test and a reference whose timer work is never stopped.
struct Pair
{
    int64_t now = 0;
    ChimeiCtl_DX subject;
    ChimeiCtl_DX reference;

    Pair(int16_t speed, int32_t pause, int chars)
    {
        for (ChimeiCtl_DX* d : {&subject, &reference}) {
            // The lambda holds this Pair's address, so a Pair must not be copied or moved while
            // its displays live.
            d->setClock([this] { return now; });
            d->setSpeed(speed);
            d->setScrollStartWait(pause);
            d->show();
            d->SetChimei(name(chars));
        }
    }
    // Time goes by in timer-sized slices; the reference sees every one of them.
    void run(int64_t ms, bool subjectToo)
    {
        // Time goes in whole slices: run(1000) makes 63 of them, 1008 ms. The clock moves on for
        // both displays even when the subject isn't ticked, and that is the gap it has to make up
        // later.
        for (int64_t t = 0; t < ms; t += 16) {
            now += 16;
            reference.scrollTick();
            if (subjectToo)
                subject.scrollTick();
        }
    }
};

} // namespace

class TestChimeiScroll : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { installJapaneseFaceSubstitutes(); }
    void stoppedStretchKeepsPosition_data();
    void stoppedStretchKeepsPosition();
    void noTimerWhileNothingCanChange_data();
    void noTimerWhileNothingCanChange();
    void pauseBetweenPassesIsOneWait();
    void repaintsOnlyOnWholePixelMove_data();
    void repaintsOnlyOnWholePixelMove();
    void chunksOfTimeAddUp();
};

void TestChimeiScroll::stoppedStretchKeepsPosition_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("stretch");
    for (const char* how : {"hidden", "minimised", "display clear"}) {
        QTest::addRow("%s, 3 s", how) << QString::fromLatin1(how) << 300 << 3000;
        QTest::addRow("%s, through passes and pauses", how) << QString::fromLatin1(how) << 2000 << 47000;
        QTest::addRow("%s, slow", how) << QString::fromLatin1(how) << 5 << 20000;
    }
}

void TestChimeiScroll::stoppedStretchKeepsPosition()
{
    QFETCH(QString, how);
    QFETCH(int, speed);
    QFETCH(int, stretch);
    Pair pair(int16_t(speed), 1500, 20);
    pair.run(1000, true);
    // Without a running timer here, the -1 below would prove nothing.
    QVERIFY(pair.subject.tickInterval() >= 0);

    if (how == QLatin1String("hidden"))
        pair.subject.hide();
    else if (how == QLatin1String("minimised"))
        pair.subject.showMinimized();
    else
        pair.subject.SetChimei(QString());
    QCOMPARE(pair.subject.tickInterval(), -1);
    pair.run(stretch, false);
    QCOMPARE(pair.subject.tickInterval(), -1);

    // Showing the window again has to catch up by itself. After a clear nothing restarts the
    // timer, so the test ticks once by hand to bring the model up to the clock.
    if (how == QLatin1String("hidden"))
        pair.subject.show();
    else if (how == QLatin1String("minimised"))
        pair.subject.showNormal();
    else
        pair.subject.scrollTick();
    QVERIFY(pair.subject.isScrolling());
    QCOMPARE(pair.subject.stripLeft(), pair.reference.stripLeft());
    QCOMPARE(pair.subject.scrollModel().position(), pair.reference.scrollModel().position());
    QCOMPARE(pair.subject.scrollModel().stepsTaken(), pair.reference.scrollModel().stepsTaken());
    QCOMPARE(pair.subject.scrollModel().pausing(), pair.reference.scrollModel().pausing());
    // A cleared display has a blank strip and needs no timer, so its picture can't match the
    // reference; just its scroll state is compared.
    if (how != QLatin1String("display clear")) {
        QVERIFY(pair.subject.tickInterval() >= 0);
        QCOMPARE(pair.subject.frameImage(), pair.reference.frameImage());
    }
}

void TestChimeiScroll::noTimerWhileNothingCanChange_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("nothing shown yet") << QStringLiteral("new");
    QTest::newRow("short name") << QStringLiteral("short");
    QTest::newRow("8 characters") << QStringLiteral("eight");
    QTest::newRow("display clear during a scroll") << QStringLiteral("clear");
    QTest::newRow("background set during a scroll") << QStringLiteral("back");
    QTest::newRow("hidden while scrolling") << QStringLiteral("hidden");
    QTest::newRow("short name after a scroll") << QStringLiteral("after");
}

void TestChimeiScroll::noTimerWhileNothingCanChange()
{
    QFETCH(QString, state);
    int64_t now = 0;
    ChimeiCtl_DX display;
    display.setClock([&now] { return now; });
    display.setSpeed(300);
    display.show();
    // The first three states don't scroll. The others start from a 12-character scroll with a live
    // timer, so the -1 below comes from what is done next.
    if (state != QLatin1String("new") && state != QLatin1String("short") && state != QLatin1String("eight")) {
        display.SetChimei(name(12));
        QVERIFY(display.tickInterval() >= 0);
    }
    if (state == QLatin1String("short") || state == QLatin1String("after"))
        display.SetChimei(name(3));
    else if (state == QLatin1String("eight"))
        display.SetChimei(name(8));
    else if (state == QLatin1String("clear"))
        display.SetChimei(QString());
    else if (state == QLatin1String("back"))
        display.setBackColor(0x202020);
    else if (state == QLatin1String("hidden"))
        display.hide();
    QCOMPARE(display.tickInterval(), -1);
    // A late tick must not arm the timer again either: the state decides, not the time gone by.
    now += 5000;
    display.scrollTick();
    QCOMPARE(display.tickInterval(), -1);
}

void TestChimeiScroll::pauseBetweenPassesIsOneWait()
{
    int64_t now = 0;
    ChimeiCtl_DX display;
    display.setClock([&now] { return now; });
    display.setSpeed(2000);
    display.setScrollStartWait(3000);
    display.show();
    display.SetChimei(name(10));
    while (!display.scrollModel().pausing()) {
        now += 16;
        display.scrollTick();
    }
    // Off the visible area until the pause is over: the timer waits it out in one go.
    QCOMPARE(display.stripLeft(), 432);
    // The pause may have begun up to one 16 ms slice before this point, so about 2984 of the 3000
    // ms are left at worst; 2980 leaves a little for rounding.
    QVERIFY(display.tickInterval() >= 2980);
    now += display.tickInterval();
    display.scrollTick();
    QVERIFY(!display.scrollModel().pausing());
    QVERIFY(display.stripLeft() < 432);
}

void TestChimeiScroll::repaintsOnlyOnWholePixelMove_data()
{
    QTest::addColumn<int>("speed");
    QTest::newRow("5: a pixel every 40 steps") << 5;
    QTest::newRow("150: under a pixel a step") << 150;
    QTest::newRow("300") << 300;
}

void TestChimeiScroll::repaintsOnlyOnWholePixelMove()
{
    QFETCH(int, speed);
    int64_t now = 0;
    ChimeiCtl_DX display;
    display.setClock([&now] { return now; });
    display.setSpeed(int16_t(speed));
    display.show();
    display.SetChimei(name(20));
    // Delivers the paints caused by showing the display and setting the name before counting
    // starts.
    QApplication::processEvents();
    PaintCounter paints;
    display.installEventFilter(&paints);
    QSignalSpy moves(&display, &ChimeiCtl_DX::stripMoved);

    int changes = 0, left = display.stripLeft();
    for (int i = 0; i < 400; ++i) {
        // Every wake-up of the timer finds the strip at a new whole pixel, and none comes sooner than the
        // next scroll step.
        const int wait = display.tickInterval();
        QVERIFY(wait >= int(ScrollModel::stepMicros / 1000));
        now += wait;
        display.scrollTick();
        QVERIFY(display.stripLeft() != left);
        QApplication::processEvents();
        // The area to repaint is where the strip was, joined with where it is now, each cut to the
        // widget first. The strip sits at y -1, one row above the widget's top. Moving from left
        // 400 to 399, for example, gives the columns from 399 to the right edge.
        const QRect strip =
            QRect(left, -1, display.stripWidth(), 56)
                .intersected(display.rect())
                .united(QRect(display.stripLeft(), -1, display.stripWidth(), 56).intersected(display.rect()));
        left = display.stripLeft();
        ++changes;
        QCOMPARE(moves.count(), changes);
        QCOMPARE(moves.last()[0].toRect(), strip);
        QCOMPARE(paints.areas.size(), changes);
        QVERIFY(strip.contains(paints.areas.last()));
    }
}

void TestChimeiScroll::chunksOfTimeAddUp()
{
    ScrollModel once, sliced;
    for (ScrollModel* m : {&once, &sliced})
        m->start(432, 1080, 777, 1500);
    once.advance(123457);
    for (int64_t t = 0; t < 123457;) {
        // Uneven slices from 1 to 97: t = 0 gives 1, then t = 1 gives 1 + 62 = 63. A model that
        // dropped the time left over after a slice would fall behind the single advance. The last
        // slice is cut so that the sum is exactly 123457.
        const int64_t slice = 1 + (t * 7919) % 97;
        sliced.advance(std::min(slice, 123457 - t));
        t += slice;
    }
    QCOMPARE(sliced.position(), once.position());
    QCOMPARE(sliced.left(), once.left());
    QCOMPARE(sliced.stepsTaken(), once.stepsTaken());
    QCOMPARE(sliced.pausing(), once.pausing());
}

QTEST_MAIN(TestChimeiScroll)
#include "tst_chimeiscroll.moc"
