/*
 * Runs the console, a broker, the publisher and the web mirror in one process and a real browser
 * beside them, then compares what the page shows with what the console's board shows. A change
 * goes from the console through BoardPublisher to the broker, from there to WebMirrorProgram and
 * on to the page. The tests share these objects and run in the order of their declaration, so the
 * state one leaves, such as route, section or switches, is where the next begins. The last one
 * stops the broker, after which no comparison can succeed.
 */
#include "brokerfixture.h"
#include "fakeprogrampolicy.h"
#include "findcontrol.h"
#include "headlessbrowser.h"
#include "routefixture.h"

#include "app/consolestate.h"
#include "app/mirrorprogram.h"
#include "app/program.h"
#include "board/form1.h"
#include "controls/chimeictl_dx.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "core/farepager.h"
#include "core/routefile.h"
#include "core/routerunner.h"
#include "mirror/boardpublisher.h"
#include "panel/frmctl.h"
#include "settings/frmoption.h"
#include "web/webmirror.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <numeric>

namespace {

// Stands in for the console's surroundings: messages become warnings instead of boxes that would
// wait for a click, sleeps return at once, and the clock stands still until a test moves it.
struct QuietHost : HostPort
{
    QDateTime clock{QDate(2026, 12, 20), QTime(8, 30, 0)};
    std::function<void()> sleeping; // what a test looks at while the console sleeps (the lamp test)

    void showMessage(const QString& text) override { qWarning("%s", qPrintable(text)); }
    // Publisher and web mirror live in this process too, so their events must be handled while the
    // console is busy.
    void yield() override { QCoreApplication::processEvents(); }
    void sleep(int) override
    {
        // Calling an empty std::function throws, and outside the lamp test none is set.
        if (sleeping)
            sleeping();
    }
    QDateTime now() const override { return clock; }
};

// Sends a mouse press and release to the widget, so the button reacts as it does to a user.
void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// What the page shows, read from its elements.
const char* const shownOnPage = R"(JSON.stringify({
  fares: [...document.querySelectorAll("[data-ticket]")]
           .sort((a, b) => a.dataset.ticket - b.dataset.ticket).map(e => e.textContent),
  tickets: [...document.querySelectorAll("[data-ticket]")].map(e => Number(e.dataset.ticket)),
  labels: [...document.querySelectorAll(".label")].map(e => e.textContent),
  name: document.getElementById("name-text").textContent,
  mark: document.getElementById("mark").textContent,
  lateNight: !document.getElementById("late-night").hidden,
  child: !document.getElementById("child").hidden,
  backlightOn: document.getElementById("board").classList.contains("backlight-on"),
  stopRequest: (e => !!e && e.checkVisibility() && e.textContent)(document.getElementById("stop-request")),
  litDots: (() => { const c = document.getElementById("dots"), d = c.getContext("2d")
                      .getImageData(0, 0, c.width, c.height).data; let n = 0;
                    for (let i = 0; i < d.length; i += 4) n += d[i] > 200 && d[i + 1] > 120; return n; })()
}))";

// Port 0 lets the system choose; the probe closes on return and leaves the number to the program
// started with it. 0 when listening failed.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

// The web mirror in a real headless chromium, compared with the console's board.
class TestWebMirror : public QObject
{
    Q_OBJECT

    FakeProgramPolicy m_policy;

    // Members are destroyed in reverse order, so the folder, the host and the broker, declared
    // first, outlive the console and the mirrors that use them.
    QTemporaryDir m_dir;
    QuietHost m_host;
    BrokerFixture m_broker;
    std::unique_ptr<Program> m_console;
    // Refers to the board of m_console and has to go before it.
    std::unique_ptr<BoardPublisher> m_publisher;
    std::unique_ptr<WebMirrorProgram> m_web;
    std::unique_ptr<HeadlessBrowser> m_browser;

    // Makes the address for one of the broker's users; password and CA file are set apart from the
    // URL. The URL must parse, as the result is dereferenced straight away.
    MirrorAddress address(const QString& user, const QByteArray& password)
    {
        MirrorAddress address = *MirrorAddress::parse(m_broker.secureUrl(user, QStringLiteral("bus")));
        address.password = password;
        address.caFile = m_broker.caFile();
        return address;
    }

