#include "brokerfixture.h"
#include "desktopsession.h"
#include "routefixture.h"

#include "core/timetable.h"
#include "platform/encoding.h"
#include "protocol/mirroraddress.h"
#include "protocol/mqttlink.h"
#include "settings/record/settingscodec.h"
#include "settings/record/settingsrecord.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// The timetable run of the real program under a window manager (openbox on Xvfb), as users run it:
// a synchronous chime before each announcement and speech on, followed through NAME/state.
namespace {

const QString kConsole = QStringLiteral("集中操作盤");
constexpr int kRows = 77;
constexpr int kTrips = 14;
constexpr int kGap = 30;                      // seconds between departures
constexpr int kFirst = 7 * 3600;              // the first trip's first departure
constexpr int kTripGap = 3600;                // between the trips' first departures
constexpr int kFifth = kFirst + 4 * kTripGap; // 11:00

// Every trip calls at every row, kGap apart.
QByteArray timetable()
{
    QByteArray csv = "nubara-timetable,2\r\n";
    for (int k = 0; k < kTrips; ++k) {
        csv += "trip,T" + QByteArray::number(k + 1) + ",DAILY,1111111,,\r\n";
        for (int row = 1; row <= kRows; ++row) {
            const QByteArray time =
                TimetableFile::formatTime(kFirst + k * kTripGap + (row - 1) * kGap).toLatin1();
            csv += QByteArray::number(row) + ',' + time + ',' + time + ',' + QByteArray::number(row) + ",S" +
                   QByteArray::number(row) + "\r\n";
        }
    }
    return csv;
}

// One announcement marked as a step for each stop after the first.
QByteArray announcements()
{
    QString text;
    for (int row = 2; row <= kRows; ++row)
        text += QStringLiteral("次は停留所%1です,1,1\r\n").arg(row);
    return Cp932::encode(text);
}

struct Copy
{
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QString exe() const { return path(QStringLiteral("482")); }
};

// A copy of the program with the route, its announcements and the sample sounds; with settings, the
// samples' settings with the chime before every announcement, synchronous.
bool prepare(Copy& copy, bool settings)
{
    if (!copy.dir.isValid() || !QFile::copy(QStringLiteral(NUBARA_APP_PATH), copy.exe()))
        return false;
    for (const char* sound : {"chime.wav", "step.wav", "click.wav", "jingle.mid"})
        if (!QFile::copy(QStringLiteral(NUBARA_SAMPLE_RUN "/") + QLatin1String(sound),
                         copy.path(QLatin1String(sound))))
            return false;
    if (!writeBytes(copy.path(QStringLiteral("31.hy3")), RouteFile::write(makeStops(kRows, distanceFare))) ||
        !writeBytes(copy.path(QStringLiteral("31dia.csv")), timetable()) ||
        !writeBytes(copy.path(QStringLiteral("31tp.csv")), announcements()))
        return false;
    if (!settings)
        return true;
    QProcess tool;
    tool.start(QStringLiteral(NUBARA_SAMPLESETTINGS),
               {QStringLiteral("--folder"), copy.dir.path(), copy.path(QStringLiteral("482.in4"))});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return false;
    QFile file(copy.path(QStringLiteral("482.in4")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    SettingsRecord record;
    if (decodeSettings(file.readAll(), record) != 77)
        return false;
    file.close();
    record.preSoundAlways = 1;
    record.preSoundByFlag = 0;
    record.preSoundSync = 1;
    record.preSoundAsync = 0;
    return writeBytes(copy.path(QStringLiteral("482.in4")), encodeSettings(record));
}

// A WAV file of silence, seconds long.
QByteArray silence(int seconds)
{
    constexpr int rate = 8000;
    const QByteArray samples(qsizetype(rate) * 2 * seconds, '\0');
    QByteArray wav;
    auto u32 = [&wav](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&wav](quint16 v) {
        wav += char(v & 0xFF);
        wav += char(v >> 8);
    };
    wav += "RIFF";
    u32(quint32(36 + samples.size()));
    wav += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(quint32(samples.size()));
    return wav + samples;
}

struct Seen
{
    int stop = 0;
    int clock = -1; // the run's clock, seconds
    bool running = false;
    QString trip;
};

} // namespace

class TestRunDesktop : public QObject
{
    Q_OBJECT

    BrokerFixture m_broker;
    std::unique_ptr<DesktopSession> m_desk;

    std::unique_ptr<QProcess> start(const Copy& copy, const QStringList& args)
    {
        auto app = std::make_unique<QProcess>();
        QProcessEnvironment env = m_desk->environment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), copy.path(QStringLiteral("config")));
        app->setProcessEnvironment(env);
        app->setWorkingDirectory(copy.dir.path());
        app->setProcessChannelMode(QProcess::MergedChannels);
        app->start(copy.exe(), args);
        return app;
    }
    static void end(QProcess& app)
    {
        app.terminate();
        if (!app.waitForFinished(10000)) {
            app.kill();
            app.waitForFinished(5000);
        }
    }

