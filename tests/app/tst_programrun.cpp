#include "fakeprogrampolicy.h"
#include "findcontrol.h"
#include "programfixture.h"
#include "routefixture.h"

#include "app/commandline.h"
#include "app/consolestate.h"
#include "app/program.h"

#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "core/routefile.h"
#include "core/timetable.h"
#include "panel/frmctl.h"
#include "panel/runpanel.h"
#include "settings/frmoption.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <utility>

namespace {

struct ClockHost : HostPort
{
    QDateTime clock = QDateTime(QDate(2026, 12, 20), QTime(7, 0, 0));
    // Done once in the next display's yield, as a batch of events that arrives while it waits.
    std::function<void()> duringYield;
    void showMessage(const QString&) override {}
    void yield() override
    {
        QCoreApplication::processEvents();
        if (auto batch = std::exchange(duringYield, nullptr))
            batch();
    }
    void sleep(int) override {}
    QDateTime now() const override { return clock; }
};

} // namespace

// The timetable run in the whole program: the console's strip, the departures, the board's clock
// and the stop request from the keyboard.
class TestProgramRun : public QObject
{
    Q_OBJECT

    FakeProgramPolicy m_policy{true};

    QTemporaryDir m_dir;
    // Belongs to the fixture and so outlives the Program that gets its address. Its time carries
    // on from one test to the next, which is why the tests only add to it.
    ClockHost m_host;

