#include "fakeprogrampolicy.h"
#include "findcontrol.h"
#include "oddfiles.h"
#include "programfixture.h"
#include "routefixture.h"

#include "app/commandline.h"
#include "app/consolestate.h"
#include "app/faresettings.h"
#include "app/program.h"

#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "core/routefile.h"
#include "core/routename.h"
#include "panel/frmctl.h"
#include "panel/runpanel.h"
#include "settings/frmoption.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

struct QuietHost : HostPort
{
    QStringList messages;
    void showMessage(const QString& text) override { messages << text; }
    void yield() override { QCoreApplication::processEvents(); }
    void sleep(int) override {}
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 20), QTime(7, 0, 0)); }
};

} // namespace

// The route's name and headsign on the console's route line, read beside the fare file at each reset.
class TestRouteName : public QObject
{
    Q_OBJECT

    FakeProgramPolicy m_policy{true};

    QTemporaryDir m_dir;
    QuietHost m_host;

    std::unique_ptr<Program> makeProgram() { return startProgram(m_dir, m_host, m_policy); }

  private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        installJapaneseFaceSubstitutes();
        for (const char* route : {"56.hy3", "7.hy3", "8.hy3", "9.hy3"})
            QVERIFY(writeBytes(m_dir.filePath(QString::fromLatin1(route)), RouteFile::write(sampleRoute(4))));
        QVERIFY(writeBytes(
            m_dir.filePath(QStringLiteral("56name.csv")),
            RouteNameFile::write({QStringLiteral("川56 矢向末吉橋循環"), QStringLiteral("川崎駅西口")})));
        QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("8name.csv")), "not a name file\r\n"));
        QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("9name.csv")),
                           RouteNameFile::write({QStringLiteral("9系統"), {}})));
        QVERIFY(writeBytes(
            m_dir.filePath(QStringLiteral("9dia.csv")),
            "1,08:00:00,08:00:00\n2,08:03:00,08:03:00\n3,08:06:00,08:06:00\n4,08:09:00,08:09:00\n"));
    }

    void shownNextToTheRouteCode()
    {
        auto program = makeProgram();
        frmCtl& panel = program->panel();
        const int plainHeight = panel.height();
        const QString consoleCaption = panel.windowTitle();
        const QString boardCaption = program->board().windowTitle();
        auto* line = control<QWidget>(&panel, "routeLine");

        program->runner().reset(QStringLiteral("56"), QStringLiteral("1"));
        QCOMPARE(panel.routeNameText(), QStringLiteral("系統 56　川56 矢向末吉橋循環　行先 川崎駅西口"));
        QVERIFY(line->isVisible());
        QCOMPARE(line->y(), plainHeight);
        QVERIFY(panel.height() > plainHeight);
        QCOMPARE(program->routeName(),
                 (RouteName{QStringLiteral("川56 矢向末吉橋循環"), QStringLiteral("川崎駅西口")}));
        // Not in the captions.
        QCOMPARE(panel.windowTitle(), consoleCaption);
        QCOMPARE(program->board().windowTitle(), boardCaption);

        // A route without a name file: the console as it was.
        program->runner().reset(QStringLiteral("7"), QStringLiteral("1"));
        QVERIFY(!line->isVisible());
        QCOMPARE(panel.height(), plainHeight);
        QCOMPARE(program->routeName(), RouteName{});

        // A name file that is no such file says so in the line.
        program->runner().reset(QStringLiteral("8"), QStringLiteral("1"));
        QVERIFY2(panel.routeNameText().startsWith(
                     QStringLiteral("系統名 8name.csv を読めません：8name.csv: 1 行目")),
                 qPrintable(panel.routeNameText()));

        // With a timetable the run's strip comes under the route line.
        program->runner().reset(QStringLiteral("9"), QStringLiteral("1"));
        QCOMPARE(panel.routeNameText(), QStringLiteral("系統 9　9系統"));
        QVERIFY(panel.runPanel()->isVisible());
        QCOMPARE(panel.runPanel()->y(), line->y() + line->height());
        QCOMPARE(panel.height(), panel.runPanel()->y() + RunPanel::HeightPx);
    }

    // A name file that is no regular file is as none, at once; one in another letter case is found.
    void oddNameFiles_data() { OddFiles::addRows(); }
    void oddNameFiles()
    {
        QFETCH(int, kind);
        QFETCH(bool, found);
        QTemporaryDir dir;
        QVERIFY(
            writeBytes(QDir(dir.path()).filePath(QStringLiteral("5.hy3")), RouteFile::write(sampleRoute(4))));
        const QString path = OddFiles::make(kind, QDir(dir.path()).filePath(QStringLiteral("5name.csv")),
                                            RouteNameFile::write({QStringLiteral("5系統"), {}}));
        if (path.isEmpty())
            QSKIP("this system cannot make the file kind");
        OddFiles::FifoGuard guard(kind, path);
        auto program = makeProgram();
        control<QLineEdit>(&program->options(), "Text2", 0)->setText(dir.path());
        program->runner().reset(QStringLiteral("5"), QStringLiteral("1"));
        QVERIFY2(!guard.finish(), "the name file's FIFO was opened");
        QCOMPARE(program->panel().routeNameText(), found ? QStringLiteral("系統 5　5系統") : QString());
    }

    // 小児 (key C): every fare at half, rounded up, at once on the board and in the state; the
    // preview and the announcements as they were; off again, the adult's fares.
    void childFareOnTheBoardAndTheState()
    {
        QFile::remove(FareSettings::defaultPath());
        auto program = makeProgram();
        program->arrangeScreens(StartOptions{});
        frmCtl& panel = program->panel();
        Form1& board = program->board();
        const int plainHeight = panel.height();
        program->runner().reset(QStringLiteral("7"), QStringLiteral("1"));
        program->runner().step(StepDirection::Forward);
        program->runner().step(StepDirection::Forward); // row 3: 210, 180, 150
        const auto fares = [&] {
            return QList<int>{board.Degit(1)->Value().toInt(), board.Degit(2)->Value().toInt(),
                              board.Degit(3)->Value().toInt()};
        };
        QCOMPARE(fares(), (QList<int>{210, 180, 150}));
        QVERIFY(!consoleState(*program).child);
        const int drawn = program->data().CurrentStop; // the row, unchanged by the switch

        QTest::keyClick(&panel, Qt::Key_C);
        QVERIFY(panel.childFareOn());
        QCOMPARE(fares(), (QList<int>{110, 90, 80}));
        QCOMPARE(panel.routeNameText(), QString()); // no name: the line shows the switch alone
        QVERIFY(control<QWidget>(&panel, "routeLine")->isVisible());
        QVERIFY(panel.height() > plainHeight);
        StateMessage state = consoleState(*program);
        QVERIFY(state.child);
        QCOMPARE((QList<int>{state.fares[0], state.fares[1], state.fares[2], state.fares[3]}),
                 (QList<int>{110, 90, 80, -1}));
        QCOMPARE(program->data().CurrentStop, drawn);

        // With late night: half of the doubled fare. A step keeps the child's fares.
        control<QCheckBox>(&panel, "Check2")->setChecked(true);
        program->runner().step(StepDirection::Back); // row 2: 180, 150
        QCOMPARE(fares().mid(0, 2), (QList<int>{180, 150}));

        // The unit from the switch's menu, kept in the program's own settings.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            menu->actions().at(2)->trigger(); // 1 yen
            menu->close();
        });
        auto* child = control<QCheckBox>(&panel, "chkChild");
        Q_EMIT child->customContextMenuRequested(QPoint(2, 2));
        QCOMPARE(FareSettings::load(FareSettings::defaultPath()).childUnit, 1);
        control<QCheckBox>(&panel, "Check2")->setChecked(false);
        program->runner().step(StepDirection::Forward); // row 3 at 1 yen: 105, 90, 75
        QCOMPARE(fares(), (QList<int>{105, 90, 75}));

        QTest::keyClick(&board, Qt::Key_C); // from the board as well
        QVERIFY(!panel.childFareOn());
        QCOMPARE(fares(), (QList<int>{210, 180, 150}));
        QVERIFY(!consoleState(*program).child);
        QCOMPARE(panel.height(), plainHeight);
    }

    void theStateCarriesTheRouteNameAndHeadsign()
    {
        auto program = makeProgram();
        program->runner().reset(QStringLiteral("56"), QStringLiteral("1"));
        const StateMessage state = consoleState(*program);
        QCOMPARE(state.routeName, QStringLiteral("川56 矢向末吉橋循環"));
        QCOMPARE(state.headsign, QStringLiteral("川崎駅西口"));
        QString error;
        const auto decoded = StateMessage::decode(state.encode(), &error);
        QVERIFY2(decoded, qPrintable(error));
        QCOMPARE(decoded->routeName, state.routeName);
        QCOMPARE(decoded->headsign, state.headsign);
    }
};

QTEST_MAIN(TestRouteName)
#include "tst_routename.moc"
