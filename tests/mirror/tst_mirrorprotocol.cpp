#include "boardpixels.h"
#include "brokerfixture.h"
#include "craftedpng.h"
#include "fakeprogrampolicy.h"
#include "findcontrol.h"
#include "routefixture.h"

#include "app/boardsummarysource.h"
#include "app/mirrorprogram.h"
#include "app/program.h"
#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "core/routefile.h"
#include "mirror/boardmirror.h"
#include "mirror/boardpublisher.h"
#include "mirror/boardscreens.h"
#include "mirror/boardstatecodec.h"
#include "mirror/mqttlink.h"
#include "mirror/scaledboardview.h"
#include "panel/frmctl.h"
#include "settings/frmoption.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct QuietHost : HostPort
{
    void showMessage(const QString& text) override { qWarning("%s", qPrintable(text)); }
    void yield() override { QCoreApplication::processEvents(); }
    void sleep(int) override {}
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 20), QTime(8, 30, 0)); }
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
        link.setSubscriptions(topics);
        QObject::connect(
            &link, &MqttLink::messageReceived, &link,
            [this](const QByteArray& topic, const QByteArray& payload) { last[topic] = payload; });
        link.open(*MirrorAddress::parse(broker.url(QStringLiteral("raw"))));
    }
};

} // namespace

class TestMirrorProtocol : public QObject
{
    Q_OBJECT

    FakeProgramPolicy m_policy;

    QTemporaryDir m_dir;
    QuietHost m_host;
    BrokerFixture m_broker;
    std::unique_ptr<Program> m_console;

