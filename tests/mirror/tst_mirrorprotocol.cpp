/*
 * Runs a whole console program and its mirrors against a broker started for the test, and checks
 * that what the console shows arrives on the other side. The tests share one console, kept in the
 * fixture. A test drives its panel or its runner, a publisher sends state, look and picture to the
 * broker, and a mirror program and a plain MQTT client receive them. The expected value is taken
 * from the console after the action, and the received side is polled until it agrees. Since the
 * shared console keeps its route and switches from one test to the next, the order of the tests
 * matters.
 */
#include "boardpixels.h"
#include "brokerfixture.h"
#include "craftedpng.h"
#include "fakeprogrampolicy.h"
#include "findcontrol.h"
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
#include "mirror/boardlookcodec.h"
#include "mirror/boardmirror.h"
#include "mirror/boardpublisher.h"
#include "mirror/boardscreens.h"
#include "mirror/scaledboardview.h"
#include "panel/frmctl.h"
#include "protocol/mqttlink.h"
#include "settings/frmoption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stands in for the desktop: messages go to the test log, and time moves when a test changes
// clock, so page turns can be provoked without waiting for them.
struct QuietHost : HostPort
{
    QDateTime clock{QDate(2026, 12, 20), QTime(8, 30, 0)};
    std::function<void()> sleeping; // what a test looks at while the console sleeps (the lamp test)

    void showMessage(const QString& text) override { qWarning("%s", qPrintable(text)); }
    void yield() override { QCoreApplication::processEvents(); }
    // Returns without waiting, whatever the duration asked for. The hook runs inside the caller's
    // sleep, so a test can look at a display that is gone by the time the call returns.
    void sleep(int) override
    {
        if (sleeping)
            sleeping();
    }
    QDateTime now() const override { return clock; }
};

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// A plain MQTT client of the test: publishes anything and keeps the last payload of every topic.
struct RawClient
{
    MqttLink link;
    QMap<QByteArray, QByteArray> last;

    RawClient(const BrokerFixture& broker, const QList<QByteArray>& topics)
    {
        // Topics are set before the link is opened. The handler captures this, so the client has
        // to stay where it was constructed; with the link as context, the connection ends together
        // with it.
        link.setSubscriptions(topics);
        QObject::connect(
            &link, &MqttLink::messageReceived, &link,
            [this](const QByteArray& topic, const QByteArray& payload) { last[topic] = payload; });
        link.open(*MirrorAddress::parse(broker.url(QStringLiteral("raw"))));
    }
};

} // namespace

// m_console is declared last and so is destroyed first: it was given pointers to m_host and
// m_policy, which must outlive it.
class TestMirrorProtocol : public QObject
{
    Q_OBJECT

    FakeProgramPolicy m_policy;

    QTemporaryDir m_dir;
    QuietHost m_host;
    BrokerFixture m_broker;
    std::unique_ptr<Program> m_console;