  private Q_SLOTS:
    void initTestCase()
    {
        const QString missing = DesktopSession::missingTool();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing + QStringLiteral(" is missing")));
        m_desk = std::make_unique<DesktopSession>(QSize(1280, 1024));
        QString error;
        QVERIFY2(m_desk->start(&error), qPrintable(error));
        QVERIFY2(m_broker.start(), qPrintable(m_broker.error()));
    }

    // With no settings file the console opens at the screen's bottom right; the run's strip grows it,
    // and it moves up so that all of it stays on the screen.
    void theStripLiesOnTheScreen()
    {
        Copy copy;
        QVERIFY(prepare(copy, false));
        auto app = start(copy, {QStringLiteral("--run"), QStringLiteral("31")});
        const auto console = m_desk->waitForWindow(kConsole, 20000);
        QVERIFY(console);
        // The console's client area with the strip: 173 and 58 pixels.
        std::optional<DesktopSession::Window> grown = console;
        const QDeadlineTimer deadline(20000);
        while (grown && grown->outer.height() < 231 && !deadline.hasExpired())
            grown = m_desk->settled(console->id);
        QVERIFY(grown && grown->outer.height() >= 231);
        QVERIFY2(QRect(0, 0, 1280, 1024).contains(grown->outer), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                                .arg(grown->outer.x())
                                                                                .arg(grown->outer.y())
                                                                                .arg(grown->outer.width())
                                                                                .arg(grown->outer.height())));
        QCOMPARE(grown->outer.bottom(), 1023);
        end(*app);
    }

    // The 5th of 14 trips, picked by --trip, over all 77 stops at each speed: the row shown keeps
    // within one row of the timetable's, whatever the synchronous chime and the speech take.
    void theRowsKeepToTheTimetable_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("rows"); // followed to this row
        QTest::newRow("x60") << 60 << kRows;
        QTest::newRow("x10") << 10 << 8;
        QTest::newRow("x1") << 1 << 2;
    }
    void theRowsKeepToTheTimetable()
    {
        QFETCH(int, speed);
        QFETCH(int, rows);
        Copy copy;
        QVERIFY(prepare(copy, true));
        const QString name = QStringLiteral("run%1").arg(speed);
        MqttLink reader;
        reader.setSubscriptions({(name + QStringLiteral("/state")).toUtf8()});
        QList<Seen> seen;
        connect(&reader, &MqttLink::messageReceived, this, [&](const QByteArray&, const QByteArray& payload) {
            const QJsonObject state = QJsonDocument::fromJson(payload).object();
            const QJsonObject run = state.value(QStringLiteral("run")).toObject();
            const std::optional<int> clock =
                TimetableFile::parseTime(run.value(QStringLiteral("clock")).toString());
            if (state.value(QStringLiteral("stop")).toInt() <= 0 || !clock)
                return;
            seen << Seen{state.value(QStringLiteral("stop")).toInt(), *clock,
                         run.value(QStringLiteral("running")).toBool(),
                         run.value(QStringLiteral("trip")).toString()};
        });
        reader.open(*MirrorAddress::parse(m_broker.url(name)));
        QTRY_VERIFY(reader.isConnected());

        auto app = start(copy, {QStringLiteral("--run"), QStringLiteral("31"), QStringLiteral("--speed"),
                                QString::number(speed), QStringLiteral("--trip"), QStringLiteral("11:00"),
                                QStringLiteral("--publish"), m_broker.url(name)});
        QVERIFY(app->waitForStarted(5000));
        const int wallMs = (rows - 1) * kGap * 1000 / speed;
        QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty() && seen.last().stop >= rows, wallMs + 60000);
        const QString output = QString::fromLocal8Bit(app->readAll());
        end(*app);

        QString log;
        for (const Seen& s : std::as_const(seen))
            log += QStringLiteral("%1@%2%3 ")
                       .arg(s.stop)
                       .arg(TimetableFile::formatTime(s.clock))
                       .arg(s.running ? QString() : QStringLiteral("(p)"));
        int last = 0;
        for (const Seen& s : std::as_const(seen)) {
            if (!s.running)
                continue; // the reset before the run picks its trip
            QCOMPARE(s.trip, QStringLiteral("11:00"));
            // The row the timetable shows at the clock: the row after the last one departed.
            const int expected = s.clock < kFifth ? 1 : std::min((s.clock - kFifth) / kGap + 2, kRows);
            QVERIFY2(std::abs(s.stop - expected) <= 1,
                     qPrintable(QStringLiteral("row %1 at %2, the timetable's %3\n%4\n%5")
                                    .arg(s.stop)
                                    .arg(TimetableFile::formatTime(s.clock))
                                    .arg(expected)
                                    .arg(log, output)));
            QVERIFY(s.stop >= last);
            last = s.stop;
        }
        QVERIFY(last >= rows - 1);
    }

    // Display clear mid-run by its key or its click: the board stays cleared at the stop it showed,
    // whether 運行 is then pressed by its key or clicked, while the departures fall due.
    void displayClearMidRunKeepsTheBoardCleared_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click") << false;
        QTest::newRow("key") << true;
    }
    void displayClearMidRunKeepsTheBoardCleared()
    {
        QFETCH(bool, byKey);
        Copy copy;
        QVERIFY(prepare(copy, true));
        const QString name = QStringLiteral("clear%1").arg(int(byKey));
        MqttLink reader;
        reader.setSubscriptions({(name + QStringLiteral("/state")).toUtf8()});
        QJsonObject state;
        connect(&reader, &MqttLink::messageReceived, this, [&](const QByteArray&, const QByteArray& payload) {
            state = QJsonDocument::fromJson(payload).object();
        });
        reader.open(*MirrorAddress::parse(m_broker.url(name)));
        QTRY_VERIFY(reader.isConnected());
        auto app = start(copy, {QStringLiteral("--run"), QStringLiteral("31"), QStringLiteral("--speed"),
                                QStringLiteral("60"), QStringLiteral("--publish"), m_broker.url(name)});
        const auto console = m_desk->waitForWindow(kConsole, 20000);
        QVERIFY(console);
        QTRY_VERIFY_WITH_TIMEOUT(state.value(QStringLiteral("stop")).toInt() >= 3, 30000);

        const QPoint displayClear(184, 17); // Check1, inside the client area
        const QPoint run(24, 173 + 16);     // 運行 on the strip under the console
        if (byKey)
            QVERIFY(m_desk->key(console->id, QStringLiteral("Delete")));
        else
            QVERIFY(m_desk->click(console->id, displayClear));
        QTRY_VERIFY_WITH_TIMEOUT(state.value(QStringLiteral("cleared")).toBool(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            !state.value(QStringLiteral("run")).toObject().value(QStringLiteral("running")).toBool(), 10000);
        const int stop = state.value(QStringLiteral("stop")).toInt();
        QVERIFY(m_desk->key(console->id, QStringLiteral("r")));
        QVERIFY(m_desk->click(console->id, run));
        // Six departures' worth at x60; the state comes each second with the clock.
        QTest::qWait(3000);
        const QJsonObject after = state;
        // Display clear off: the same click on 運行 goes on with the run.
        QVERIFY(m_desk->key(console->id, QStringLiteral("Delete")));
        QTRY_VERIFY_WITH_TIMEOUT(!state.value(QStringLiteral("cleared")).toBool(), 10000);
        QVERIFY(m_desk->click(console->id, run));
        QTRY_VERIFY_WITH_TIMEOUT(
            state.value(QStringLiteral("run")).toObject().value(QStringLiteral("running")).toBool(), 10000);
        end(*app);
        QVERIFY(after.value(QStringLiteral("cleared")).toBool());
        QCOMPARE(after.value(QStringLiteral("stop")).toInt(), stop);
        QVERIFY(!after.value(QStringLiteral("run")).toObject().value(QStringLiteral("running")).toBool());
    }

    // 降車 pressed while the synchronous chime of the run's departure holds the console, by its key
    // or its click, lights at once with the stop shown, and stays lit for the stop the departure's
    // announcement brings up. The console's other input waits for the chime: the late-night switch
    // clicked then changes only after the step, and データ送り pressed at last steps and puts it out.
    void aStopRequestDuringTheChimeLightsAtOnce_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("key B") << true;
        QTest::newRow("click") << false;
    }
    void aStopRequestDuringTheChimeLightsAtOnce()
    {
        QFETCH(bool, byKey);
        Copy copy;
        QVERIFY(prepare(copy, true));
        // Long enough that the presses reach the program while it plays; at x1 the next departure is
        // 30 s away, so the run lets it play out.
        QVERIFY(writeBytes(copy.path(QStringLiteral("chime.wav")), silence(8)));
        const QString name = QStringLiteral("request%1").arg(int(byKey));
        MqttLink reader;
        reader.setSubscriptions({(name + QStringLiteral("/state")).toUtf8()});
        struct Shown
        {
            int stop = 0;
            bool lit = false;
            bool lateNight = false;
            int clock = -1;
        };
        QList<Shown> seen;
        connect(&reader, &MqttLink::messageReceived, this, [&](const QByteArray&, const QByteArray& payload) {
            const QJsonObject state = QJsonDocument::fromJson(payload).object();
            const QJsonObject run = state.value(QStringLiteral("run")).toObject();
            seen << Shown{
                state.value(QStringLiteral("stop")).toInt(),
                state.value(QStringLiteral("stopRequest")).toBool(),
                state.value(QStringLiteral("lateNight")).toBool(),
                TimetableFile::parseTime(run.value(QStringLiteral("clock")).toString()).value_or(-1)};
        });
        reader.open(*MirrorAddress::parse(m_broker.url(name)));
        QTRY_VERIFY(reader.isConnected());
        auto app = start(copy, {QStringLiteral("--run"), QStringLiteral("31"), QStringLiteral("--speed"),
                                QStringLiteral("1"), QStringLiteral("--trip"), QStringLiteral("07:00"),
                                QStringLiteral("--publish"), m_broker.url(name)});
        const auto console = m_desk->waitForWindow(kConsole, 20000);
        QVERIFY(console);
        // The first departure is due and row 1 still shows: its chime plays.
        QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty() && seen.last().stop == 1 && seen.last().clock >= kFirst,
                                 60000);
        const qsizetype before = seen.size() - 1;

        const QPoint stopRequest(283, 173 + 16); // 降車 on the strip under the console
        const QPoint lateNight(250, 136);        // Check2
        if (byKey)
            QVERIFY(m_desk->key(console->id, QStringLiteral("b")));
        else
            QVERIFY(m_desk->click(console->id, stopRequest));
        QVERIFY(m_desk->click(console->id, lateNight));
        // The departure's step and then the late-night switch; NAME/state keeps the last of a quick
        // run of changes, so the one that settles counts.
        QTRY_VERIFY_WITH_TIMEOUT(seen.last().stop == 2 && seen.last().lateNight, 60000);
        const Shown announced = seen.last();
        QVERIFY(m_desk->key(console->id, QStringLiteral("plus")));
        QTRY_VERIFY_WITH_TIMEOUT(seen.last().stop == 3, 30000);
        const QString output = QString::fromLocal8Bit(app->readAll());
        end(*app);

        QString log;
        for (qsizetype i = before; i < seen.size(); ++i)
            log += QStringLiteral("%1%2%3 ")
                       .arg(seen[i].stop)
                       .arg(seen[i].lit ? QStringLiteral("*") : QString())
                       .arg(seen[i].lateNight ? QStringLiteral("n") : QString());
        const QByteArray why = (log + QLatin1Char('\n') + output).toLocal8Bit();
        const QList<Shown> after = seen.mid(before);
        const auto firstLit = std::find_if(after.begin(), after.end(), [](const Shown& s) { return s.lit; });
        QVERIFY2(firstLit != after.end(), why.constData());
        QVERIFY2(firstLit->stop == 1 && !firstLit->lateNight, why.constData());
        const auto firstLate =
            std::find_if(after.begin(), after.end(), [](const Shown& s) { return s.lateNight; });
        QVERIFY2(firstLate->stop >= 2, why.constData());
        QVERIFY2(announced.lit, why.constData());
        QVERIFY2(!seen.last().lit, why.constData());
    }
};

QTEST_GUILESS_MAIN(TestRunDesktop)
#include "tst_rundesktop.moc"