    std::unique_ptr<Program> makeProgram() { return startProgram(m_dir, m_host, m_policy); }
    void later(Program& program, int ms)
    {
        m_host.clock = m_host.clock.addMSecs(ms);
        program.runControl().run().update();
        QCoreApplication::processEvents();
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void press(QWidget& window, Qt::Key key) { QTest::keyClick(&window, key); }
    // The keypad's route and section, then リセット.
    static void resetByHand(frmCtl& panel, int route, int section)
    {
        click(control<QPushButton>(&panel, "CommandButton1", 10));
        for (QChar digit : QString::number(route))
            click(control<QPushButton>(&panel, "CommandButton1", digit.digitValue()));
        click(control<QPushButton>(&panel, "CommandButton1", 11));
        click(control<QPushButton>(&panel, "CommandButton1", section));
        click(control<QPushButton>(&panel, "Command1", 1));
    }

  private Q_SLOTS:
    void initTestCase()
    {
        // Keeps QStandardPaths away from the user's real settings folders.
        QStandardPaths::setTestModeEnabled(true);
        installJapaneseFaceSubstitutes();
        // Both routes have the same stops, but only 12 gets a timetable file beside it.
        QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("12.hy3")), RouteFile::write(sampleRoute(4))));
        QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("7.hy3")), RouteFile::write(sampleRoute(4))));
        QVERIFY(writeBytes(
            m_dir.filePath(QStringLiteral("12dia.csv")),
            "1,08:00:00,08:00:00\n2,08:03:00,08:03:00\n3,08:06:00,08:06:00\n4,08:09:00,08:09:00\n"));
    }

    void aRunFromTheCommandLineStepsTheBoardByItself()
    {
        auto program = makeProgram();
        program->arrangeScreens(StartOptions{});
        frmCtl& panel = program->panel();
        Form1& board = program->board();
        const int plainHeight = panel.height();
        program->startRun(QStringLiteral("12"), 60);
        QVERIFY(panel.runPanel()->isVisible());
        QCOMPARE(panel.height(), plainHeight + RunPanel::HeightPx);
        QCOMPARE(control<QLabel>(&panel, "Label2", 0)->text(), QStringLiteral("12"));
        QCOMPARE(control<QLabel>(&panel, "Label2", 2)->text(), QStringLiteral("1"));
        QVERIFY(control<QPushButton>(&panel, "cmdRun")->isChecked());
        QCOMPARE(program->data().CurrentStop, int16_t(0));
        // NAME/state carries the run.
        const std::optional<StateRun> run = consoleState(*program).run;
        QVERIFY(run);
        QCOMPARE(*run, (StateRun{QStringLiteral("07:59:40"), true, 60, QStringLiteral("08:00")}));

        control<QCheckBox>(&panel, "chkRunClock")->setChecked(true);
        QVERIFY(board.TimeDegit(0)->isVisibleTo(&board));
        QCOMPARE(board.TimeDegit(0)->Value().toString(), QStringLiteral("7"));
        QCOMPARE(board.TimeDegit(1)->Value().toString(), QStringLiteral("59"));

        later(*program, 20000 / 60 + 1); // 8:00 at x60
        QCOMPARE(program->data().CurrentStop, int16_t(1));
        QCOMPARE(board.Degit(1)->Value().toInt(), 180);
        later(*program, 3000);
        QCOMPARE(program->data().CurrentStop, int16_t(2));
        QCOMPARE(board.TimeDegit(0)->Value().toString(), QStringLiteral("8"));
        QCOMPARE(board.TimeDegit(1)->Value().toString(), QStringLiteral("03"));

        QTest::keyClick(&board, Qt::Key_B);
        QVERIFY(board.stopRequestLit());
        later(*program, 3000);
        QCOMPARE(program->data().CurrentStop, int16_t(3));
        QVERIFY(!board.stopRequestLit());
        QVERIFY(control<QPushButton>(&panel, "cmdRun")->isChecked());
        later(*program, 3000); // 8:09, the terminus
        // The last row: the run is over and the clock cells go back to hidden.
        QVERIFY(!control<QPushButton>(&panel, "cmdRun")->isChecked());
        QVERIFY(!board.TimeDegit(0)->isVisibleTo(&board));
    }

    // Display clear by its key or its click pauses the run and locks 運行, the speed and 降車: neither
    // a click, the key R nor the departures step the cleared board.
    void displayClearMidRunKeepsTheBoardCleared_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click") << false;
        QTest::newRow("key Delete") << true;
    }
    void displayClearMidRunKeepsTheBoardCleared()
    {
        QFETCH(bool, byKey);
        auto program = makeProgram();
        program->arrangeScreens(StartOptions{});
        frmCtl& panel = program->panel();
        Form1& board = program->board();
        program->startRun(QStringLiteral("12"), 60);
        later(*program, 20000 / 60 + 1);
        QCOMPARE(program->data().CurrentStop, int16_t(1));
        if (byKey)
            press(board, Qt::Key_Delete);
        else
            click(control<QPushButton>(&panel, "Check1"));
        QVERIFY(panel.displayClearOn());
        QCOMPARE(program->runControl().run().state(), TimetableRun::State::Paused);
        for (const char* locked : {"cmdRun", "cboRunSpeed", "cmdStopRequest"})
            QVERIFY2(!control<QWidget>(&panel, locked)->isEnabled(), locked);
        click(control<QPushButton>(&panel, "cmdRun"));
        press(board, Qt::Key_R);
        press(board, Qt::Key_B);
        later(*program, 10000);
        QCOMPARE(program->runControl().run().state(), TimetableRun::State::Paused);
        QCOMPARE(program->data().CurrentStop, int16_t(1));
        QCOMPARE(board.Degit(1)->Value().toString(), QString());
        QVERIFY(!board.stopRequestLit());

        // Turned off, the run stays paused until 運行 (here its key) starts it again.
        press(board, Qt::Key_Delete);
        QVERIFY(!panel.displayClearOn());
        QCOMPARE(program->runControl().run().state(), TimetableRun::State::Paused);
        QVERIFY(control<QPushButton>(&panel, "cmdRun")->isEnabled());
        press(board, Qt::Key_R);
        QCOMPARE(program->runControl().run().state(), TimetableRun::State::Running);
        later(*program, 3000);
        QCOMPARE(program->data().CurrentStop, int16_t(2));
    }

    // A departure that falls due while a display waits is queued as a click is; a display clear or a
    // reset clicked in the same batch of events comes first, and the departure is never carried out.
    void aQueuedDepartureNeverStepsAfterAClearOrAReset_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::addColumn<bool>("clickFirst");
        QTest::newRow("display clear after the departure") << false << false;
        QTest::newRow("display clear before the departure") << false << true;
        QTest::newRow("reset after the departure") << true << false;
        QTest::newRow("reset before the departure") << true << true;
    }
    void aQueuedDepartureNeverStepsAfterAClearOrAReset()
    {
        QFETCH(bool, reset);
        QFETCH(bool, clickFirst);
        auto program = makeProgram();
        frmCtl& panel = program->panel();
        program->startRun(QStringLiteral("12"), 60);
        QCOMPARE(program->data().CurrentStop, int16_t(0));
        // A hand's step; while its display yields, row 2's departure falls due and the operator clicks.
        m_host.duringYield = [&] {
            const auto departure = [&] {
                m_host.clock = m_host.clock.addMSecs(4000);
                program->runControl().run().update();
            };
            if (!clickFirst)
                departure();
            if (reset)
                resetByHand(panel, 12, 1);
            else
                click(control<QPushButton>(&panel, "Check1"));
            if (clickFirst)
                departure();
        };
        click(control<QPushButton>(&panel, "Command2", 1));
        QCoreApplication::processEvents();
        QVERIFY(!m_host.duringYield);
        QCOMPARE(program->data().CurrentStop, int16_t(reset ? 0 : 1));
        if (!reset) {
            QVERIFY(panel.displayClearOn());
            QCOMPARE(program->board().Degit(1)->Value().toString(), QString());
            QCOMPARE(program->runControl().run().state(), TimetableRun::State::Paused);
        } else {
            QCOMPARE(program->runControl().run().state(), TimetableRun::State::Stopped);
            QCOMPARE(program->board().Degit(1)->Value().toInt(), 150);
        }
        later(*program, 60000);
        QCOMPARE(program->data().CurrentStop, int16_t(reset ? 0 : 1));
    }

    // While the board shows the run's clock, Timer1 never writes the computer's time over it, also
    // after display clear is turned on and off.
    void theBoardShowsTheRunsClockAfterDisplayClear()
    {
        auto program = makeProgram();
        frmCtl& panel = program->panel();
        Form1& board = program->board();
        program->startRun(QStringLiteral("12"), 60);
        control<QCheckBox>(&panel, "chkRunClock")->setChecked(true);
        click(control<QPushButton>(&panel, "Check1"));
        click(control<QPushButton>(&panel, "Check1"));
        QVERIFY(!board.Timer1()->isActive());
        QCOMPARE(board.TimeDegit(0)->Value().toString(), QStringLiteral("7"));
        QCOMPARE(board.TimeDegit(1)->Value().toString(), QStringLiteral("59"));
        QVERIFY(board.TimeDegit(0)->isVisibleTo(&board));
    }

    // 14 trips every day, half an hour apart, and a Saturday trip that leaves with the 5th: on this
    // Sunday the strip offers the 14, and --trip 09:00 picks the 5th.
    void theTripIsPickedByItsFirstDeparture()
    {
        QByteArray csv = "nubara-timetable,2\r\n";
        auto trip = [&csv](const QByteArray& id, const QByteArray& days, int first) {
            csv += "trip," + id + ",S," + days + ",,\r\n";
            for (int row = 1; row <= 4; ++row)
                csv += QByteArray::number(row) + ',' +
                       TimetableFile::formatTime(first + 180 * (row - 1)).toLatin1() + ',' +
                       TimetableFile::formatTime(first + 180 * (row - 1)).toLatin1() + ",,\r\n";
        };
        trip("saturday-0900", "0000010", 9 * 3600);
        for (int k = 0; k < 14; ++k)
            trip("daily-" + QByteArray::number(k + 1), "1111111", 7 * 3600 + 1800 * k);
        QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("13.hy3")), RouteFile::write(sampleRoute(4))));
        QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("13dia.csv")), csv));

        auto program = makeProgram();
        QVERIFY(program->startRun(QStringLiteral("13"), 60, QStringLiteral("09:00")));
        RunControl& run = program->runControl();
        QCOMPARE(run.trips().at(run.trip()).tripId, QStringLiteral("daily-5"));
        auto* trips = control<QComboBox>(&program->panel(), "cboRunTrip");
        QCOMPARE(trips->count(), 14);
        QCOMPARE(trips->currentIndex(), 4);
        QCOMPARE(trips->currentText(), QStringLiteral("09:00"));
        QCOMPARE(consoleState(*program).run->trip, QStringLiteral("09:00"));
        QCOMPARE(run.run().clockMs(), int64_t(9 * 3600 - 20) * 1000);

        // Another from the list, and a time no trip leaves at.
        trips->activated(6);
        QCOMPARE(run.trips().at(run.trip()).tripId, QStringLiteral("daily-7"));
        QCOMPARE(run.run().state(), TimetableRun::State::Stopped);
        QVERIFY(!program->startRun(QStringLiteral("13"), 60, QStringLiteral("09:10")));
        QVERIFY(
            control<QLabel>(&program->panel(), "lblTapeLine")->toolTip().contains(QStringLiteral("09:10")));
    }

    void aRouteWithoutTimetableKeepsTheConsoleAsItWas()
    {
        auto program = makeProgram();
        frmCtl& panel = program->panel();
        const int plainHeight = panel.height();
        program->runner().reset(QStringLiteral("7"), QStringLiteral("1"));
        QVERIFY(!panel.runPanel()->isVisible());
        QCOMPARE(panel.height(), plainHeight);
        later(*program, 600000);
        QCOMPARE(program->data().CurrentStop, int16_t(0));
        QVERIFY(!consoleState(*program).run);
        QVERIFY(!program->board().TimeDegit(0)->isVisibleTo(&program->board()));
    }
};

QTEST_MAIN(TestProgramRun)
#include "tst_programrun.moc"
