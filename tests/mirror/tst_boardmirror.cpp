/*
 * Checks a whole console and its mirrors against each other, in one process, through a real
 * broker. initTestCase() starts the broker, a console Program and a BoardPublisher for its board;
 * the tests press the console's buttons and compare its picture pixel by pixel with that of a
 * MirrorProgram. Both ends live on the same event loop, so waits have to keep it running. The
 * console is shared by all tests, which therefore begin with the board the previous one left.
 */
#include "boardpixels.h"
#include "brokerfixture.h"
#include "fakeprogrampolicy.h"
#include "findcontrol.h"
#include "routefixture.h"

#include "app/consolestate.h"
#include "app/mirrorprogram.h"
#include "app/program.h"
#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "core/routefile.h"
#include "mirror/boardmirror.h"
#include "mirror/boardpublisher.h"
#include "mirror/boardscreens.h"
#include "mirror/scaledboardview.h"
#include "panel/frmctl.h"
#include "settings/colorbutton.h"
#include "settings/frmoption.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Stands in for the desktop: messages become warnings in the test log, sleep() returns at once,
// and now() is a constant, so nothing read through this clock differs between runs.
struct QuietHost : HostPort
{
    void showMessage(const QString& text) override { qWarning("%s", qPrintable(text)); }
    void yield() override { QCoreApplication::processEvents(); }
    void sleep(int) override {}
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 20), QTime(8, 30, 0)); }
};

// This overload and the next one both black out the corner pixels. Images are compared whole, so
// one differing corner would make equal boards unequal.
QImage shown(Form1& board)
{
    return shownBoard(board);
}

