#include "core/timetablerun.h"

#include <QTest>

namespace {

constexpr int kHour8 = 8 * 3600;

Timetable timetable(const QList<QList<int>>& rows) // row, arrival, departure (seconds)
{
    Timetable t;
    for (const QList<int>& r : rows)
        t.stops << TimetableStop{r[0], r[1], r[2], -1, {}};
    return t;
}

} // namespace

class TestTimetableRun : public QObject, private TimetableRunPort
{
    Q_OBJECT

    int64_t m_wall = 0;
    int m_row = 1;
    QList<int> m_departed; // the row each departure left
    int64_t m_delay = -2;
    bool m_consoleFree = true; // a free console steps at once; a held one only counts the press
    bool m_refuse = false;
    int m_pressesHeld = 0;
    int m_overdue = 0;
    int m_changes = 0;
    int64_t m_delayAtPress = -2; // the timer when a press began: it must run while the press is carried out
    std::unique_ptr<TimetableRun> m_run;

    int64_t wallMs() const override { return m_wall; }
    void scheduleUpdate(int64_t delayMs) override { m_delay = delayMs; }
    int currentRow() const override { return m_row; }
    bool depart() override
    {
        if (m_refuse)
            return false;
        m_delayAtPress = m_delay;
        m_departed << m_row;
        if (!m_consoleFree) {
            ++m_pressesHeld;
            return true;
        }
        ++m_row;
        m_run->rowShown(m_row);
        return true;
    }
    void overdue() override { ++m_overdue; }
    void runChanged() override { ++m_changes; }

    // The held console lets its press through.
    void consoleFrees()
    {
        m_consoleFree = true;
        for (; m_pressesHeld > 0; --m_pressesHeld) {
            ++m_row;
            m_run->rowShown(m_row);
        }
    }
    void make(const Timetable& t, int stops)
    {
        m_run = std::make_unique<TimetableRun>(static_cast<TimetableRunPort&>(*this));
        m_run->setTimetable(t, stops);
    }
    void wallPasses(int64_t ms)
    {
        m_wall += ms;
        m_run->update();
    }

  private Q_SLOTS:
    void init()
    {
        m_wall = 5000;
        m_row = 1;
        m_departed.clear();
        m_delay = -2;
        m_consoleFree = true;
        m_refuse = false;
        m_pressesHeld = 0;
        m_overdue = 0;
        m_changes = 0;
    }

    void departuresOfOneTimeSpreadOverTheirMinute_data()
    {
        QTest::addColumn<QList<int>>("departures"); // seconds after 8:00 of rows 1..n
        QTest::addColumn<QList<int>>("expected");   // ms after 8:00
        QTest::newRow("one a minute") << QList<int>{0, 60, 120} << QList<int>{0, 60000, 120000};
        QTest::newRow("three in one minute")
            << QList<int>{0, 60, 60, 60, 120} << QList<int>{0, 60000, 80000, 100000, 120000};
        QTest::newRow("two at half past") << QList<int>{0, 90, 90} << QList<int>{0, 90000, 105000};
    }
    void departuresOfOneTimeSpreadOverTheirMinute()
    {
        QFETCH(QList<int>, departures);
        QFETCH(QList<int>, expected);
        Timetable t;
        for (int i = 0; i < departures.size(); ++i)
            t.stops << TimetableStop{i + 1, kHour8 + departures[i], kHour8 + departures[i], -1, {}};
        make(t, int(departures.size()));
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(m_run->departureMs(i + 1), int64_t(kHour8) * 1000 + expected[i]);
    }

    void aRowWithoutTimesLeavesWithTheNextTimedRow()
    {
        make(timetable({{1, kHour8, kHour8}, {3, kHour8 + 120, kHour8 + 120}}), 4);
        // Row 2 takes the 8:02 of row 3, and the two then share that minute, 60 / 2 = 30 s apart.
        // Row 4 has no timed row after it and gets -1.
        QCOMPARE(m_run->departureMs(2), int64_t(kHour8 + 120) * 1000);
        QCOMPARE(m_run->departureMs(3), int64_t(kHour8 + 150) * 1000);
        QCOMPARE(m_run->departureMs(4), -1);
    }

