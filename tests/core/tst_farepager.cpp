/*
 * Steps a RouteRunner along a generated route and checks how FarePager turns the board between
 * pages of seventy ticket numbers. The runner, the pager's view and the tests share one fake
 * board, and the pager reads its time from m_now. No test waits: after() moves that clock on and
 * calls update(), and the delays that the pager asks for are collected in m_delays.
 */
#include "fakeports.h"
#include "routefixture.h"

#include "core/farepager.h"
#include "core/routerunner.h"

#include <QTest>

namespace {

// The pager's side of the board over the fake board's cells.
struct FakePageView : FarePageView
{
    FakeBoard& board;
    QList<int> labelPages;
    int writes = 0;

    explicit FakePageView(FakeBoard& b) : board(b) {}
    QVariant fareValue(int cell) const override { return board.cells.at(size_t(cell)); }
    // Counts the writes made through the pager's view, so a test can tell that the pager left the
    // board alone.
    void setFareValue(int cell, const QVariant& value) override
    {
        board.cells.at(size_t(cell)) = value;
        ++writes;
    }
    void showLabelPage(int page) override { labelPages << page; }
};

} // namespace

class TestFarePager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The pager uses the view, and the runner is given a plain pointer to the pager. Members are
    // destroyed in reverse order, so declaring view, pager and runner in this order lets the users
    // go first.
    DataIo m_data;
    FakePorts m_fake;
    int64_t m_now = 1000;
    QList<int64_t> m_delays;
    std::unique_ptr<FakePageView> m_view;
    std::unique_ptr<FarePager> m_pager;
    std::unique_ptr<RouteRunner> m_runner;

    // A route of `stops` stops, ticket k issued at stop k, reset at section 1 and stepped to `row`.
    void runTo(int stops, int row)
    {
        QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("8.hy3")),
                           RouteFile::write(makeStops(stops, distanceFare))));
        // The reset puts the runner on row 1, so reaching a row takes row - 1 steps. CurrentStop
        // counts from 0, hence the + 1 in the check.
        m_runner->reset(QStringLiteral("8"), QStringLiteral("1"));
        for (int r = 1; r < row; ++r)
            m_runner->step(StepDirection::Forward);
        QCOMPARE(m_data.CurrentStop + 1, row);
    }
    void after(int64_t ms)
    {
        // The clock must move before update(), which compares the time with the start of the page.
        m_now += ms;
        m_pager->update();
    }
    int cell(int i) const { return m_fake.board.cellInt(i); }

  private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_data = DataIo{};
        m_fake = FakePorts{};
        m_fake.options.fares = m_dir.path();
        m_now = 1000;
        m_delays.clear();
        m_view = std::make_unique<FakePageView>(m_fake.board);
        m_pager = std::make_unique<FarePager>(*m_view, [this] { return m_now; });
        m_pager->setScheduler([this](int64_t delay) { m_delays << delay; });
        m_runner = std::make_unique<RouteRunner>(m_data, m_fake.ports());
        m_runner->setPager(m_pager.get());
    }

    // Row 72 of 80 stops: number 71 was issued before it, so the board turns between 1-70 and 71-140.
    void pagesTakeTurnsWithTheirNumbersFares_data()
    {
        QTest::addColumn<int>("lateNight");
        QTest::addColumn<int>("cell1Page2");
        QTest::addColumn<int>("cell70Page1");
        QTest::newRow("day") << 0 << 180 << 200;
        QTest::newRow("late night doubles, -1 stays") << 1 << 360 << 400;
    }
    void pagesTakeTurnsWithTheirNumbersFares()
    {
        QFETCH(int, lateNight);
        QFETCH(int, cell1Page2);
        QFETCH(int, cell70Page1);
        m_fake.panel.night = lateNight;
        runTo(80, 72);
        QCOMPARE(m_pager->pageCount(), 2);
        QCOMPARE(m_pager->page(), 1);
        QCOMPARE(cell(70), cell70Page1); // ticket 70, two stops before 72

        // One millisecond short of the page time nothing may change, and the next one turns the
        // page.
        after(3999);
        QCOMPARE(m_pager->page(), 1);
        after(1);
        QCOMPARE(m_pager->page(), 2);
        QCOMPARE(m_view->labelPages, QList<int>{2});
        // On page 2 cell i stands for ticket 70 + i.
        QCOMPARE(cell(1), cell1Page2);            // ticket 71
        QCOMPARE(cell(2), 160 * (lateNight + 1)); // ticket 72, issued here
        QCOMPARE(cell(3), -1);                    // ticket 73, not issued yet
        QCOMPARE(cell(70), -1);                   // ticket 140

        after(4000);
        QCOMPARE(m_pager->page(), 1);
        QCOMPARE(m_view->labelPages, (QList<int>{2, 1}));
        QCOMPARE(cell(70), cell70Page1);
        // Page 1 must come back with its own fares: ticket 1 has travelled 71 stops.
        QCOMPARE(cell(1), (160 + 20 * 71) * (lateNight + 1));
    }

    void aRouteWithinSeventyNumbersNeverTurns_data()
    {
        QTest::addColumn<int>("stops");
        QTest::addColumn<int>("row");
        QTest::newRow("short route") << 12 << 12;
        // A ticket issued at the current row does not open a new page; 71 counts from row 72 on.
        QTest::newRow("71 issued at the row itself") << 80 << 71;
    }
    void aRouteWithinSeventyNumbersNeverTurns()
    {
        QFETCH(int, stops);
        QFETCH(int, row);
        runTo(stops, row);
        after(4000);
        after(60000);
        QCOMPARE(m_pager->pageCount(), 1);
        QCOMPARE(m_view->writes, 0);
        QVERIFY(m_view->labelPages.isEmpty());
        // A lone page must not ask to be woken after the page time.
        QVERIFY(!m_delays.contains(4000));
    }

    // Page 3 would run to 210, but numbers end at 150, so cells 1 to 10 hold tickets 141 to 150.
    // The cells after them hold empty text, not the -1 of a ticket not yet issued.
    void theLastPageStopsAtOneHundredFifty()
    {
        runTo(160, 155);
        QCOMPARE(m_pager->pageCount(), 3);
        after(4000);
        after(4000);
        QCOMPARE(m_pager->page(), 3);
        QCOMPARE(m_view->labelPages, (QList<int>{2, 3}));
        QCOMPARE(cell(1), 160 + 20 * (155 - 141));
        QCOMPARE(cell(10), 160 + 20 * (155 - 150));
        QCOMPARE(m_fake.board.cells[11], QVariant(QString()));
        QCOMPARE(m_fake.board.cells[70], QVariant(QString()));
        after(4000);
        QCOMPARE(m_pager->page(), 1);
    }

    void infoDigitsShowOnTheFirstPageOnly()
    {
        m_fake.options.shown[std::size_t(InfoDigit::Position)] = true; // the stop's position, in cell 1
        m_fake.options.infoCells[std::size_t(InfoDigit::Position)] = 1;
        runTo(80, 75);
        // The stop's position replaces the fare of ticket 1. On page 2 the same cell shows ticket
        // 71, 160 + 20 * 4 = 240.
        QCOMPARE(cell(1), 75);
        after(4000);
        QCOMPARE(cell(1), 160 + 20 * (75 - 71));
        after(4000);
        QCOMPARE(cell(1), 75);
    }

    // A step, display clear and a reset each bring page 1 back; only a step pages again.
    void stepClearAndResetStartAtPageOne_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("pagesAfter");
        QTest::newRow("step") << QStringLiteral("step") << 2;
        QTest::newRow("display clear") << QStringLiteral("clear") << 1;
        QTest::newRow("reset") << QStringLiteral("reset") << 1;
    }
    void stepClearAndResetStartAtPageOne()
    {
        QFETCH(QString, action);
        QFETCH(int, pagesAfter);
        runTo(80, 72);
        after(4000);
        QCOMPARE(m_pager->page(), 2);
        // The action falls one second into page 2, so the checks below also show that page 1 gets
        // its full time again and not the rest of the old one.
        after(1000);
        if (action == QLatin1String("step"))
            m_runner->step(StepDirection::Forward);
        else if (action == QLatin1String("clear"))
            m_runner->displayCleared();
        else
            m_runner->reset(QStringLiteral("8"), QStringLiteral("1"));
        QCOMPARE(m_pager->page(), 1);
        QCOMPARE(m_view->labelPages.last(), 1);
        QCOMPARE(m_pager->pageCount(), pagesAfter);
        // With one page left the pager reports -1, meaning that no further turn is due.
        QCOMPARE(m_delays.last(), pagesAfter == 2 ? 4000 : -1);
        after(3999);
        QCOMPARE(m_pager->page(), 1);
        after(1);
        QCOMPARE(m_pager->page(), pagesAfter);
    }

    void thePageTimeIsASetting()
    {
        m_pager->setPageMs(2500);
        runTo(80, 72);
        QCOMPARE(m_delays.last(), 2500);
        after(2500);
        QCOMPARE(m_pager->page(), 2);
        after(1000);
        // An update in the middle of a page asks for the time that is left, 2500 - 1000.
        QCOMPARE(m_delays.last(), 1500);
    }
};

QTEST_APPLESS_MAIN(TestFarePager)
#include "tst_farepager.moc"