// flush() is called before frame() so that the picture is taken after pending work of the view.
QImage shown(MirrorProgram& mirror)
{
    mirror.screens().view().flush();
    return withoutCorners(mirror.screens().view().frame());
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestBoardMirror : public QObject
{
    Q_OBJECT

    FakeProgramPolicy m_policy;

    // Shared by the route file, the console's settings and the mirrors' screens.ini.
    QTemporaryDir m_dir;
    // Handed to the console as a plain pointer, so it has to outlive m_console; being declared
    // earlier, it is destroyed later.
    QuietHost m_host;
    BrokerFixture m_broker;
    std::unique_ptr<Program> m_console;
    std::unique_ptr<BoardPublisher> m_publisher;

    // Starts a mirror of the board published under the given name. The caller owns it, and it
    // disappears with the test's local variable.
    std::unique_ptr<MirrorProgram> startMirror(const QString& name)
    {
        StartOptions options;
        options.mirror = MirrorAddress::parse(m_broker.url(name));
        auto mirror = std::make_unique<MirrorProgram>(options, m_dir.filePath(QStringLiteral("screens.ini")));
        mirror->start();
        return mirror;
    }

    // Compares fresh pictures of both boards until they match or the time is up. A mismatch in
    // between is normal, as a look needs time to travel through the broker.
    bool sameBoards(MirrorProgram& mirror, int timeoutMs = 5000)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            if (shown(m_console->board()) == shown(mirror))
                return true;
            // qWait() runs the event loop; a plain sleep would stop the publisher and the mirror
            // as well, and the boards could not become equal.
            QTest::qWait(20);
        }
        // After a timeout both pictures are kept in the temporary folder, to be looked at side by
        // side.
        const QString base = QDir::temp().filePath(QStringLiteral("tst_boardmirror-"));
        shown(m_console->board()).save(base + QStringLiteral("console.png"));
        shown(mirror).save(base + QStringLiteral("mirror.png"));
        qWarning("boards differ, see %sconsole.png and mirror.png", qPrintable(base));
        return false;
    }

  private Q_SLOTS:
    // The order counts: the font substitutes come before the first form, and the route file and
    // the broker before the console and publisher that need them.
    void initTestCase()
    {
        // Sends the standard locations to test folders, away from the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        installJapaneseFaceSubstitutes();
        QFile file(m_dir.filePath(QStringLiteral("12.hy3")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RouteFile::write(sampleRoute(4)));
        file.close();
        QVERIFY2(m_broker.start(), qPrintable(m_broker.error()));

        ProgramConfig config;
        config.settingsFile = m_dir.filePath(QStringLiteral("482.in4"));
        config.host = &m_host;
        config.policy = &m_policy;
        m_console = std::make_unique<Program>(config);
        m_console->start();
        // Points the console at the folder where 12.hy3 has just been written.
        control<QLineEdit>(&m_console->options(), "Text2", 0)->setText(m_dir.path());
        // The publisher is given the console's board, and its callback reads m_console when
        // called, so the console must exist first and outlast it.
        m_publisher = std::make_unique<BoardPublisher>(
            m_console->board(), *MirrorAddress::parse(m_broker.url(QStringLiteral("bus"))),
            [this] { return consoleExtras(m_console->data(), m_console->panel()); });
        QTRY_VERIFY(m_publisher->isConnected());
    }

    void cleanupTestCase()
    {
        // The publisher goes first, because it works on the console's board and data.
        m_publisher.reset();
        m_console.reset();
    }

    void aMirrorFollowsEveryOperation()
    {
        auto mirror = startMirror(QStringLiteral("bus"));
        QTRY_VERIFY(mirror->screens().mirror()->online());
        QVERIFY(sameBoards(*mirror));

        frmCtl& panel = m_console->panel();
        struct Step
        {
            const char* what;
            std::function<void()> run;
        };
        // Each step builds on the board the earlier ones left, so they cannot be reordered freely.
        // The reset presses 1 and 2, matching the name of the route file 12.hy3.
        const std::vector<Step> steps{
            {"reset",
             [&] {
                 click(control<QPushButton>(&panel, "CommandButton1", 10)); // 系統
                 click(control<QPushButton>(&panel, "CommandButton1", 1));
                 click(control<QPushButton>(&panel, "CommandButton1", 2));
                 click(control<QPushButton>(&panel, "CommandButton1", 11)); // 区間
                 click(control<QPushButton>(&panel, "CommandButton1", 1));
                 click(control<QPushButton>(&panel, "Command1", 1));
             }},
            {"step forward", [&] { click(control<QPushButton>(&panel, "Command2", 1)); }},
            {"step forward again", [&] { click(control<QPushButton>(&panel, "Command2", 1)); }},
            {"step back", [&] { click(control<QPushButton>(&panel, "Command2", 0)); }},
            {"display clear", [&] { click(control<QPushButton>(&panel, "Check1")); }},
            {"display back", [&] { click(control<QPushButton>(&panel, "Check1")); }},
            {"colour change",
             [&] {
                 // Queued before the panel's Command4 is clicked: a zero timer fires in the next
                 // event loop to run, so it can fill in the options window while that click is
                 // still being handled.
                 QTimer::singleShot(0, &m_console->options(), [&] {
                     control<ColorButton>(&m_console->options(), "Command9", 0)->setBackColor(0x00102030);
                     control<ColorButton>(&m_console->options(), "Command9", 1)->setBackColor(0x000000FF);
                     click(control<QPushButton>(&m_console->options(), "Command4"));
                 });
                 click(control<QPushButton>(&panel, "Command4"));
                 click(control<QPushButton>(&panel, "Command2", 1));
             }},
            {"backlight ON1", [&] { click(control<QPushButton>(&panel, "Option4", 1)); }},
            {"backlight OFF", [&] { click(control<QPushButton>(&panel, "Option4", 0)); }},
            {"stop request", [&] { control<QPushButton>(&panel, "cmdStopRequest")->click(); }},
            {"the next step puts it out", [&] { click(control<QPushButton>(&panel, "Command2", 1)); }},
        };
        // The last step puts the lamp out again, so the final board alone cannot show that it was
        // ever lit.
        bool lampSeen = false;
        for (const Step& step : steps) {
            step.run();
            QVERIFY2(sameBoards(*mirror), step.what);
            lampSeen = lampSeen || m_console->board().stopRequestLit();
        }
        QVERIFY(lampSeen);
        QVERIFY(!m_console->board().stopRequestLit());
        // Two empty boards would also be equal; this makes sure that cell 1 really shows
        // something.
        QCOMPARE(m_console->board().Degit(1)->shownText().trimmed().isEmpty(), false);
    }

    void aLateMirrorCatchesUp()
    {
        // The step is made before the mirror exists and nothing is pressed afterwards, so the
        // mirror has to obtain the current board on connecting.
        click(control<QPushButton>(&m_console->panel(), "Command2", 1));
        auto late = startMirror(QStringLiteral("bus"));
        QVERIFY(sameBoards(*late));
        QTRY_VERIFY(late->screens().mirror()->online());
    }

    void bothSidesSurviveABrokerRestart()
    {
        auto mirror = startMirror(QStringLiteral("bus"));
        QTRY_VERIFY(mirror->screens().mirror()->online());
        QVERIFY(sameBoards(*mirror));
        const QImage before = shown(*mirror);

        m_broker.stop();
        QTRY_VERIFY(!mirror->screens().mirror()->online());
        QVERIFY(mirror->screens().view().mark().startsWith(QStringLiteral("offline: ")));
        QTRY_VERIFY(!m_publisher->isConnected());
        // The console goes on while the broker is gone; the mirror keeps its last board.
        QElapsedTimer stepping;
        // A step must not wait for the network: with the broker gone it still has to finish within
        // a second.
        stepping.start();
        click(control<QPushButton>(&m_console->panel(), "Command2", 0));
        QVERIFY(stepping.elapsed() < 1000);
        QCOMPARE(shown(*mirror), before);

        QVERIFY2(m_broker.start(), qPrintable(m_broker.error()));
        // Reconnecting may take longer than the usual 5 s of QTRY_VERIFY, hence 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(m_publisher->isConnected(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(mirror->screens().mirror()->online(), 10000);
        QVERIFY(mirror->screens().view().mark().isEmpty());
        // Compared before any new step, so the step made during the outage has to arrive by
        // itself.
        QVERIFY(sameBoards(*mirror));
        click(control<QPushButton>(&m_console->panel(), "Command2", 1));
        QVERIFY(sameBoards(*mirror));
    }

    void aMirrorOfAnotherNameStaysApart()
    {
        auto other = startMirror(QStringLiteral("other-bus"));
        // That nothing arrives cannot be polled for, so the mirror gets a fixed 300 ms in which a
        // stray look could reach it.
        QTest::qWait(300);
        QVERIFY(!other->screens().mirror()->online());
        QCOMPARE(other->screens().mirror()->looksApplied(), 0);
    }
};

QTEST_MAIN(TestBoardMirror)
#include "tst_boardmirror.moc"