    BoardStateSummary consoleSummary() { return captureSummary(*m_console); }
    std::unique_ptr<BoardPublisher> publisher(const QString& name)
    {
        return std::make_unique<BoardPublisher>(m_console->board(), *MirrorAddress::parse(m_broker.url(name)),
                                                [this] { return consoleSummary(); });
    }
    std::unique_ptr<MirrorProgram> startMirror(const QString& name)
    {
        StartOptions options;
        options.mirror = MirrorAddress::parse(m_broker.url(name));
        auto mirror = std::make_unique<MirrorProgram>(options, m_dir.filePath(QStringLiteral("screens.ini")));
        mirror->start();
        return mirror;
    }
    QImage shown(MirrorProgram& mirror)
    {
        mirror.screens().view().flush();
        return withoutCorners(mirror.screens().view().frame());
    }
    bool sameBoards(MirrorProgram& mirror)
    {
        QElapsedTimer waited;
        waited.start();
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
        QStringList args{QStringLiteral(NUBARA_SOURCE_DIR "/tests/mirror/validatejson.py"),
                         QStringLiteral(NUBARA_SOURCE_DIR "/docs/schema/") + schema};
        for (int i = 0; i < payloads.size(); ++i) {
            const QString path = m_dir.filePath(QStringLiteral("payload-%1-%2.json").arg(schema).arg(i));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(payloads[i]) != payloads[i].size())
                return false;
            args << path;
        }
        QProcess python;
        python.start(QStringLiteral("python3"), args);
        if (!python.waitForFinished(30000))
            return false;
        const QByteArray out = python.readAllStandardOutput() + python.readAllStandardError();
        if (!out.isEmpty())
            qWarning("%s", out.constData());
        return python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    }

  private Q_SLOTS:
    void initTestCase()
    {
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
        control<QLineEdit>(&m_console->options(), "Text2", 0)->setText(m_dir.path());
    }

    void cleanupTestCase() { m_console.reset(); }

    // NAME/state follows the console in the route's terms, and every payload keeps to its schema.
    void theStateFollowsTheConsole()
    {
        auto console = publisher(QStringLiteral("bus"));
        RawClient raw(m_broker, {"bus/state", "bus/board"});
        auto mirror = startMirror(QStringLiteral("bus"));
        QTRY_VERIFY(console->isConnected());
        frmCtl& panel = m_console->panel();
        struct Step
        {
            const char* what;
            std::function<void()> run;
            std::function<void(const BoardStateSummary&)> check;
        };
        const std::vector<Step> steps{
            {"before a reset", [] {},
             [](const BoardStateSummary& s) {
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
             [](const BoardStateSummary& s) {
                 QCOMPARE(s.route, std::optional<qint64>(12));
                 QCOMPARE(s.section, 1);
                 QCOMPARE(s.stop, 1);
                 QCOMPARE(s.stops, 4);
                 QCOMPARE(s.name, QStringLiteral("駅前"));
                 QCOMPARE(s.ticket, 1);
                 QCOMPARE(s.fares[0], 150);
                 QCOMPARE(s.fares[1], -1);
                 QCOMPARE(s.labels[0], QStringLiteral("１"));
             }},
            {"step forward twice",
             [&] {
                 click(control<QPushButton>(&panel, "Command2", 1));
                 click(control<QPushButton>(&panel, "Command2", 1));
             },
             [](const BoardStateSummary& s) {
                 QCOMPARE(s.stop, 3);
                 QCOMPARE(s.name, QStringLiteral("中央公園"));
                 QCOMPARE(s.fares[0], 210);
                 QVERIFY(!s.lateNight);
             }},
            {"late night", [&] { control<QCheckBox>(&panel, "Check2")->setChecked(true); },
             [](const BoardStateSummary& s) {
                 QVERIFY(s.lateNight);
                 QCOMPARE(s.fares[0], 420);
                 QCOMPARE(s.fares[3], -1);
             }},
            {"display clear", [&] { click(control<QPushButton>(&panel, "Check1")); },
             [](const BoardStateSummary& s) { QVERIFY(s.cleared); }},
            {"display back", [&] { click(control<QPushButton>(&panel, "Check1")); },
             [](const BoardStateSummary& s) { QVERIFY(!s.cleared); }},
            {"backlight ON2", [&] { click(control<QPushButton>(&panel, "Option4", 2)); },
             [](const BoardStateSummary& s) {
                 QCOMPARE(s.backlight, 2);
                 QVERIFY(!s.stopRequest);
             }},
            {"stop request", [&] { control<QPushButton>(&panel, "cmdStopRequest")->click(); },
             [](const BoardStateSummary& s) {
                 QVERIFY(s.stopRequest);
                 QCOMPARE(s.stop, 3);
             }},
            {"the next step puts it out", [&] { click(control<QPushButton>(&panel, "Command2", 1)); },
             [](const BoardStateSummary& s) {
                 QVERIFY(!s.stopRequest);
                 QCOMPARE(s.stop, 4);
             }},
        };
        QList<QByteArray> states, looks;
        for (const Step& step : steps) {
            step.run();
            const BoardStateSummary expected = consoleSummary();
            QTRY_VERIFY2(mirror->screens().mirror()->summary() == expected, step.what);
            QTRY_COMPARE(raw.last.value("bus/state"), expected.encode());
            step.check(expected);
            if (QTest::currentTestFailed())
                QFAIL(step.what);
            states << raw.last.value("bus/state");
            QTRY_VERIFY(!raw.last.value("bus/board").isEmpty());
            looks << raw.last.value("bus/board");
        }
        control<QCheckBox>(&panel, "Check2")->setChecked(false);
        QVERIFY(valid(QStringLiteral("state.schema.json"), states));
        QVERIFY(valid(QStringLiteral("board.schema.json"), looks));
        QVERIFY(mirror->screens().view().mark().isEmpty());
    }

    // The schemas refuse what the decoders refuse, so the test above could fail.
    void theSchemasRefuseBadPayloads()
    {
        QJsonObject state = QJsonDocument::fromJson(consoleSummary().encode()).object();
        state.insert(QStringLiteral("fares"), QJsonArray{1, 2, 3});
        QJsonObject look =
            QJsonDocument::fromJson(BoardStateCodec::encode(BoardState::capture(m_console->board())))
                .object();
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
        QTRY_VERIFY(follower.picturesApplied() > 0 && follower.summary() == consoleSummary());
        console.reset(); // the board stays as the console left it; only the test's client publishes now
        QTRY_VERIFY(!follower.online());
        const int states = follower.statesApplied();
        const int pictures = follower.picturesApplied();
        const std::optional<BoardStateSummary> summary = follower.summary();

        const QJsonObject look =
            QJsonDocument::fromJson(BoardStateCodec::encode(BoardState::capture(m_console->board())))
                .object();
        auto lookWith = [&](const std::function<void(QJsonObject&)>& change) {
            QJsonObject o = look;
            change(o);
            return QJsonDocument(o).toJson(QJsonDocument::Compact);
        };
        auto eachCell = [](QJsonObject& o, const char* key, const QJsonValue& value) {
            QJsonArray cells = o.value(QStringLiteral("fare")).toArray();
            for (qsizetype i = 0; i < cells.size(); ++i) {
                QJsonObject c = cells[i].toObject();
                c.insert(QLatin1String(key), value);
                cells[i] = c;
            }
            o.insert(QStringLiteral("fare"), cells);
        };
        const quint32 w = Form1::boardWidth, h = Form1::boardHeight;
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
            {"bus/state", QByteArray("{\"version\":2,\"route\":7.5e54}")},
            {"bus/state", QByteArray(1 << 20, ' ')},
        };
        for (const auto& [topic, payload] : payloads)
            raw.link.publish(topic, payload, false);
        // A good picture after them shows that the mirror went through them all.
        raw.link.publish("bus/panel", BoardStateCodec::encodePicture(m_console->board().picture()), false);
        QTRY_VERIFY_WITH_TIMEOUT(follower.picturesApplied() == pictures + 1, 20000);
        QCOMPARE(follower.statesApplied(), states);
        QVERIFY(follower.summary() == summary);
        QVERIFY(sameBoards(*mirror));
        QCOMPARE(mirror->screens().view().mark(), QStringLiteral("offline"));
    }

    void anUnknownVersionIsMarked()
    {
        auto console = publisher(QStringLiteral("bus"));
        auto mirror = startMirror(QStringLiteral("bus"));
        RawClient raw(m_broker, {});
        QTRY_VERIFY(raw.link.isConnected() && console->isConnected());
        QTRY_VERIFY(mirror->screens().mirror()->online());
        QTRY_VERIFY(mirror->screens().mirror()->summary() == consoleSummary());
        // Again until it shows: the console's own republishing on connecting may still be on its way.
        auto markedAfterPublishing = [&] {
            raw.link.publish("bus/state", QByteArray("{\"version\":3,\"anything\":\"new\"}"), false);
            QTest::qWait(50);
            return mirror->screens().view().mark() == QStringLiteral("unknown version 3");
        };
        QTRY_VERIFY(markedAfterPublishing());
        // The console's next state is of the known version again.
        QCheckBox* lateNight = control<QCheckBox>(&m_console->panel(), "Check2");
        lateNight->setChecked(!lateNight->isChecked());
        QTRY_VERIFY(mirror->screens().view().mark().isEmpty());
        lateNight->setChecked(!lateNight->isChecked());
    }

    // Whatever someone retained on the console's topics is replaced as soon as the console connects.
    void aForgedRetainedStateIsReplacedOnConnect()
    {
        RawClient raw(m_broker, {"depot/state", "depot/board"});
        QTRY_VERIFY(raw.link.isConnected());
        BoardStateSummary forged = consoleSummary();
        forged.name = QStringLiteral("偽の停留所");
        raw.link.publish("depot/state", forged.encode(), true);
        raw.link.publish("depot/board", QByteArray("{\"version\":2}"), true);
        QTRY_COMPARE(raw.last.value("depot/state"), forged.encode());

        auto console = publisher(QStringLiteral("depot"));
        QTRY_VERIFY(console->isConnected());
        QTRY_COMPARE(raw.last.value("depot/state"), consoleSummary().encode());
        QTRY_VERIFY(BoardStateCodec::decode(raw.last.value("depot/board")));
        auto late = startMirror(QStringLiteral("depot"));
        QTRY_VERIFY(late->screens().mirror()->summary() == consoleSummary());
        QVERIFY(sameBoards(*late));
    }
};

QTEST_MAIN(TestMirrorProtocol)
#include "tst_mirrorprotocol.moc"