    // Built afresh from the console at each call, without a publisher or the broker in between.
    // This makes it the reference for what arrives over MQTT.
    StateMessage consoleSummary() { return consoleState(*m_console); }
    std::unique_ptr<BoardPublisher> publisher(const QString& name)
    {
        // The publisher reads the board and calls back into m_console for the extras, so it must
        // be gone before the console is. The tests keep it in a local variable for that reason.
        auto p = std::make_unique<BoardPublisher>(
            m_console->board(), *MirrorAddress::parse(m_broker.url(name)),
            [this] { return consoleExtras(m_console->data(), m_console->panel()); });
        // The late-night switch changes no cell until the next step, so a change of the board
        // can't be what sends it out; the toggle is connected by hand. With p as the receiver, the
        // connection goes when the publisher does.
        connect(&m_console->panel(), &frmCtl::lateNightToggled, p.get(), &BoardPublisher::publishChanges);
        return p;
    }
    static bool shows(const std::optional<StateMessage>& state, const StateMessage& expected)
    {
        // No state yet counts as a mismatch, so the polling macros can call this before the first
        // message has arrived.
        return state && state->showsLike(expected);
    }
    static bool shows(const QByteArray& payload, const StateMessage& expected)
    {
        // A payload that can't be decoded gives an empty optional and therefore false, as does a
        // topic that has had no message.
        return shows(StateMessage::decode(payload), expected);
    }
    // Where a state differs from the board's own capture (its controls as drawn); empty when nowhere.
    static QString differenceFromBoard(const StateMessage& s, const Form1& board)
    {
        // The board counts its cells and labels from 1, the message from 0: Degit(70) is compared
        // with cells[69]. The first difference found is returned and the rest are not looked at.
        for (int k = 1; k <= 70; ++k) {
            if (s.cells[size_t(k - 1)] != board.Degit(k)->shownText())
                return QStringLiteral("cell %1: %2, board %3")
                    .arg(k)
                    .arg(s.cells[size_t(k - 1)], board.Degit(k)->shownText());
            const QLabel* label = board.lblSeiriNum(k);
            // A hidden label has to be an empty string in the message, whatever text the control
            // still holds. isHidden() asks about the label itself, so the answer doesn't depend on
            // the board's window being on screen.
            if (s.labels[size_t(k - 1)] != (label->isHidden() ? QString() : label->text()))
                return QStringLiteral("label %1").arg(k);
        }
        if (s.strip.text != board.ChimeiCtl()->shownText())
            return QStringLiteral("strip text");
        if (s.strip.prefix != board.ChimeiCtl()->prefixShown())
            return QStringLiteral("strip prefix");
        if (s.stopRequest != board.stopRequestLit())
            return QStringLiteral("stop request");
        return {};
    }
    static void compareWithBoard(const StateMessage& s, const Form1& board)
    {
        const QString difference = differenceFromBoard(s, board);
        // QVERIFY2 returns from this helper, not from the test that called it; the caller has to
        // ask QTest::currentTestFailed() to stop there.
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    std::unique_ptr<MirrorProgram> startMirror(const QString& name)
    {
        StartOptions options;
        // The name must be the one given to publisher(), as it selects the topics. The mirrors of
        // all tests use the same screens.ini in the temporary folder.
        options.mirror = MirrorAddress::parse(m_broker.url(name));
        auto mirror = std::make_unique<MirrorProgram>(options, m_dir.filePath(QStringLiteral("screens.ini")));
        mirror->start();
        return mirror;
    }
    QImage shown(MirrorProgram& mirror)
    {
        // The view is flushed before its frame is read, so that the comparison isn't made with an
        // image that still has an update to come.
        mirror.screens().view().flush();
        return withoutCorners(mirror.screens().view().frame());
    }
    bool sameBoards(MirrorProgram& mirror)
    {
        QElapsedTimer waited;
        waited.start();
        // Both images are taken anew in each round, for up to 5 seconds. qWait() keeps the event
        // loop running in between; the publisher, the links and the mirror live in this process
        // and would make no progress in a blocking sleep.
        while (waited.elapsed() < 5000) {
            if (shownBoard(m_console->board()) == shown(mirror))
                return true;
            QTest::qWait(20);
        }
        return false;
    }
    // Validates payloads against one of the repository's schemas with python3-jsonschema.
    bool valid(const QString& schema, const QList<QByteArray>& payloads)
    {
        // The script takes the schema first and the payload files after it, so one Python process
        // checks the whole list.
        QStringList args{QStringLiteral(NUBARA_SOURCE_DIR "/tests/mirror/validatejson.py"),
                         QStringLiteral(NUBARA_SOURCE_DIR "/docs/schema/") + schema};
        for (int i = 0; i < payloads.size(); ++i) {
            // The name holds the schema and the index, so a later call with the same schema writes
            // over the files of the earlier one. The file closes at the end of each round, which
            // puts its contents on disk before Python reads them.
            const QString path = m_dir.filePath(QStringLiteral("payload-%1-%2.json").arg(schema).arg(i));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(payloads[i]) != payloads[i].size())
                return false;
            args << path;
        }
        QProcess python;
        python.start(QStringLiteral("python3"), args);
        // Also false when python3 can't be started, not just when it runs for more than 30
        // seconds.
        if (!python.waitForFinished(30000))
            return false;
        const QByteArray out = python.readAllStandardOutput() + python.readAllStandardError();
        if (!out.isEmpty())
            qWarning("%s", out.constData());
        // The exit code means something only after a normal exit, so a crashed interpreter is
        // ruled out first.
        return python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    }