    // Runs the script above in the page, which packs the whole state into one JSON string, so the
    // values belong to one moment. If the evaluation fails the object is empty, and the comparison
    // then reports a difference at its first key.
    QJsonObject page()
    {
        return QJsonDocument::fromJson(m_browser->evaluate(QLatin1String(shownOnPage)).toString().toUtf8())
            .object();
    }

    // The console's state under the keys the page's script uses, in the same form, so that values
    // can be compared directly. Tickets, mark and litDots have no counterpart here and are checked
    // apart.
    QJsonObject console()
    {
        Form1& board = m_console->board();
        QJsonArray fares, labels;
        for (int k = 1; k <= 70; ++k) {
            // Cell k lands at index k - 1; the script sorts the page's fares by ticket number to
            // get the same order.
            fares.append(board.Degit(k)->shownText());
            // isHidden asks for the label's own flag and not whether its window is on the screen.
            // A hidden label counts as an empty text, which is what the page must show in its
            // place.
            labels.append(board.lblSeiriNum(k)->isHidden() ? QString() : board.lblSeiriNum(k)->text());
        }
        const ChimeiCtl_DX& strip = *board.ChimeiCtl();
        // The page holds prefix and name in one text, so they are joined here. A backlight without
        // a state counts as off, any state but Off as on. The stop request is its text when lit
        // and false otherwise, just as the script gives it.
        return {{QStringLiteral("fares"), fares},
                {QStringLiteral("labels"), labels},
                {QStringLiteral("name"),
                 QString((strip.prefixShown() ? QStringLiteral("次は") : QString()) + strip.shownText())},
                {QStringLiteral("lateNight"), m_console->panel().lateNightValue() == 1},
                {QStringLiteral("child"), m_console->panel().childFareOn()},
                {QStringLiteral("backlightOn"),
                 m_console->panel().backlightState().value_or(Backlight::Off) != Backlight::Off},
                {QStringLiteral("stopRequest"),
                 board.stopRequestLit() ? QJsonValue(QStringLiteral("つぎ とまります")) : QJsonValue(false)}};
    }

    // The page catches up with the console within a few seconds; the first difference otherwise.
    QString differenceFromConsole()
    {
        QString difference;
        QElapsedTimer waited;
        waited.start();
        // Page and console are both read anew in each round, because a change takes time to pass
        // through the broker. An empty result means equal; after 5 seconds the difference found
        // last is returned.
        do {
            const QJsonObject shown = page();
            const QJsonObject expected = console();
            difference.clear();
            for (const QString& key : expected.keys()) {
                if (shown.value(key) != expected.value(key)) {
                    difference =
                        QStringLiteral("%1: page %2, console %3")
                            .arg(key,
                                 QString::fromUtf8(QJsonDocument(QJsonObject{{key, shown.value(key)}})
                                                       .toJson(QJsonDocument::Compact)),
                                 QString::fromUtf8(QJsonDocument(QJsonObject{{key, expected.value(key)}})
                                                       .toJson(QJsonDocument::Compact)));
                    break;
                }
            }
            // A mark on the page, such as the offline one, counts as a difference even when the
            // values agree: they might merely be old ones.
            if (difference.isEmpty() && !shown.value(QStringLiteral("mark")).toString().isEmpty())
                difference = QStringLiteral("marked ") + shown.value(QStringLiteral("mark")).toString();
            if (difference.isEmpty())
                return {};
            // Waits with the event loop running. A plain sleep would hold up the publisher and the
            // web mirror, and the page could never catch up.
            QTest::qWait(50);
        } while (waited.elapsed() < 5000);
        return difference;
    }

