#include "clockhost.h"
#include "fakeprogrampolicy.h"
#include "feedhttpfixture.h"
#include "findcontrol.h"
#include "programfixture.h"
#include "realtimetesting.h"
#include "routefixture.h"

#include "app/commandline.h"
#include "app/program.h"

#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "core/routefile.h"
#include "panel/frmctl.h"
#include "panel/runpanel.h"
#include "realtime/feedcodec.h"
#include "settings/frmoption.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int Stops = 6;

// Route 12: six stops; ticket 1's fare is 150 at the first stop and 30 more at each after it.
std::vector<StopRecord> route12Stops()
{
    std::vector<StopRecord> stops(Stops);
    for (int k = 1; k <= Stops; ++k) {
        StopRecord& stop = stops[size_t(k - 1)];
        stop.Chimei = u"停留所%1"_s.arg(k);
        stop.SeiriNum = int16_t(k);
        for (int i = 1; i <= StopRecord::FareCount; ++i)
            stop.Fare(i) = i <= k ? int16_t(150 + 30 * (k - i)) : int16_t(-1);
    }
    return stops;
}

int fareOfRow(int row)
{
    return 150 + 30 * (row - 1);
}

// Trip 12_0800 calls at every row with stop_sequence 10, 20, ... and stop ids S1..S6; trip 12_0830 only
// at rows 3..6 with sequences 1..4.
QByteArray route12Timetable()
{
    QByteArray csv = "nubara-timetable,2\ntrip,12_0800,weekday,1111111,,\n";
    for (int row = 1; row <= Stops; ++row)
        csv += QStringLiteral("%1,08:%2:00,08:%2:00,%3,S%1\n")
                   .arg(row)
                   .arg((row - 1) * 3, 2, 10, QLatin1Char('0'))
                   .arg(row * 10)
                   .toUtf8();
    csv += "trip,12_0830,weekday,1111111,,\n";
    for (int row = 3; row <= Stops; ++row)
        csv += QStringLiteral("%1,08:%2:00,08:%2:00,%3,S%1\n")
                   .arg(row)
                   .arg(30 + row, 2, 10, QLatin1Char('0'))
                   .arg(row - 2)
                   .toUtf8();
    return csv;
}

QByteArray vehicleFeed(const QString& trip, std::optional<quint32> sequence, const QString& stopId = {})
{
    RealtimeFeed feed;
    feed.timestamp = quint64(QDateTime::currentSecsSinceEpoch());
    feed.vehicles.push_back(vehicleAt(trip, u"route-A"_s, u"bus-7"_s, sequence, stopId));
    return FeedCodec::encode(feed);
}

// A feed of trip updates alone: the trip's stop times from stop_sequence `from` on, a minute apart from
// now, the first of them already past.
QByteArray tripUpdatesFeed(const QString& trip, quint32 from)
{
    RealtimeFeed feed;
    feed.timestamp = quint64(QDateTime::currentSecsSinceEpoch());
    TripReport update;
    update.trip.tripId = trip;
    for (quint32 k = 0; k < 3; ++k) {
        StopTimeReport stop;
        stop.stopSequence = from + 10 * k;
        stop.departureTime = qint64(feed.timestamp) + 60 * (qint64(k) - 1);
        update.stops.push_back(stop);
    }
    feed.trips.push_back(update);
    return FeedCodec::encode(feed);
}

QByteArray bodyOf(const QByteArray& answer)
{
    const qsizetype end = answer.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : answer.mid(end + 4);
}

QByteArray get(quint16 port, const QByteArray& path)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000))
        return {};
    socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    const bool closed = QTest::qWaitFor(
        [&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        20000);
    return closed ? bodyOf(answer + socket.readAll()) : QByteArray();
}

} // namespace

// The console following a bus of a GTFS-Realtime feed served from 127.0.0.1, and serving its own.
class TestProgramLive : public QObject
{
    Q_OBJECT

    FakeProgramPolicy m_policy{true};
    QTemporaryDir m_dir;
    ClockHost m_host{QDateTime(QDate(2027, 1, 5), QTime(7, 59, 0))};

    std::unique_ptr<Program> makeProgram()
    {
        auto program = startProgram(m_dir, m_host, m_policy);
        program->arrangeScreens(StartOptions{});
        return program;
    }

    static FollowConfig followConfig(const QUrl& url, const QString& trip = u"12_0800"_s)
    {
        FollowConfig config;
        config.source.url = url;
        config.source.maxBytes = 4096;
        config.source.timeoutMs = 2000;
        config.target = {u"12"_s, trip};
        config.pollSeconds = 1;
        return config;
    }