  private Q_SLOTS:
    void initTestCase()
    {
        // Test mode and the font substitutes come before the console is made: the first keeps
        // QStandardPaths away from the user's own folders, the second has to be in place when the
        // controls choose their fonts.
        QStandardPaths::setTestModeEnabled(true);
        installJapaneseFaceSubstitutes();
        QFile file(m_dir.filePath(QStringLiteral("12.hy3")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RouteFile::write(sampleRoute(4)));
        file.close();
        // 80 stops, the 77th with a name of 5,000 characters.
        std::vector<StopRecord> long80 = makeStops(80, distanceFare);
        // Index 76 is stop 77, which a later test reaches by a reset at section 75 and two steps
        // forward.
        long80[76].Chimei = QString(5000, QChar(u'停'));
        QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("80.hy3")), RouteFile::write(long80)));
        QVERIFY2(m_broker.start(), qPrintable(m_broker.error()));

        ProgramConfig config;
        config.settingsFile = m_dir.filePath(QStringLiteral("482.in4"));
        config.host = &m_host;
        config.policy = &m_policy;
        m_console = std::make_unique<Program>(config);
        m_console->start();
        // The route files are written to this folder under their route numbers, so a reset of
        // route 12 finds 12.hy3 and one of route 80 finds 80.hy3.
        control<QLineEdit>(&m_console->options(), "Text2", 0)->setText(m_dir.path());
    }

    // Ends the console while the host, the policy and the broker are still there.
    void cleanupTestCase() { m_console.reset(); }

    // NAME/state follows the console in the route's terms, and every payload keeps to its schema.
    void theStateFollowsTheConsole()
    {
        // This test has to stay ahead of those that reset the shared console: its first step
        // expects no route, and Qt Test runs the slots in the order of their declaration.
        auto console = publisher(QStringLiteral("bus"));
        RawClient raw(m_broker, {"bus/state", "bus/board"});
        auto mirror = startMirror(QStringLiteral("bus"));
        QTRY_VERIFY(console->isConnected());
        frmCtl& panel = m_console->panel();
        struct Step
        {
            const char* what;
            std::function<void()> run;
            std::function<void(const StateMessage&)> check;
        };
        // The steps build on each other: each starts from the state the one before it left. run
        // acts on the panel and check looks at the summary taken right after it, so a step can't
        // be moved or dropped without changing the numbers below it.
        const std::vector<Step> steps{
            {"before a reset", [] {},
             [](const StateMessage& s) {
                 QVERIFY(!s.route);
                 QCOMPARE(s.stops, 0);
             }},
            {"reset route 12",
             [&] {
                 click(control<QPushButton>(&panel, "CommandButton1", 10)); // 系統
                 click(control<QPushButton>(&panel, "CommandButton1", 1));
                 click(control<QPushButton>(&panel, "CommandButton1", 2));
                 click(control<QPushButton>(&panel, "CommandButton1", 11)); // 区間
                 click(control<QPushButton>(&panel, "CommandButton1", 1));
                 click(control<QPushButton>(&panel, "Command1", 1));
             },
             [](const StateMessage& s) {
                 QCOMPARE(s.route, std::optional<qint64>(12));
                 QCOMPARE(s.section, 1);
                 QCOMPARE(s.stop, 1);
                 QCOMPARE(s.stops, 4);
                 QCOMPARE(s.name, QStringLiteral("駅前"));
                 QCOMPARE(s.ticket, 1);
                 QCOMPARE(s.fares[0], 150);
                 // A ticket number above the current stop has -1, not 0: at stop 1 that is
                 // fares[1], ticket 2, and at stop 3 it is fares[3], ticket 4.
                 QCOMPARE(s.fares[1], -1);
                 QCOMPARE(s.labels[0], QStringLiteral("１"));
                 QCOMPARE(s.cells[0], QStringLiteral("150"));
                 QCOMPARE(s.phase, QStringLiteral("shown"));
                 QVERIFY(!s.strip.prefix); // never at the first stop
             }},
            {"step forward twice",
             [&] {
                 click(control<QPushButton>(&panel, "Command2", 1));
                 click(control<QPushButton>(&panel, "Command2", 1));
             },
             [](const StateMessage& s) {
                 QCOMPARE(s.stop, 3);
                 QCOMPARE(s.name, QStringLiteral("中央公園"));
                 QCOMPARE(s.fares[0], 210);
                 QVERIFY(!s.lateNight);
             }},
            // The switch shows at once; the board doubles from the next stop it shows.
            {"late night", [&] { control<QCheckBox>(&panel, "Check2")->setChecked(true); },
             [](const StateMessage& s) {
                 QVERIFY(s.lateNight);
                 // The switch alone leaves the fare at 210. Stepping back and forward again below
                 // brings stop 3 up once more, now with 420.
                 QCOMPARE(s.fares[0], 210);
                 QCOMPARE(s.cells[0], QStringLiteral("210"));
             }},
            {"a step back at late night", [&] { click(control<QPushButton>(&panel, "Command2", 0)); },
             [](const StateMessage& s) {
                 QCOMPARE(s.stop, 2);
                 // Twice the 180 of stop 2, the first stop shown since the switch was set.
                 QCOMPARE(s.fares[0], 360);
                 QCOMPARE(s.cells[0], QStringLiteral("360"));
             }},
            {"and forward again", [&] { click(control<QPushButton>(&panel, "Command2", 1)); },
             [](const StateMessage& s) {
                 QCOMPARE(s.stop, 3);
                 QCOMPARE(s.fares[0], 420);
                 // The marker is not a fare and is left alone by doubling, as it is by halving in
                 // the next step.
                 QCOMPARE(s.fares[3], -1);
             }},
            // 小児 shows at once, on the cells too.
            {"child fare", [&] { control<QCheckBox>(&panel, "chkChild")->click(); },
             [](const StateMessage& s) {
                 QVERIFY(s.child);
                 QCOMPARE(s.fares[0], 210); // half the late night's 420
                 QCOMPARE(s.cells[0], QStringLiteral("210"));
                 QCOMPARE(s.fares[3], -1);
             }},
            {"child fare off", [&] { control<QCheckBox>(&panel, "chkChild")->click(); },
             [](const StateMessage& s) {
                 QVERIFY(!s.child);
                 QCOMPARE(s.fares[0], 420);
                 QCOMPARE(s.cells[0], QStringLiteral("420"));
             }},
            {"display clear", [&] { click(control<QPushButton>(&panel, "Check1")); },
             [](const StateMessage& s) {
                 QVERIFY(s.cleared);
                 QCOMPARE(s.phase, QStringLiteral("cleared"));
                 QCOMPARE(s.cells[0], QString());
                 QCOMPARE(s.strip.text, QString());
                 // Clearing empties the cells and the strip, while the ticket numbers beside the
                 // cells stay.
                 QCOMPARE(s.labels[0], QStringLiteral("１"));
             }},
            {"display back", [&] { click(control<QPushButton>(&panel, "Check1")); },
             [](const StateMessage& s) { QVERIFY(!s.cleared); }},
            {"backlight ON2", [&] { click(control<QPushButton>(&panel, "Option4", 2)); },
             [](const StateMessage& s) {
                 QCOMPARE(s.backlight, 2);
                 QVERIFY(!s.stopRequest);
             }},
            {"stop request", [&] { control<QPushButton>(&panel, "cmdStopRequest")->click(); },
             [](const StateMessage& s) {
                 QVERIFY(s.stopRequest);
                 // Still stop 3: the request lights up without moving the route. The step that
                 // follows puts it out and reaches stop 4, the last one of this route.
                 QCOMPARE(s.stop, 3);
             }},
            {"the next step puts it out", [&] { click(control<QPushButton>(&panel, "Command2", 1)); },
             [](const StateMessage& s) {
                 QVERIFY(!s.stopRequest);
                 QCOMPARE(s.stop, 4);
             }},
        };
        QList<QByteArray> states, looks;
        for (const Step& step : steps) {
            step.run();
            // Taken once, before the waiting: the mirror and the raw client are both measured
            // against the same summary, and then the summary itself against the step's numbers and
            // the board's controls.
            const StateMessage expected = consoleSummary();
            QTRY_VERIFY2(shows(mirror->screens().mirror()->state(), expected), step.what);
            QTRY_VERIFY2(shows(raw.last.value("bus/state"), expected), step.what);
            step.check(expected);
            compareWithBoard(expected, m_console->board());
            // The checks run in functions of their own, where a failed QVERIFY or QCOMPARE merely
            // returns. Without this the loop would carry on, and the message wouldn't name the
            // step.
            if (QTest::currentTestFailed())
                QFAIL(step.what);
            states << raw.last.value("bus/state");
            // Waits for a look to be there at all. A step that changes no look leaves the previous
            // payload in place, and that one is collected again.
            QTRY_VERIFY(!raw.last.value("bus/board").isEmpty());
            looks << raw.last.value("bus/board");
        }
        // The late-night switch was left on by the steps; the next tests use the same console and
        // expect single fares.
        control<QCheckBox>(&panel, "Check2")->setChecked(false);
        QVERIFY(valid(QStringLiteral("state.schema.json"), states));
        QVERIFY(valid(QStringLiteral("board.schema.json"), looks));
        // An empty mark means that the mirror reports neither a lost console nor an unknown
        // version.
        QVERIFY(mirror->screens().view().mark().isEmpty());
    }

    // A viewer that reads only cells, phase and the strip sees what the board shows, at every change the
    // console publishes: the lamp test, a section above 1 on both pages, late night, display clear, the
    // backlight, the stop request and a name of 5,000 characters. The pixel mirror shows the same.
    void aViewerOfTheCellsSeesTheBoard()
    {
        auto console = publisher(QStringLiteral("cells"));
        RawClient raw(m_broker, {"cells/state"});
        auto mirror = startMirror(QStringLiteral("cells"));
        QTRY_VERIFY(console->isConnected() && raw.link.isConnected());
        QTRY_VERIFY(mirror->screens().mirror()->online());
        Form1& board = m_console->board();
        frmCtl& panel = m_console->panel();
        // Each state as the console publishes it, checked against the board at that moment.
        QStringList phases, problems;
        QList<QByteArray> payloads;
        // The starting point for the watcher below: a state published before it was connected
        // doesn't count as a new one.
        qint64 lastSeq = console->state().seq;
        const QMetaObject::Connection watching = connect(&board.display(), &BoardDisplay::changed, this, [&] {
            const StateMessage& s = console->state();
            // One change of the display need not make a new state. An unchanged number means there
            // is nothing new to compare, and a lower one is recorded as a problem.
            if (s.seq == lastSeq)
                return;
            if (s.seq < lastSeq)
                problems << QStringLiteral("seq went back to %1").arg(s.seq);
            lastSeq = s.seq;
            phases << s.phase;
            payloads << s.encode();
            const QString difference = differenceFromBoard(s, board);
            // Differences are gathered and reported together at the end, since a failed check
            // inside this handler would return from the handler alone.
            if (!difference.isEmpty())
                problems << s.phase + QStringLiteral(": ") + difference;
        });
        // The watcher and the sleep hook refer to local variables, but belong to the test object
        // and to m_host, which live on. The guard removes both on every way out, including the
        // early return of a failed check.
        const auto cleanUp = qScopeGuard([&] {
            disconnect(watching);
            m_host.sleeping = nullptr;
        });
        bool lampTestSeen = false;
        // Runs in the middle of a reset, while the console believes it is sleeping. sameBoards()
        // turns the event loop here, so the lamp test travels to the mirror before the reset goes
        // on. A check that fails returns early and leaves lampTestSeen false, which the caller
        // tests.
        m_host.sleeping = [&] {
            const StateMessage& s = console->state();
            QCOMPARE(s.phase, QStringLiteral("lampTest"));
            QCOMPARE(s.cells[0], QStringLiteral("8888"));
            QCOMPARE(s.cells[69], QStringLiteral("8888"));
            QCOMPARE(s.strip.text, QStringLiteral("系統選別中"));
            QVERIFY(!s.strip.prefix);
            QVERIFY(sameBoards(*mirror));
            lampTestSeen = true;
        };
        auto reset = [&](const char* route, const char* section) {
            m_console->runner().reset(QLatin1String(route), QLatin1String(section));
        };
        auto step = [&](StepDirection d) { m_console->runner().step(d); };
        // Follows a change along its whole way: the publisher's state agrees with the console, the
        // payload from the broker agrees with the publisher, and the mirror's pixels agree with
        // the board.
        auto check = [&](const char* what) {
            QTRY_VERIFY2(console->state().showsLike(consoleSummary()), what); // published what it shows
            QTRY_VERIFY2(shows(raw.last.value("cells/state"), console->state()), what);
            QVERIFY2(sameBoards(*mirror), what);
        };

        // With the prefix chosen, the first stop still shows none, on the board and on the mirror.
        QComboBox* prefixMode = control<QComboBox>(&m_console->options(), "Combo6");
        prefixMode->setCurrentIndex(1);
        reset("12", "1");
        // Without this a reset that didn't sleep would pass, as the checks in the hook would
        // simply not have run.
        QVERIFY(lampTestSeen);
        check("the first stop");
        QVERIFY(!console->state().strip.prefix);
        QCOMPARE(console->state().strip.text, QStringLiteral("駅前"));
        step(StepDirection::Forward);
        check("the second stop");
        QVERIFY(console->state().strip.prefix);

        lampTestSeen = false;
        reset("80", "75");
        QVERIFY(lampTestSeen);
        // The hook expects the lamp test at any sleep, so it is taken away once the last reset of
        // this test is done.
        m_host.sleeping = nullptr;
        check("reset at 75");
        StateMessage s = console->state();
        QCOMPARE(s.phase, QStringLiteral("shown"));
        QCOMPARE(s.page, 1);
        // Page 1 holds tickets 1 to 70, all of them before section 75, so its cells are empty. The
        // fare of ticket 75 is already in fares[74], because fares covers the whole route and not
        // just the page on show.
        QCOMPARE(s.cells[0], QString()); // before the section
        QCOMPARE(s.fares[0], 0);
        QCOMPARE(s.fares[74], 160);
        QVERIFY(s.strip.prefix); // row 75: only the route's first row goes without
        // Page 2: tickets 71..74 are before the section, 75 is the fare.
        m_host.clock = m_host.clock.addMSecs(m_console->pager().pageMs());
        m_console->pager().update();
        check("page 2");
        s = console->state();
        QCOMPARE(s.page, 2);
        // On page 2 cell k stands for ticket 70 + k: cells[3] is ticket 74, still empty, and
        // cells[4] is ticket 75 with 160.
        QCOMPARE(s.labels[0], QStringLiteral("７１"));
        QCOMPARE(s.cells[3], QString());
        QCOMPARE(s.cells[4], QStringLiteral("160"));
        m_host.clock = m_host.clock.addMSecs(m_console->pager().pageMs());
        m_console->pager().update();
        check("page 1 again");

        control<QCheckBox>(&panel, "Check2")->setChecked(true);
        check("late night: the switch only");
        QCOMPARE(console->state().fares[74], 160);
        // Read after check() has seen the switch published, so the step is the only thing that can
        // raise the number.
        const qint64 beforeStep = console->state().seq;
        step(StepDirection::Forward);
        check("late night: the next stop doubled");
        QCOMPARE(console->state().seq, beforeStep + 1); // a step is one state
        // The step leads from stop 75 to 76, and index 74 is ticket 75: the fare from 75 to 76,
        // doubled.
        QCOMPARE(console->state().fares[74], 2 * distanceFare(76, 75));
        control<QCheckBox>(&panel, "Check2")->setChecked(false);
        step(StepDirection::Forward);
        check("the name of 5,000 characters");
        s = console->state();
        // The second step since the reset reaches stop 77. Its long name has to come through
        // whole, in the name field as well as in the strip.
        QCOMPARE(s.name.size(), 5000);
        QVERIFY(!s.nameCut);
        QCOMPARE(s.strip.text.size(), 5000);

        click(control<QPushButton>(&panel, "Check1"));
        check("display clear");
        QCOMPARE(console->state().phase, QStringLiteral("cleared"));
        click(control<QPushButton>(&panel, "Check1"));
        check("display back");
        click(control<QPushButton>(&panel, "Option4", 1));
        check("backlight ON1");
        QCOMPARE(console->state().backlight, 1);
        control<QPushButton>(&panel, "cmdStopRequest")->click();
        check("stop request");
        QVERIFY(console->state().stopRequest);
        // The stop request has to arrive in the mirror's state as well; the dereference is reached
        // only when there is one.
        QTRY_VERIFY(mirror->screens().mirror()->state() && mirror->screens().mirror()->state()->stopRequest);
        QVERIFY(sameBoards(*mirror));
        step(StepDirection::Back);
        check("a step back puts it out");
        QVERIFY(!console->state().stopRequest);
        // Backlight and prefix go back to their first choices for the tests that follow.
        click(control<QPushButton>(&panel, "Option4", 0));
        prefixMode->setCurrentIndex(0);

        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(!phases.contains(QStringLiteral("off")));
        QVERIFY(phases.contains(QStringLiteral("lampTest")));
        QVERIFY(valid(QStringLiteral("state.schema.json"), payloads));
    }

    // The program's own publishing: the late-night switch goes out as it is clicked, with no step.
    void theSwitchIsPublishedAsItIsClicked()
    {
        ProgramConfig config;
        config.settingsFile = m_dir.filePath(QStringLiteral("night.in4"));
        config.host = &m_host;
        config.policy = &m_policy;
        // A console of its own with its own settings file. The publisher() helper connects the
        // late-night toggle itself and would hide a missing connection in the program.
        Program console(config);
        console.start();
        StartOptions options;
        options.publish = MirrorAddress::parse(m_broker.url(QStringLiteral("night")));
        console.arrangeScreens(options);
        RawClient raw(m_broker, {"night/state"});
        QTRY_VERIFY(console.screens().publisher()->isConnected() && raw.link.isConnected());
        QTRY_VERIFY(StateMessage::decode(raw.last.value("night/state")));
        // The switch has to be seen off first, otherwise the wait below could be met by an earlier
        // payload.
        QVERIFY(!StateMessage::decode(raw.last.value("night/state"))->lateNight);
        control<QCheckBox>(&console.panel(), "Check2")->setChecked(true);
        QTRY_VERIFY(StateMessage::decode(raw.last.value("night/state"))->lateNight);
    }

    // Whatever name a route file holds, the state the console makes of it keeps to the schema.
    void everyNameKeepsToTheSchema()
    {
        QList<QByteArray> payloads;
        // One letter and 9,000 surrogate pairs make 18,001 UTF-16 units. Because of the letter
        // each pair starts at an odd index, so a cut at an even length would fall in the middle of
        // a pair.
        QString pairs(1, QLatin1Char('a'));
        for (int i = 0; i < 9000; ++i)
            pairs += QString::fromUcs4(U"𠮷", 1);
        // Besides the empty name these stress length and encoding: 停 takes three bytes in UTF-8,
        // and the control character U+0001 has to be escaped in JSON.
        for (const QString& name : {QString(), QString(5000, QChar(u'停')), QString(65535, QChar(u'停')),
                                    QString(65535, QChar(1)), pairs}) {
            BoardDisplay display;
            display.setStrip({name, true, 5, 1500, 0, 0, 0});
            StateExtras extras;
            extras.name = name;
            payloads << stateOf(display, extras, 1, 1).encode();
        }
        QVERIFY(valid(QStringLiteral("state.schema.json"), payloads));
    }

    // The schemas refuse what the decoders refuse, so the test above could fail.
    void theSchemasRefuseBadPayloads()
    {
        // Both objects start as good payloads and have one value changed, so that value is what
        // the schema has to object to.
        QJsonObject state = QJsonDocument::fromJson(consoleSummary().encode()).object();
        state.insert(QStringLiteral("fares"), QJsonArray{1, 2, 3});
        QJsonObject look =
            QJsonDocument::fromJson(BoardLookCodec::encode(BoardLook::capture(m_console->board()))).object();
        look.insert(QStringLiteral("version"), 1);
        QVERIFY(!valid(QStringLiteral("state.schema.json"), {QJsonDocument(state).toJson()}));
        QVERIFY(!valid(QStringLiteral("board.schema.json"), {QJsonDocument(look).toJson()}));
    }

    // Payloads from someone else on the console's topics: refused whole, the board left as it was.
    void hostilePayloadsLeaveTheMirrorWhole()
    {
        auto console = publisher(QStringLiteral("bus"));
        auto mirror = startMirror(QStringLiteral("bus"));
        RawClient raw(m_broker, {});
        QTRY_VERIFY(console->isConnected() && raw.link.isConnected());
        QTRY_VERIFY(mirror->screens().mirror()->online());
        QVERIFY(sameBoards(*mirror));
        BoardMirror& follower = *mirror->screens().mirror();
        // Waits until a picture and the state have arrived, so that the counts taken below don't
        // move on because of something the console had sent earlier.
        QTRY_VERIFY(follower.picturesApplied() > 0 && shows(follower.state(), consoleSummary()));
        console.reset(); // the board stays as the console left it; only the test's client publishes now
        QTRY_VERIFY(!follower.online());
        // Despite its name this is the number of looks applied; the state is kept apart, in
        // summary.
        const int states = follower.looksApplied();
        const int pictures = follower.picturesApplied();
        const std::optional<StateMessage> summary = follower.state();

        const QJsonObject look =
            QJsonDocument::fromJson(BoardLookCodec::encode(BoardLook::capture(m_console->board()))).object();
        auto lookWith = [&](const std::function<void(QJsonObject&)>& change) {
            // Each call changes a fresh copy of a good look, so the rest of the payload gives no
            // other reason for a refusal.
            QJsonObject o = look;
            change(o);
            return QJsonDocument(o).toJson(QJsonDocument::Compact);
        };
        auto eachCell = [](QJsonObject& o, const char* key, const QJsonValue& value) {
            QJsonArray cells = o.value(QStringLiteral("fare")).toArray();
            for (qsizetype i = 0; i < cells.size(); ++i) {
                // QJsonObject and QJsonArray are values: the changed cell has to be put back into
                // the array, and the array into the look, or the change would be lost.
                QJsonObject c = cells[i].toObject();
                c.insert(QLatin1String(key), value);
                cells[i] = c;
            }
            o.insert(QStringLiteral("fare"), cells);
        };
        const quint32 w = Form1::boardWidth, h = Form1::boardHeight;
        // Broken JSON, nesting 3 MiB deep, looks with oversized geometry, text or numbers, and
        // pictures. The first picture claims 60000 by 60000, or 3.6 billion pixels, with data for
        // 10 by 10; the second has the board's size, but 268,435,456 as its amount of data.
        const QList<std::pair<QByteArray, QByteArray>> payloads{
            {"bus/board", QByteArray("{\"version\":2,\"fare\":[")},
            {"bus/board", QByteArray(3 << 20, '[')},
            {"bus/board", lookWith([&](QJsonObject& o) {
                 eachCell(o, "geometry", QJsonArray{0, 0, 2484, 2484});
             })},
            {"bus/board",
             lookWith([&](QJsonObject& o) { eachCell(o, "text", QString(4096, QLatin1Char('8'))); })},
            {"bus/board", lookWith([&](QJsonObject& o) {
                 eachCell(o, "geometry", QJsonArray{2.02e11, 0, 1, 1});
             })},
            {"bus/board", lookWith([&](QJsonObject& o) {
                 eachCell(o, "properties", QJsonObject{{QStringLiteral("Keta"), 7.5e54}});
             })},
            {"bus/panel", CraftedPng::png(60000, 60000, CraftedPng::exactBytes(10, 10))},
            {"bus/panel", CraftedPng::png(w, h, qsizetype(256) << 20)},
            {"bus/panel", QByteArray("\x89PNG\r\n\x1a\n garbage")},
            {"bus/state", QByteArray("{\"version\":3,\"route\":7.5e54}")},
            {"bus/state", QByteArray(1 << 20, ' ')},
        };
        // Sent without the retain flag, so the broker doesn't hand them to the mirrors of later
        // tests that use the same name.
        for (const auto& [topic, payload] : payloads)
            raw.link.publish(topic, payload, false);
        // A good picture after them shows that the mirror went through them all.
        raw.link.publish("bus/panel", BoardLookCodec::encodePicture(m_console->board().picture()), false);
        // Exactly one more: had one of the bad pictures been applied, the count would go past this
        // value.
        QTRY_VERIFY_WITH_TIMEOUT(follower.picturesApplied() == pictures + 1, 20000);
        QCOMPARE(follower.looksApplied(), states);
        // Compared with == and not with showsLike(): the mirror must still hold the very state it
        // had before.
        QVERIFY(follower.state() == summary);
        QVERIFY(sameBoards(*mirror));
        QVERIFY(mirror->screens().view().mark().startsWith(QStringLiteral("offline: ")));
    }

    void anUnknownVersionIsMarked()
    {
        auto console = publisher(QStringLiteral("bus"));
        auto mirror = startMirror(QStringLiteral("bus"));
        RawClient raw(m_broker, {});
        QTRY_VERIFY(raw.link.isConnected() && console->isConnected());
        QTRY_VERIFY(mirror->screens().mirror()->online());
        QTRY_VERIFY(shows(mirror->screens().mirror()->state(), consoleSummary()));
        // Again until it shows: the console's own republishing on connecting may still be on its way.
        auto markedAfterPublishing = [&] {
            // This runs at each poll, so the payload is sent again until the mark appears.
            raw.link.publish("bus/state", QByteArray("{\"version\":4,\"anything\":\"new\"}"), false);
            QTest::qWait(50);
            return mirror->screens().view().mark() == QStringLiteral("unknown version 4");
        };
        QTRY_VERIFY(markedAfterPublishing());
        // The console's next state is of the known version again.
        QCheckBox* lateNight = control<QCheckBox>(&m_console->panel(), "Check2");
        // Inverting the switch makes sure that it changes, whatever earlier tests left, and so a
        // new state goes out. The second inversion puts it back.
        lateNight->setChecked(!lateNight->isChecked());
        QTRY_VERIFY(mirror->screens().view().mark().isEmpty());
        lateNight->setChecked(!lateNight->isChecked());
    }

    // Whatever someone retained on the console's topics is replaced as soon as the console connects.
    void aForgedRetainedStateIsReplacedOnConnect()
    {
        RawClient raw(m_broker, {"depot/state", "depot/board"});
        QTRY_VERIFY(raw.link.isConnected());
        // A valid state that differs from the real one in its name, so the wait below can tell the
        // two apart.
        StateMessage forged = consoleSummary();
        forged.name = QStringLiteral("偽の停留所");
        raw.link.publish("depot/state", forged.encode(), true);
        raw.link.publish("depot/board", QByteArray("{\"version\":2}"), true);
        // Makes sure that the broker has the forged state before the console connects; otherwise
        // there would be nothing to replace.
        QTRY_COMPARE(raw.last.value("depot/state"), forged.encode());

        auto console = publisher(QStringLiteral("depot"));
        QTRY_VERIFY(console->isConnected());
        QTRY_VERIFY(shows(raw.last.value("depot/state"), consoleSummary()));
        QTRY_VERIFY(BoardLookCodec::decode(raw.last.value("depot/board")));
        // This mirror joins after the console has published, so it relies on what the broker has
        // retained by then.
        auto late = startMirror(QStringLiteral("depot"));
        QTRY_VERIFY(shows(late->screens().mirror()->state(), consoleSummary()));
        QVERIFY(sameBoards(*late));
    }
};

QTEST_MAIN(TestMirrorProtocol)
#include "tst_mirrorprotocol.moc"