  private Q_SLOTS:
    void initTestCase()
    {
        // Sends Qt's standard folders to test locations, before the program starts, so that a
        // user's own files stay untouched.
        QStandardPaths::setTestModeEnabled(true);
        installJapaneseFaceSubstitutes();
        // The file is named after its route number: the keys 1 and 2 pressed later choose this
        // one.
        QFile file(m_dir.filePath(QStringLiteral("12.hy3")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RouteFile::write(sampleRoute(4)));
        file.close();
        // 80 stops, the 77th with a name of 5,000 characters.
        std::vector<StopRecord> long80 = makeStops(80, distanceFare);
        // Index 76 is stop 77, two steps forward from section 75, where the test of the long name
        // starts.
        long80[76].Chimei = QString(5000, QChar(u'停'));
        QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("80.hy3")), RouteFile::write(long80)));
        QVERIFY2(m_broker.startSecure(QStringLiteral("bus")), qPrintable(m_broker.error()));

        ProgramConfig config;
        config.settingsFile = m_dir.filePath(QStringLiteral("482.in4"));
        config.host = &m_host;
        config.policy = &m_policy;
        m_console = std::make_unique<Program>(config);
        m_console->start();
        // Sets the fare folder, without which the console would not find the two routes written
        // above.
        control<QLineEdit>(&m_console->options(), "Text2", 0)->setText(m_dir.path());
        // The extras are fetched through the lambda when the publisher asks for them, so it sees
        // the panel as it is then and not as it was at the start.
        m_publisher = std::make_unique<BoardPublisher>(
            m_console->board(), address(QStringLiteral("console"), BrokerFixture::consolePassword),
            [this] { return consoleExtras(m_console->data(), m_console->panel()); });
        QTRY_VERIFY(m_publisher->isConnected());
        // Toggling late night publishes at once, without waiting for something else to change.
        connect(&m_console->panel(), &frmCtl::lateNightToggled, m_publisher.get(),
                &BoardPublisher::publishChanges);

        StartOptions options;
        options.webMirror = address(QStringLiteral("viewer"), BrokerFixture::viewerPassword);
        // Port 0 leaves the choice to the system, so the URL that start returns is the way to
        // learn the address.
        options.listenPort = 0;
        m_web = std::make_unique<WebMirrorProgram>(options);
        QString error;
        const QString url = m_web->start(&error);
        QVERIFY2(!url.isEmpty(), qPrintable(error));
        QVERIFY(url.startsWith(QLatin1String("http://127.0.0.1:")));
        m_browser = std::make_unique<HeadlessBrowser>();
        QVERIFY2(m_browser->open(url, 1242, 818), qPrintable(m_browser->error()));
        // The blank page a browser starts with is complete as well, so the address is compared
        // together with the state.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_browser->evaluate(QStringLiteral("document.readyState + ' ' + location.href")).toString() ==
                QLatin1String("complete ") + url,
            10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_web->web().online(), 10000);
    }

    // Takes things down against the order of their creation: the publisher refers to the console's
    // board, so the console goes last.
    void cleanupTestCase()
    {
        m_browser.reset();
        m_web.reset();
        m_publisher.reset();
        m_console.reset();
    }

    // The tickets are compared in the order of the page's elements, unsorted, so this checks the
    // numbers 1 to 70 and their places. It has to run while the board is still on its first ticket
    // page.
    void thePageHasTheSeventyCells()
    {
        QList<int> tickets;
        for (const QJsonValue ticket : page().value(QStringLiteral("tickets")).toArray())
            tickets.append(ticket.toInt());
        QList<int> expected(70);
        std::iota(expected.begin(), expected.end(), 1);
        QCOMPARE(tickets, expected);
    }

    void thePageFollowsTheConsole()
    {
        frmCtl& panel = m_console->panel();
        // A step's name goes into the failure message. Steps build on one another and the page is
        // compared after each, so a failure names the action that the page did not follow.
        struct Step
        {
            const char* what;
            std::function<void()> run;
        };
        const std::vector<Step> steps{
            {"reset",
             [&] {
                 // Keys 10 and 11 choose the number that the digit keys fill: 10, 1, 2 gives route
                 // 12, and 11, 1 gives section 1.
                 click(control<QPushButton>(&panel, "CommandButton1", 10)); // 系統 12
                 click(control<QPushButton>(&panel, "CommandButton1", 1));
                 click(control<QPushButton>(&panel, "CommandButton1", 2));
                 click(control<QPushButton>(&panel, "CommandButton1", 11)); // 区間 1
                 click(control<QPushButton>(&panel, "CommandButton1", 1));
                 click(control<QPushButton>(&panel, "Command1", 1));
             }},
            {"step forward", [&] { click(control<QPushButton>(&panel, "Command2", 1)); }},
            {"step forward again", [&] { click(control<QPushButton>(&panel, "Command2", 1)); }},
            {"late night and a step back",
             [&] {
                 // Late night stays on from here; it is checked at the end of this test and
                 // switched off by the next one.
                 control<QCheckBox>(&panel, "Check2")->setChecked(true);
                 click(control<QPushButton>(&panel, "Command2", 0));
             }},
            // What key C does: the child's fares at once, on the page as on the board.
            {"child fare", [&] { control<QCheckBox>(&panel, "chkChild")->click(); }},
            {"display clear", [&] { click(control<QPushButton>(&panel, "Check1")); }},
            {"display back", [&] { click(control<QPushButton>(&panel, "Check1")); }},
            {"stop request", [&] { control<QPushButton>(&panel, "cmdStopRequest")->click(); }},
            {"the next step puts it out", [&] { click(control<QPushButton>(&panel, "Command2", 1)); }},
            {"stop request and backlight ON1",
             [&] {
                 // The request lit earlier was put out by the step before, so this press lights it
                 // again and it is still lit for the checks below.
                 control<QPushButton>(&panel, "cmdStopRequest")->click();
                 click(control<QPushButton>(&panel, "Option4", 1));
             }},
        };
        for (const Step& step : steps) {
            step.run();
            const QString difference = differenceFromConsole();
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step.what), difference)));
        }
        // Equal values alone would also pass if both sides had stayed off throughout. These checks
        // make sure that the switches were really on at the end.
        const QJsonObject shown = page();
        QVERIFY(shown.value(QStringLiteral("backlightOn")).toBool());
        QVERIFY(shown.value(QStringLiteral("lateNight")).toBool());
        QVERIFY(shown.value(QStringLiteral("child")).toBool());
        // The script counts canvas pixels with red above 200 and green above 120. The comparison
        // does not cover the dots, so a lower bound shows that the name was drawn.
        QVERIFY(shown.value(QStringLiteral("litDots")).toInt() > 100);
        QVERIFY(m_console->board().stopRequestLit());
        // Kept outside m_dir, which is removed with the test, so that the picture can be looked at
        // afterwards. The next run overwrites it.
        const QString shot = QDir::temp().filePath(QStringLiteral("tst_webmirror.png"));
        QFile png(shot);
        QVERIFY(png.open(QIODevice::WriteOnly));
        png.write(m_browser->screenshotPng());
        qInfo("the page: %s", qPrintable(shot));
        control<QCheckBox>(&panel, "chkChild")->click(); // the tests after this one count adult fares
    }

    // The lamp test, a section above 1 on both pages and a long name: the page draws what the board does,
    // its cells numbered by ticket.
    void thePageShowsTheBoardAtEveryStep()
    {
        // Stays like this if the console never sleeps during the reset, and the check below then
        // fails instead of passing unseen.
        QString lampTest = QStringLiteral("not seen");
        // Runs inside reset, so the console stands still at the lamp test until the page agrees or
        // 5 seconds are over.
        m_host.sleeping = [&] { lampTest = differenceFromConsole(); };
        // The callback holds a reference to the local lampTest. A failing check returns early, so
        // the guard has to clear it on every way out.
        const auto cleanUp = qScopeGuard([this] { m_host.sleeping = nullptr; });
        // Late night is still on from the test before, and the fares below are compared with plain
        // ones.
        control<QCheckBox>(&m_console->panel(), "Check2")->setChecked(false);
        m_console->runner().reset(QStringLiteral("80"), QStringLiteral("75"));
        QVERIFY2(lampTest.isEmpty(), qPrintable(QStringLiteral("the lamp test: ") + lampTest));
        QString difference = differenceFromConsole();
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // Index 0 is ticket 1, which lies before section 75 and so has no fare.
        QCOMPARE(page().value(QStringLiteral("fares")).toArray().at(0).toString(), QString());

        // Moves the clock by exactly one page time and lets the pager look at it, so the page
        // turns without a real wait.
        m_host.clock = m_host.clock.addMSecs(m_console->pager().pageMs());
        m_console->pager().update();
        QCOMPARE(m_console->board().ticketPage(), 2);
        difference = differenceFromConsole();
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("page 2: ") + difference));
        const QJsonArray tickets = page().value(QStringLiteral("tickets")).toArray();
        // With 70 cells a page, page 2 holds tickets 71 to 140 and index i is ticket 71 + i. Index
        // 3 is thus ticket 74 and index 4 ticket 75, whose fare at stop 75 is 160 + 20 * 0 = 160.
        QCOMPARE(tickets.at(0).toInt(), 71);
        QCOMPARE(tickets.at(69).toInt(), 140);
        const QJsonArray fares = page().value(QStringLiteral("fares")).toArray();
        QCOMPARE(fares.at(3).toString(), QString()); // ticket 74, before the section
        QCOMPARE(fares.at(4).toString(), QString::number(distanceFare(75, 75)));

        // From stop 75 to 77, the one with the long name. Its full 5,000 characters must be on the
        // board before the page is compared.
        m_console->runner().step(StepDirection::Forward);
        m_console->runner().step(StepDirection::Forward);
        QCOMPARE(m_console->board().ChimeiCtl()->shownText().size(), 5000);
        difference = differenceFromConsole();
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("a name of 5,000: ") + difference));
    }

    // As users start it: the program itself, with no display at all, serving on a port of its own.
    void theProgramServesWithoutADisplay()
    {
        QProcess web;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes as well: a test run may set it to a platform without a screen,
        // which would hide that the program needs a display.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        web.setProcessEnvironment(environment);
        web.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString viewerPassword = m_broker.passwordFile(BrokerFixture::viewerPassword);
        web.start(QStringLiteral(NUBARA_APP_PATH),
                  {QStringLiteral("--web-mirror"),
                   m_broker.secureUrl(QStringLiteral("viewer"), QStringLiteral("bus")),
                   QStringLiteral("--mqtt-ca"), m_broker.caFile(), QStringLiteral("--mqtt-password-file"),
                   viewerPassword, QStringLiteral("--listen"),
                   QStringLiteral("127.0.0.1:%1").arg(freePort())});
        QVERIFY(web.waitForStarted(60000));
        // Also stops waiting when the program has ended; the line is then empty and the next check
        // fails at once.
        QTRY_VERIFY_WITH_TIMEOUT(web.canReadLine() || web.state() != QProcess::Running, 10000);
        const QString url = QString::fromUtf8(web.readLine()).trimmed();
        QVERIFY2(url.startsWith(QLatin1String("http://127.0.0.1:")), qPrintable(url));
        // 482 handed the process over to nubara-webmirror.
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(web.processId())).symLinkTarget(),
                 QFileInfo(QStringLiteral(NUBARA_WEBMIRROR_PATH)).canonicalFilePath());

        HeadlessBrowser browser;
        QVERIFY2(browser.open(url, 1242, 818), qPrintable(browser.error()));
        // The console is left as it was, so the name expected is the long one from the test
        // before, and a newly started mirror must get it without any change being made.
        QTRY_VERIFY_WITH_TIMEOUT(
            browser.evaluate(QStringLiteral("document.getElementById('name-text').textContent")).toString() ==
                console().value(QStringLiteral("name")).toString(),
            10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            browser.evaluate(QStringLiteral("document.getElementById('mark').textContent")).toString(),
            QString(), 10000);
        web.terminate();
        QVERIFY(web.waitForFinished(60000));
        // A process killed by the signal would report a crash; NormalExit shows that it handled
        // the request to end.
        QCOMPARE(web.exitStatus(), QProcess::NormalExit);
    }

    // The web mirror's own program needs neither Qt Widgets nor Qt Gui.
    void theWebMirrorLinksNoGui()
    {
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {QStringLiteral(NUBARA_WEBMIRROR_PATH)});
        QVERIFY(ldd.waitForFinished(10000));
        const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
        // Comes first because the two checks below would also pass on empty output. ldd lists
        // indirect libraries too, so a library that pulls in Qt Gui would be noticed.
        QVERIFY2(libraries.contains(QLatin1String("libQt6Core")), qPrintable(libraries));
        QVERIFY2(!libraries.contains(QLatin1String("libQt6Widgets")), qPrintable(libraries));
        QVERIFY2(!libraries.contains(QLatin1String("libQt6Gui")), qPrintable(libraries));
    }

    // Has to stay the last test, since the broker is not started again.
    void thePageIsMarkedOfflineWhenCutOff()
    {
        m_broker.stop();
        // Only the beginning is compared, so the mark may go on with further text.
        QTRY_VERIFY_WITH_TIMEOUT(
            page().value(QStringLiteral("mark")).toString().startsWith(QLatin1String("offline")), 10000);
        QVERIFY(!m_web->web().online());
    }
};

// The console is made of widgets, so this test needs the full application object.
QTEST_MAIN(TestWebMirror)
#include "tst_webmirror.moc"