    // Rows 1..4 leave at 8:00, 8:01, 8:03, 8:04; the run starts 20 s before the first departure.
    void theRunStepsAtEachDepartureAtItsSpeed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::newRow("x1") << 1;
        QTest::newRow("x10") << 10;
        QTest::newRow("x60") << 60;
    }
    void theRunStepsAtEachDepartureAtItsSpeed()
    {
        QFETCH(int, speed);
        make(timetable({{1, kHour8, kHour8},
                        {2, kHour8 + 60, kHour8 + 60},
                        {3, kHour8 + 180, kHour8 + 180},
                        {4, kHour8 + 240, kHour8 + 240},
                        {5, kHour8 + 300, kHour8 + 300}}),
             5);
        m_run->setSpeed(speed);
        m_run->start();
        QCOMPARE(m_run->clockMs(), int64_t(kHour8) * 1000 - 20000);
        const int64_t started = m_wall;
        const QList<int64_t> runMsAfterStart = {20000, 80000, 200000, 260000};
        for (int i = 0; i < runMsAfterStart.size(); ++i) {
            const int64_t due = started + (runMsAfterStart[i] + speed - 1) / speed;
            wallPasses(due - 1 - m_wall);
            QCOMPARE(m_departed.size(), i);
            wallPasses(1);
            QCOMPARE(m_departed.size(), i + 1);
            QCOMPARE(m_row, i + 2);
        }
        // Row 5 is the terminus: the trip is over at its arrival, 8:05.
        const int64_t arrival = started + (320000 + speed - 1) / speed;
        wallPasses(arrival - 1 - m_wall);
        QCOMPARE(m_run->state(), TimetableRun::State::Running);
        wallPasses(1);
        QCOMPARE(m_run->state(), TimetableRun::State::Stopped);
        QCOMPARE(m_delay, -1);
    }

    // Trip time is absolute: while the console holds a step (a synchronous sound), the clock goes on,
    // the port is told 150 ms of wall time before the next departure, so that the row is up by then,
    // and the departures after it keep their times.
    void theClockGoesOnWhileTheConsoleHoldsAStep()
    {
        make(timetable({{1, kHour8, kHour8},
                        {2, kHour8 + 60, kHour8 + 60},
                        {3, kHour8 + 120, kHour8 + 120},
                        {4, kHour8 + 180, kHour8 + 180}}),
             4);
        m_run->setSpeed(60);
        m_run->start();
        m_consoleFree = false;
        m_delay = -2;
        wallPasses(334); // 8:00:00.04: row 1 leaves, the console holds the step
        QCOMPARE(m_departed, QList<int>{1});
        QVERIFY(m_delayAtPress >= 50 && m_delayAtPress <= 500);
        QCOMPARE(m_row, 1);
        const int changes = m_changes;
        wallPasses(500);
        QVERIFY(m_changes > changes); // the clock's display is not frozen
        QCOMPARE(m_run->clockMs(), int64_t(kHour8) * 1000 + 30040);
        QVERIFY(m_delay > 0 && m_delay <= 500);
        QCOMPARE(m_overdue, 0);
        wallPasses(340); // 8:00:50.44
        QCOMPARE(m_overdue, 0);
        wallPasses(20); // 8:00:51.64: row 2 leaves at 8:01:00, its row not up yet
        QCOMPARE(m_overdue, 1);
        QVERIFY(m_delay >= 50); // looked at again soon, never at once
        consoleFrees();         // row 2 comes up before its departure
        QCOMPARE(m_departed, QList<int>{1});
        wallPasses(139);
        QCOMPARE(m_row, 2);
        wallPasses(1); // 8:01:00.04
        QCOMPARE(m_departed, (QList<int>{1, 2}));
        QCOMPARE(m_row, 3);
        wallPasses(999);
        QCOMPARE(m_row, 3);
        wallPasses(1); // 8:02:00.04 and a little more: row 3 on time
        QCOMPARE(m_row, 4);
    }

    void aRefusedDeparturePausesTheRun()
    {
        make(timetable({{1, kHour8, kHour8}, {2, kHour8 + 60, kHour8 + 60}}), 2);
        m_run->start();
        m_refuse = true;
        wallPasses(20000);
        QCOMPARE(m_run->state(), TimetableRun::State::Paused);
        QCOMPARE(m_row, 1);
    }

    // Before the first start and after a hand's step, the clock shows when the row shown came up.
    void theStoppedClockShowsTheRowsTime()
    {
        m_row = 2;
        make(timetable({{1, kHour8, kHour8}, {2, kHour8 + 60, kHour8 + 60}, {3, kHour8 + 120, kHour8 + 120}}),
             3);
        QCOMPARE(m_run->clockMs(), int64_t(kHour8) * 1000);
        m_row = 3;
        m_run->rowShown(3);
        QCOMPARE(m_run->clockMs(), int64_t(kHour8 + 60) * 1000);
        QCOMPARE(m_run->state(), TimetableRun::State::Stopped);
    }

    void pauseStandsTheClockAndAStepByHandRetimes()
    {
        make(timetable({{1, kHour8, kHour8},
                        {2, kHour8 + 60, kHour8 + 60},
                        {3, kHour8 + 180, kHour8 + 180},
                        {4, kHour8 + 240, kHour8 + 240},
                        {5, kHour8 + 300, kHour8 + 300}}),
             5);
        m_run->start();
        wallPasses(10000);
        m_run->pause();
        // Ten minutes pass while paused and count for nothing: the clock stays 10 s before 8:00,
        // and the next start goes on from there instead of going back to 20 s before.
        wallPasses(600000);
        QCOMPARE(m_run->clockMs(), int64_t(kHour8) * 1000 - 10000);
        QVERIFY(m_departed.isEmpty());
        m_run->start();
        wallPasses(10000);
        QCOMPARE(m_departed, QList<int>{1});

        // A hand's step to row 3: the bus left row 2 at 8:01, and leaves row 3 at 8:03.
        m_row = 3;
        m_run->rowShown(3);
        // Row 2 counts as left at 8:01 though no departure was made for it, so 120000 ms remain to
        // 8:03.
        QCOMPARE(m_run->clockMs(), int64_t(kHour8 + 60) * 1000);
        wallPasses(119999);
        QCOMPARE(m_departed, QList<int>{1});
        wallPasses(1);
        QCOMPARE(m_departed, (QList<int>{1, 3}));

        // Back by hand to row 1: the first stop again, a little before its departure.
        m_row = 1;
        m_run->rowShown(1);
        QCOMPARE(m_run->clockMs(), int64_t(kHour8) * 1000 - 20000);
        m_run->end();
        wallPasses(60000);
        QCOMPARE(m_departed, (QList<int>{1, 3}));
    }

    void aNewSpeedGoesOnFromTheClockAsItStands()
    {
        make(timetable({{1, kHour8, kHour8}, {2, kHour8 + 60, kHour8 + 60}, {3, kHour8 + 120, kHour8 + 120}}),
             3);
        m_run->start();
        wallPasses(8000); // 7:59:48 at x1
        m_run->setSpeed(60);
        QCOMPARE(m_run->clockMs(), int64_t(kHour8) * 1000 - 12000);
        // 12 s of clock time are left, which take 12000 / 60 = 200 ms at x60. The 8 s already run
        // must keep their old speed, or the departure would be long past.
        wallPasses(199);
        QVERIFY(m_departed.isEmpty());
        wallPasses(1);
        QCOMPARE(m_departed, QList<int>{1});
    }

    void theSchedulerWaitsAQuarterSecondAtX1AndHalfOneFaster_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("untilMs");
        QTest::addColumn<int64_t>("delay");
        QTest::newRow("far off") << 1 << 20000 << int64_t(250);
        QTest::newRow("close") << 1 << 100 << int64_t(100);
        QTest::newRow("close at x10") << 10 << 500 << int64_t(50);
        QTest::newRow("far off at x60") << 60 << 19000 << int64_t(318);
        QTest::newRow("far off at x10") << 10 << 19000 << int64_t(500);
    }
    void theSchedulerWaitsAQuarterSecondAtX1AndHalfOneFaster()
    {
        QFETCH(int, speed);
        QFETCH(int, untilMs);
        QFETCH(int64_t, delay);
        make(timetable({{1, kHour8, kHour8}, {2, kHour8 + 60, kHour8 + 60}}), 2);
        m_run->setSpeed(speed);
        m_run->start();
        wallPasses((20000 - untilMs) / speed);
        QCOMPARE(m_delay, delay);
    }

    void aTimetableWithoutTimesForTheRouteCannotRun()
    {
        // Row 7 lies beyond the 4 stops, so no time applies to this route and start has no effect.
        make(timetable({{7, kHour8, kHour8}}), 4);
        QVERIFY(!m_run->hasTimetable());
        m_run->start();
        QCOMPARE(m_run->state(), TimetableRun::State::Stopped);
    }
};

QTEST_APPLESS_MAIN(TestTimetableRun)
#include "tst_timetablerun.moc"
