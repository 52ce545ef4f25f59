/*
 * Runs a real console program that publishes its board to a TLS broker, starts mirrors against
 * that broker and compares the two boards as images. The broker, console and publisher are set up
 * once and shared by the tests, so each test begins with the board the previous one left. Failures
 * are checked through the mark on the board and through warnings, which a test must announce with
 * ignoreMessage before the mirror or console that prints them starts. Nearly every check has to
 * wait with the event loop running, because publisher, mirrors and tests share one thread.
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
#include "settings/frmoption.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stands in for the desktop: a message becomes a warning instead of a box that would block the
// run, sleeping costs no time, and the clock stands still, so the time read through it cannot
// change a board between two comparisons.
struct QuietHost : HostPort
{
    void showMessage(const QString& text) override { qWarning("%s", qPrintable(text)); }
    void yield() override { QCoreApplication::processEvents(); }
    void sleep(int) override {}
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 20), QTime(8, 30, 0)); }
};

QImage shown(MirrorProgram& mirror)
{
    // Must come before the frame is read: no event loop pass lies between the two calls in which a
    // pending redraw could happen by itself.
    mirror.screens().view().flush();
    return withoutCorners(mirror.screens().view().frame());
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Mirrors over TLS with users: the console's user writes the board, a viewer may only read it.
class TestSecureMirror : public QObject
{
    Q_OBJECT

    FakeProgramPolicy m_policy;

    // Holds the fares, settings and screens files. Members are destroyed in reverse order, so the
    // folder, like the host and policy the console gets by pointer, outlasts the console.
    QTemporaryDir m_dir;
    QuietHost m_host;
    BrokerFixture m_broker;
    std::unique_ptr<Program> m_console;
    std::unique_ptr<BoardPublisher> m_publisher;

    MirrorAddress address(const QString& user, const QByteArray& password, const QString& ca)
    {
        MirrorAddress address = *MirrorAddress::parse(m_broker.secureUrl(user, QStringLiteral("bus")));
        address.password = password;
        address.caFile = ca;
        return address;
    }

    // Returns without waiting for a connection; callers wait for online() or for a text in the
    // mark. Every mirror is given the same screens.ini, including two that are alive together.
    std::unique_ptr<MirrorProgram> startMirror(const MirrorAddress& address)
    {
        StartOptions options;
        options.mirror = address;
        auto mirror = std::make_unique<MirrorProgram>(options, m_dir.filePath(QStringLiteral("screens.ini")));
        mirror->start();
        return mirror;
    }

    // Draws both boards afresh on each round and returns true at the first match, or false after
    // about five seconds. A match proves that the boards agreed once, not that they stay equal.
    bool sameBoards(MirrorProgram& mirror)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            if (shownBoard(m_console->board()) == shown(mirror))
                return true;
            // Waits by running events; a plain sleep would keep the boards' messages from being
            // handled and the loop would only time out.
            QTest::qWait(20);
        }
        return false;
    }

  private Q_SLOTS:
    void initTestCase()
    {
        // Comes before any program is created, so that standard paths lead to Qt's test locations
        // and not to the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        installJapaneseFaceSubstitutes();
        QFile file(m_dir.filePath(QStringLiteral("12.hy3")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RouteFile::write(sampleRoute(4)));
        // Closing writes out the buffered bytes, so the file is complete before the console looks
        // for route 12.
        file.close();
        QVERIFY2(m_broker.startSecure(QStringLiteral("bus")), qPrintable(m_broker.error()));

        ProgramConfig config;
        config.settingsFile = m_dir.filePath(QStringLiteral("482.in4"));
        config.host = &m_host;
        config.policy = &m_policy;
        m_console = std::make_unique<Program>(config);
        m_console->start();
        // Points the fares folder at the one holding 12.hy3; this has to precede the keys below
        // that enter the route.
        control<QLineEdit>(&m_console->options(), "Text2", 0)->setText(m_dir.path());
        m_publisher = std::make_unique<BoardPublisher>(
            m_console->board(),
            address(QStringLiteral("console"), BrokerFixture::consolePassword, m_broker.caFile()),
            [this] { return consoleExtras(m_console->data(), m_console->panel()); });
        // If this fails, Qt Test runs none of the test functions, so they can rely on a publisher
        // that has connected.
        QTRY_VERIFY(m_publisher->isConnected());
        frmCtl& panel = m_console->panel();
        // Index 10 chooses the field, then indexes 1 and 2 enter the digits of 12; index 11 and
        // then 1 do the same for the section.
        click(control<QPushButton>(&panel, "CommandButton1", 10)); // 系統 12
        click(control<QPushButton>(&panel, "CommandButton1", 1));
        click(control<QPushButton>(&panel, "CommandButton1", 2));
        click(control<QPushButton>(&panel, "CommandButton1", 11)); // 区間 1
        click(control<QPushButton>(&panel, "CommandButton1", 1));
        click(control<QPushButton>(&panel, "Command1", 1));
    }

    void cleanupTestCase()
    {
        // The publisher goes first: its callback reaches through m_console for the data and the
        // panel.
        m_publisher.reset();
        m_console.reset();
    }

    void aViewerFollowsTheConsole()
    {
        auto mirror =
            startMirror(address(QStringLiteral("viewer"), BrokerFixture::viewerPassword, m_broker.caFile()));
        QTRY_VERIFY_WITH_TIMEOUT(mirror->screens().mirror()->online(), 10000);
        QVERIFY(mirror->screens().view().mark().isEmpty());
        // The route was entered before this mirror existed, so this match covers a mirror that
        // joins late; the click below covers a change made while it is connected.
        QVERIFY(sameBoards(*mirror));
        click(control<QPushButton>(&m_console->panel(), "Command2", 1));
        QVERIFY(sameBoards(*mirror));
    }

    void aViewerCannotPublishABoard()
    {
        auto mirror =
            startMirror(address(QStringLiteral("viewer"), BrokerFixture::viewerPassword, m_broker.caFile()));
        QTRY_VERIFY_WITH_TIMEOUT(mirror->screens().mirror()->online(), 10000);
        QVERIFY(sameBoards(*mirror));
        // Taken after the boards match, so the console's look is already counted and a forged one
        // would raise the number.
        const int applied = mirror->screens().mirror()->looksApplied();

        Form1 forged;
        forged.useBuiltInPanel();
        // Fills all 70 displays, numbered from 1, with 9999, so that a forgery that got through
        // would not look like the console's board.
        for (int i = 1; i <= 70; ++i)
            forged.Degit(i)->setValue(9999);
        // The viewer's password is right, so the connection succeeds and it is the publishing that
        // gets refused.
        BoardPublisher forger(
            forged, address(QStringLiteral("viewer"), BrokerFixture::viewerPassword, m_broker.caFile()),
            [] { return StateExtras{}; });
        // Attached before events run again, so no refusal can be missed.
        QSignalSpy refusals(&forger, &BoardPublisher::failed);
        QTRY_VERIFY_WITH_TIMEOUT(forger.isConnected(), 10000);
        forger.publishChanges();
        // The broker's refusal comes back and is said.
        QTRY_VERIFY_WITH_TIMEOUT(!refusals.isEmpty(), 10000);
        QVERIFY2(refusals.first().first().toString().contains(QLatin1String("bus/")),
                 qPrintable(refusals.first().first().toString()));
        QVERIFY(refusals.first().first().toString().contains(QLatin1String("Not authorized")));
        // Gives a forged board time to arrive; compared at once, the count would be unchanged even
        // if one were on its way.
        QTest::qWait(1000);
        QCOMPARE(mirror->screens().mirror()->looksApplied(), applied);
        QVERIFY(sameBoards(*mirror));
        // A mirror that starts now gets the console's retained board, not the forgery.
        auto late =
            startMirror(address(QStringLiteral("viewer"), BrokerFixture::viewerPassword, m_broker.caFile()));
        QTRY_VERIFY_WITH_TIMEOUT(late->screens().mirror()->online(), 10000);
        QVERIFY(sameBoards(*late));
    }

    void aRefusalIsSaidAndShowsNothing_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<bool>("trustedCa");
        QTest::addColumn<QString>("reason");
        QTest::newRow("wrong password") << "viewer" << QByteArray("guess") << true << "Not authorized";
        QTest::newRow("unknown user") << "stranger" << QByteArray("x") << true << "Not authorized";
        QTest::newRow("no user") << "" << QByteArray() << true << "Not authorized";
        // User and password are right here, but the certificate is checked against another
        // authority, so the TLS handshake fails before any login is sent.
        QTest::newRow("untrusted certificate")
            << "viewer" << QByteArray(BrokerFixture::viewerPassword) << false << "certificate verify failed";
    }

    void aRefusalIsSaidAndShowsNothing()
    {
        QFETCH(QString, user);
        QFETCH(QByteArray, password);
        QFETCH(bool, trustedCa);
        QFETCH(QString, reason);
        MirrorAddress to = address(user, password, trustedCa ? m_broker.caFile() : m_broker.otherCaFile());
        // Set again directly, so that the empty user of the "no user" row stays empty whatever the
        // URL made of it.
        to.user = user;
        // Also an expectation: Qt Test fails the test if no such warning comes. Escaping makes the
        // reason match literally.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(reason)));
        auto mirror = startMirror(to);
        QTRY_VERIFY_WITH_TIMEOUT(mirror->screens().view().mark().contains(reason), 10000);
        QVERIFY(mirror->screens().view().mark().startsWith(QLatin1String("offline: ")));
        // Leaves time for a board or a later connection to turn up after the refusal, before both
        // are ruled out.
        QTest::qWait(500);
        QVERIFY(!mirror->screens().mirror()->online());
        QCOMPARE(mirror->screens().mirror()->looksApplied(), 0);
    }

    // A console the broker refuses says so on standard error and in its board's mark, with no box.
    void aRefusedConsoleSaysSo()
    {
        ProgramConfig config;
        config.settingsFile = m_dir.filePath(QStringLiteral("refused.in4"));
        config.host = &m_host;
        config.policy = &m_policy;
        Program console(config);
        console.start();
        StartOptions options;
        // A viewer may log in, so what is refused is its writing; that is why the mark also names
        // a topic under bus/.
        options.publish = address(QStringLiteral("viewer"), BrokerFixture::viewerPassword, m_broker.caFile());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Not authorized")));
        console.arrangeScreens(options);
        QTRY_VERIFY_WITH_TIMEOUT(console.board().mark().contains(QLatin1String("Not authorized")), 10000);
        QVERIFY(console.board().mark().contains(QLatin1String("bus/")));
        // The board shows it at any zoom: the zoomed board is drawn from it.
        QVERIFY(control<QLabel>(&console.board(), "lblMark")->isVisibleTo(&console.board()));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Whatever keeps a mirror from its board is said in its mark.
    void everyCauseOfOfflineIsSaid_data()
    {
        QTest::addColumn<bool>("secure");
        QTest::addColumn<bool>("plainPort");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no broker") << false << false << "Connection refused";
        QTest::newRow("TLS to a plain port") << true << true << "SSL";
    }

    void everyCauseOfOfflineIsSaid()
    {
        QFETCH(bool, secure);
        QFETCH(bool, plainPort);
        QFETCH(QString, reason);
        MirrorAddress to =
            address(QStringLiteral("viewer"), BrokerFixture::viewerPassword, m_broker.caFile());
        to.secure = secure;
        // Without TLS the credentials and authority are dropped too, leaving the dead port as the
        // cause of failure.
        if (!secure) {
            to.user.clear();
            to.password.clear();
            to.caFile.clear();
            QTcpServer probe;
            // Port 0 lets the system choose a free port, which avoids hitting one that is in use.
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            to.port = probe.serverPort(); // closed again below: nothing listens there
        }
        // Declared outside the branch so that the broker lives until the mark is checked; if it
        // ended with the branch, the mirror would meet a closed port instead of a TLS error.
        BrokerFixture plain;
        if (plainPort) {
            QVERIFY2(plain.start(), qPrintable(plain.error()));
            to.port = plain.port();
        }
        // Matches any warning that is not empty; the exact reason is checked in the mark.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        auto mirror = startMirror(to);
        QTRY_VERIFY_WITH_TIMEOUT(mirror->screens().view().mark().contains(reason), 10000);
        QVERIFY(mirror->screens().view().mark().startsWith(QLatin1String("offline: ")));
    }

    // An expired certificate is named with its date, not only "certificate verify failed".
    void anExpiredCertificateIsNamed()
    {
        BrokerFixture expired;
        if (!expired.startSecure(QStringLiteral("bus"), true))
            QSKIP(qPrintable(expired.error()));
        // The authority is the expired broker's own, so trust is not in question and only the date
        // is left to object to. Just the port still has to be redirected from the shared broker.
        MirrorAddress to = address(QStringLiteral("viewer"), BrokerFixture::viewerPassword, expired.caFile());
        to.port = expired.port();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("certificate verify failed")));
        auto mirror = startMirror(to);
        // The expected end is yesterday in UTC: a run on 10 March 2026 looks for 2026-03-09 in the
        // mark.
        const QString day = QDateTime::currentDateTimeUtc().addDays(-1).date().toString(Qt::ISODate);
        QTRY_VERIFY_WITH_TIMEOUT(mirror->screens().view().mark().contains(QStringLiteral("「localhost」")),
                                 15000);
        QVERIFY2(mirror->screens().view().mark().contains(day), qPrintable(mirror->screens().view().mark()));
        QVERIFY(!mirror->screens().mirror()->online());
    }
};

// The boards and panels are widgets, so this needs the main function that creates a QApplication.
QTEST_MAIN(TestSecureMirror)
#include "tst_securemirror.moc"