    // The next poll is answered with answer; true once it was taken and its effect has had its turn.
    static bool serveNext(FeedHttpFixture& server, const FeedHttpFixture::Answer& answer)
    {
        server.answer(u"/vp"_s, answer);
        const qsizetype before = server.requests().size();
        if (!QTest::qWaitFor([&] { return server.requests().size() > before; }, 20000))
            return false;
        // The follower's thread decodes and places; its signals arrive here queued.
        QTest::qWait(0);
        return true;
    }

    static QString liveMark(Program& program) { return program.panel().runPanel()->liveMark(); }

    // NUBARA_SHOTS=<folder> keeps pictures of the console there.
    static void keepShot(Program& program, const QString& name)
    {
        const QString folder = qEnvironmentVariable("NUBARA_SHOTS");
        if (!folder.isEmpty())
            program.panel().grab().save(folder + u"/"_s + name + u".png"_s);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        installJapaneseFaceSubstitutes();
        QVERIFY(writeBytes(m_dir.filePath(u"12.hy3"_s), RouteFile::write(route12Stops())));
        QVERIFY(writeBytes(m_dir.filePath(u"12dia.csv"_s), route12Timetable()));
        QVERIFY(writeBytes(m_dir.filePath(u"7.hy3"_s), RouteFile::write(route12Stops())));
    }

    // Good feeds move the board row by row, by stop_sequence and by stop_id, forward and back; bad
    // ones leave it on its row and change only the live mark.
    void followsTheFeedRowByRow()
    {
        FeedHttpFixture server;
        QVERIFY(server.start());
        server.answer(u"/vp"_s, {200, vehicleFeed(u"12_0800"_s, 20)});
        auto program = makeProgram();
        QString error;
        QVERIFY2(program->startFollowing(followConfig(server.url(u"/vp"_s)), &error), qPrintable(error));
        Form1& board = program->board();
        const auto row = [&] { return program->data().CurrentStop + 1; };
        const auto boardAt = [&](int expected) {
            return QTest::qWaitFor([&] { return row() == expected; }, 20000) &&
                   board.Degit(1)->Value().toInt() == fareOfRow(expected);
        };
        QVERIFY(boardAt(2));
        QVERIFY(QTest::qWaitFor([&] { return liveMark(*program) == u"live"_s; }, 20000));

        struct Poll
        {
            FeedHttpFixture::Answer answer;
            int row;
            QString mark;
        };
        // Each poll's mark differs from the one before, so that its change shows the poll was read.
        const QString notAFeed = u"live: offline: GTFS-Realtime のフィードではありません。"_s;
        const QList<Poll> polls{
            {{200, vehicleFeed(u"12_0800"_s, 30)}, 3, u"live"_s},
            {{200, "<html>not a feed</html>"}, 3, notAFeed},
            {{503, "busy"}, 3, u"live: offline: HTTP 503 Refused"_s},
            {{200, vehicleFeed(u"12_0800"_s, 40).left(12)}, 3, notAFeed},
            {{200, QByteArray(5000, 'x')}, 3, u"live: offline: フィードが 4096 バイトを超えています。"_s},
            {{200, vehicleFeed(u"30_0805"_s, 50)},
             3,
             u"live: no vehicle: 便 12_0800 の車両がフィードにありません。"_s},
            {{200, vehicleFeed(u"12_0800"_s, std::nullopt, u"S6"_s)}, 6, u"live"_s},
            {{200, vehicleFeed(u"12_0800"_s, 999, u"X1"_s)},
             6,
             u"live: off route: 便 12_0800 の停留所が系統の行にありません。"_s},
            // Trip updates alone: the first stop not yet departed, stop_sequence 50.
            {{200, tripUpdatesFeed(u"12_0800"_s, 40)}, 5, u"live"_s},
            {{200, vehicleFeed(u"12_0800"_s, 40)}, 4, u"live"_s},
        };
        for (const Poll& poll : polls) {
            QVERIFY(serveNext(server, poll.answer));
            QVERIFY2(QTest::qWaitFor([&] { return liveMark(*program) == poll.mark; }, 20000),
                     qPrintable(liveMark(*program) + u" for "_s + poll.mark));
            QVERIFY2(boardAt(poll.row), qPrintable(u"row %1, not %2"_s.arg(row()).arg(poll.row)));
            if (poll.answer.status == 503)
                keepShot(*program, u"console-live-offline"_s);
        }
        keepShot(*program, u"console-live"_s);
        // While following, the run's own 運行 cannot be started: the feed moves the board.
        QVERIFY(!control<QPushButton>(&program->panel(), "cmdRun")->isEnabled());
    }

