#include "fakeprogrampolicy.h"
#include "findcontrol.h"
#include "routefixture.h"

#include "app/commandline.h"
#include "app/program.h"

#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "core/routefile.h"
#include "panel/frmctl.h"
#include "panel/runpanel.h"
#include "settings/frmoption.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct ClockHost : HostPort
{
    QDateTime clock = QDateTime(QDate(2026, 12, 20), QTime(7, 0, 0));
    void showMessage(const QString&) override {}
    void yield() override { QCoreApplication::processEvents(); }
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
    ClockHost m_host;

    std::unique_ptr<Program> makeProgram()
    {
        ProgramConfig config;
        config.settingsFile = m_dir.filePath(QStringLiteral("482.in4"));
        config.runSettingsFile = m_dir.filePath(QStringLiteral("run.ini"));
        config.host = &m_host;
        config.policy = &m_policy;
        auto program = std::make_unique<Program>(config);
        program->start();
        control<QLineEdit>(&program->options(), "Text2", 0)->setText(m_dir.path());
        return program;
    }
    void later(Program& program, int ms)
    {
        m_host.clock = m_host.clock.addMSecs(ms);
        program.runControl().run().update();
        QCoreApplication::processEvents();
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        installJapaneseFaceSubstitutes();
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
        QVERIFY(control<QPushButton>(&panel, "cmdRun")->isChecked());
        QCOMPARE(program->data().CurrentStop, int16_t(0));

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
        QVERIFY(!program->board().TimeDegit(0)->isVisibleTo(&program->board()));
    }
};

QTEST_MAIN(TestProgramRun)
#include "tst_programrun.moc"