    // Display clear pauses following; the board catches up when it is turned off.
    void displayClearPauses()
    {
        FeedHttpFixture server;
        QVERIFY(server.start());
        server.answer(u"/vp"_s, {200, vehicleFeed(u"12_0800"_s, 20)});
        auto program = makeProgram();
        QString error;
        QVERIFY2(program->startFollowing(followConfig(server.url(u"/vp"_s)), &error), qPrintable(error));
        QVERIFY(QTest::qWaitFor([&] { return program->data().CurrentStop == 1; }, 20000));
        QPushButton* clear = control<QPushButton>(&program->panel(), "Check1");
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(program->panel().displayClearOn());
        QCOMPARE(liveMark(*program), u"live: paused"_s);
        QVERIFY(serveNext(server, {200, vehicleFeed(u"12_0800"_s, 50)}));
        QVERIFY(serveNext(server, {200, vehicleFeed(u"12_0800"_s, 50)}));
        QCOMPARE(program->data().CurrentStop, int16_t(1));
        QCOMPARE(program->board().Degit(1)->Value().toString(), QString());
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return program->data().CurrentStop == 4; }, 20000));
        QCOMPARE(program->board().Degit(1)->Value().toInt(), fareOfRow(5));
        QCOMPARE(liveMark(*program), u"live"_s);
    }

    // The short trip places the bus by its own stop_sequence; by route, the trip the feed names is
    // taken.
    void followsAnyTripOfTheRoute()
    {
        FeedHttpFixture server;
        QVERIFY(server.start());
        server.answer(u"/vp"_s, {200, vehicleFeed(u"12_0830"_s, 2)});
        auto program = makeProgram();
        QString error;
        QVERIFY2(program->startFollowing(followConfig(server.url(u"/vp"_s), {}), &error), qPrintable(error));
        QVERIFY(QTest::qWaitFor([&] { return program->data().CurrentStop == 3; }, 20000));
        const BusSnapshot bus = program->live().busNow();
        QCOMPARE(bus.trip.tripId, u"12_0830"_s);
        QCOMPARE(bus.stopSequence, std::optional<quint32>(2));
        QCOMPARE(bus.stopId, u"S4"_s);
    }

    void refusedWithoutGtfsStops()
    {
        auto program = makeProgram();
        QString error;
        FollowConfig config = followConfig(QUrl(u"http://127.0.0.1:1/vp"_s));
        config.target.routeId = u"7"_s; // a route without a timetable
        QVERIFY(!program->startFollowing(config, &error));
        QVERIFY2(error.contains(u"stop_sequence"_s), qPrintable(error));
        QCOMPARE(liveMark(*program), QString());
    }

    // A timetable run served with --gtfs-rt, read back by protoc: the trip and the stop the board shows.
    void servedRunReadByProtoc()
    {
        auto program = makeProgram();
        QString error;
        const quint16 port = program->live().serve(QHostAddress::LocalHost, 0, {}, &error);
        QVERIFY2(port != 0, qPrintable(error));
        // Before a reset: a header and no vehicle.
        const QString empty = decodedByProtoc(get(port, "/vehicle-positions"));
        QVERIFY(empty.contains(u"gtfs_realtime_version: \"2.0\""_s));
        QVERIFY(!empty.contains(u"entity"_s));

        QVERIFY(program->startRun(u"12"_s, 60, u"08:00"_s));
        m_host.clock = m_host.clock.addMSecs(334); // 20 s of the trip at x60: 08:00:00
        QVERIFY(QTest::qWaitFor(
            [&] {
                program->runControl().run().update();
                return program->data().CurrentStop == 1;
            },
            20000));
        const QString positions = decodedByProtoc(get(port, "/vehicle-positions"));
        for (const QString& line :
             {u"trip_id: \"12_0800\""_s, u"route_id: \"12\""_s, u"current_stop_sequence: 20"_s,
              u"stop_id: \"S2\""_s, u"current_status: IN_TRANSIT_TO"_s, u"id: \"482\""_s})
            QVERIFY2(positions.contains(line), qPrintable(line + u" in "_s + positions));
        const QString trips = decodedByProtoc(get(port, "/trip-updates"));
        for (const QString& line : {u"trip_id: \"12_0800\""_s, u"stop_sequence: 20"_s, u"delay: 0"_s})
            QVERIFY2(trips.contains(line), qPrintable(line + u" in "_s + trips));

        // Stepped by hand, the bus is still served: its stop moves with the board.
        QTest::keyClick(&program->panel(), Qt::Key_Plus);
        QVERIFY(QTest::qWaitFor([&] { return program->data().CurrentStop == 2; }, 20000));
        QVERIFY(decodedByProtoc(get(port, "/vehicle-positions")).contains(u"stop_id: \"S3\""_s));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestProgramLive test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programlive.moc"
