/*
 * Checks RealtimeServer from the outside, with raw sockets, the project's own poller and an
 * independent decoder, and checks the BusSnapshot and BusTimes calculations directly. A FixedBus
 * stands behind the server and is read when a request comes, so a test may set it after listen().
 * Server and client sockets share one thread: waits have to run the event loop, or the server
 * would not get to answer. listen() returns the port, or 0 with the reason in its last argument.
 */
#include "feedhttpfixture.h"
#include "realtimetesting.h"

#include "realtime/feedcodec.h"
#include "realtime/feedpoller.h"
#include "realtime/realtimeserver.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

BusSnapshot busAtRow4()
{
    BusSnapshot bus;
    bus.onRoute = true;
    bus.routeId = u"12"_s;
    bus.trip.tripId = u"12_0800"_s;
    bus.trip.startDate = u"20270105"_s;
    bus.vehicleId = u"nubara-1"_s;
    bus.stopSequence = 4;
    bus.stopId = u"S4"_s;
    bus.status = VehicleStopStatus::InTransitTo;
    // Ten seconds before the clock of 1767571200 used in the tests, so that a mix-up of the
    // vehicle's time and the feed's time would show.
    bus.timestamp = 1767571190;
    bus.delay = 90;
    return bus;
}

// Must be declared before the server in each test: the server keeps referring to it, and locals
// are destroyed in reverse order.
struct FixedBus : BusSource
{
    BusSnapshot bus;
    BusSnapshot busNow() const override { return bus; }
};

// The whole answer of one raw request: head and body, after the server closed.
QByteArray ask(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // Blocking is fine for this step, as the system completes the connection for a listening port
    // before the server's code accepts it.
    if (!socket.waitForConnected(10000))
        return "no connection";
    socket.write(request);
    QByteArray answer;
    // The end of the answer is told by the server closing, not by Content-Length, so a connection
    // left open shows up as an error after 20 s.
    const bool closed = QTest::qWaitFor(
        [&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        20000);
    // Bytes may still be buffered after the close, hence the last readAll(). The "still open"
    // prefix makes the callers' check for "HTTP/1.1" fail and shows what had arrived.
    return closed ? QByteArray(answer + socket.readAll()) : QByteArray("still open: " + answer);
}

QByteArray bodyOf(const QByteArray& answer)
{
    // The head ends at the first empty line; the 4 skips its two CRLF pairs. Without one the body
    // is empty, which then fails to be the feed a test expects.
    const qsizetype end = answer.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : answer.mid(end + 4);
}

} // namespace

class RealtimeServerTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void servesTheBus();
    void independentDecoderNamesTripAndStop();
    void beforeTheFirstReset();
    void handStepWithoutTrip();
    void delayAndStatus_data();
    void delayAndStatus();
    void badRequests_data();
    void badRequests();
    void plainOnlyOnLoopback();
    void tlsServedToOurPoller();
    void idleConnectionsClosed();
};

void RealtimeServerTest::servesTheBus()
{
    FixedBus bus;
    RealtimeServer server(bus, [] { return qint64(1767571200); });
    QString error;
    // Port 0 lets the system pick a free one, so test runs do not collide. The empty braces mean
    // no certificate and key, which is accepted on loopback.
    const quint16 port = server.listen(QHostAddress::LocalHost, 0, {}, &error);
    QVERIFY2(port != 0, qPrintable(error));
    bus.bus = busAtRow4();

    const QByteArray positions = ask(port, "GET /vehicle-positions HTTP/1.1\r\nHost: x\r\n\r\n");
    QVERIFY2(positions.startsWith("HTTP/1.1 200 OK\r\n"), positions.left(80));
    QVERIFY(positions.contains("\r\nContent-Type: application/x-protobuf\r\n"));
    const std::optional<RealtimeFeed> vehicles = FeedCodec::decode(bodyOf(positions));
    QVERIFY(vehicles);
    // The feed's time is the server's clock at the request, while the vehicle's time below is the
    // one stored in the snapshot.
    QCOMPARE(vehicles->timestamp, 1767571200u);
    QCOMPARE(vehicles->vehicles.size(), size_t(1));
    const VehicleReport& vehicle = vehicles->vehicles[0];
    QCOMPARE(vehicle.trip.tripId, u"12_0800"_s);
    QCOMPARE(vehicle.trip.routeId, u"12"_s);
    QCOMPARE(vehicle.trip.startDate, u"20270105"_s);
    QCOMPARE(vehicle.stopSequence, std::optional<quint32>(4));
    QCOMPARE(vehicle.stopId, u"S4"_s);
    QCOMPARE(vehicle.status, VehicleStopStatus::InTransitTo);
    QCOMPARE(vehicle.timestamp, 1767571190u);
    QCOMPARE(vehicle.vehicleId, u"nubara-1"_s);

    // A query string is no other path.
    const std::optional<RealtimeFeed> trips =
        FeedCodec::decode(bodyOf(ask(port, "GET /trip-updates?x=1 HTTP/1.0\r\n\r\n")));
    QVERIFY(trips);
    QCOMPARE(trips->trips.size(), size_t(1));
    QCOMPARE(trips->trips[0].delay, std::optional<qint32>(90));
    // One stop is listed, the one the bus is at or heading for, and it repeats the trip's delay of
    // 90 s as its arrival delay.
    QCOMPARE(trips->trips[0].stops.size(), size_t(1));
    QCOMPARE(trips->trips[0].stops[0].stopSequence, std::optional<quint32>(4));
    QCOMPARE(trips->trips[0].stops[0].arrivalDelay, std::optional<qint32>(90));

    // HEAD gets the same status line as GET, but nothing after the empty line.
    const QByteArray head = ask(port, "HEAD /vehicle-positions HTTP/1.1\r\n\r\n");
    QVERIFY(head.startsWith("HTTP/1.1 200 OK\r\n"));
    QVERIFY(bodyOf(head).isEmpty());
}

void RealtimeServerTest::independentDecoderNamesTripAndStop()
{
    FixedBus bus;
    RealtimeServer server(bus, [] { return qint64(1767571200); });
    QString error;
    const quint16 port = server.listen(QHostAddress::LocalHost, 0, {}, &error);
    QVERIFY(port != 0);
    bus.bus = busAtRow4();
    // The tests above read with the same FeedCodec that wrote the bytes, so a wrong field number
    // used on both sides would go unnoticed; protoc does not share such a mistake.
    const QString positions = decodedByProtoc(bodyOf(ask(port, "GET /vehicle-positions HTTP/1.1\r\n\r\n")));
    for (const char* line : {"trip_id: \"12_0800\"", "route_id: \"12\"", "current_stop_sequence: 4",
                             "stop_id: \"S4\"", "current_status: IN_TRANSIT_TO", "id: \"nubara-1\""})
        QVERIFY2(positions.contains(QLatin1String(line)), line);
    const QString trips = decodedByProtoc(bodyOf(ask(port, "GET /trip-updates HTTP/1.1\r\n\r\n")));
    for (const char* line : {"trip_id: \"12_0800\"", "stop_sequence: 4", "delay: 90"})
        QVERIFY2(trips.contains(QLatin1String(line)), line);
}

void RealtimeServerTest::beforeTheFirstReset()
{
    // A default snapshot is not on the route. The feed still carries its time but has no vehicle,
    // rather than one with empty fields.
    const RealtimeFeed positions = BusSnapshot{}.vehiclePositions(5);
    QCOMPARE(positions.timestamp, 5u);
    QVERIFY(positions.vehicles.empty());
    QVERIFY(BusSnapshot{}.tripUpdates(5).trips.empty());
    // An empty feed still has to be a valid message, with the header that lets protoc print
    // something.
    QVERIFY(!decodedByProtoc(FeedCodec::encode(positions)).isEmpty());
}

void RealtimeServerTest::handStepWithoutTrip()
{
    BusSnapshot bus;
    bus.onRoute = true;
    bus.routeId = u"12"_s;
    bus.stopSequence = 2;
    // No trip, no trip update; the vehicle still names its route.
    QVERIFY(bus.tripUpdates(1).trips.empty());
    // The round trip through the codec makes sure that a vehicle without trip_id keeps its
    // route_id and sequence on the wire.
    const std::optional<RealtimeFeed> feed = FeedCodec::decode(FeedCodec::encode(bus.vehiclePositions(1)));
    QVERIFY(feed);
    QCOMPARE(feed->vehicles.at(0).trip.routeId, u"12"_s);
    QCOMPARE(feed->vehicles.at(0).stopSequence, std::optional<quint32>(2));
    // A trip update without a delay says so rather than inventing one.
    bus.trip.tripId = u"12_0800"_s;
    // NoData differs from a delay of 0, which would claim that the bus is on time.
    QCOMPARE(bus.tripUpdates(1).trips.at(0).stops.at(0).relationship, StopTimeReport::Relationship::NoData);
}

void RealtimeServerTest::delayAndStatus_data()
{
    QTest::addColumn<qint64>("cameUpAt");
    QTest::addColumn<qint64>("scheduled");
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<qint64>("departure");
    QTest::addColumn<int>("delay");
    const qint64 m = 60000; // a minute
    // Times are in milliseconds and the delay in seconds; -1 stands for a time the timetable does
    // not have. The first delay is cameUpAt minus scheduled: 10 minus 10 minutes is 0, although
    // the clock has gone on to 11.
    QTest::newRow("on time") << 10 * m << 10 * m << 11 * m << 13 * m << 0;
    QTest::newRow("came up late") << 12 * m << 10 * m << 12 * m << 13 * m << 120;
    QTest::newRow("came up early") << 9 * m << 10 * m << 9 * m << 13 * m << -60;
    // The bus came up on time but is still there 120.5 s after its departure, so the delay grows
    // with the clock; the half second is dropped.
    QTest::newRow("held past the departure") << 10 * m << 10 * m << 15 * m + 500 << 13 * m << 120;
    // Two delays compete: 3 minutes on coming up and 1 minute past the departure. The larger
    // counts, so 180, not 60 and not their sum.
    QTest::newRow("late, held less than that") << 13 * m << 10 * m << 14 * m << 13 * m << 180;
    // Without a departure there is nothing to be held past, so even a clock at 99 minutes adds no
    // delay.
    QTest::newRow("no departure in the timetable") << 10 * m << 10 * m << 99 * m << qint64(-1) << 0;
    QTest::newRow("row not in the timetable") << 10 * m << qint64(-1) << 11 * m << qint64(-1) << 0;
}

void RealtimeServerTest::delayAndStatus()
{
    QFETCH(qint64, cameUpAt);
    QFETCH(qint64, scheduled);
    QFETCH(qint64, clock);
    QFETCH(qint64, departure);
    QFETCH(int, delay);
    QCOMPARE(BusTimes::delaySeconds(cameUpAt, scheduled, clock, departure), delay);
    // With the third argument unknown (-1), 1 as first argument still gives StoppedAt, whereas 3
    // gives InTransitTo however large the second is.
    QCOMPARE(BusTimes::status(1, 0, -1), VehicleStopStatus::StoppedAt);
    QCOMPARE(BusTimes::status(3, 999, 1000), VehicleStopStatus::InTransitTo);
    // The limit belongs to the stop: 999 of 1000 is still in transit, 1000 is stopped.
    QCOMPARE(BusTimes::status(3, 1000, 1000), VehicleStopStatus::StoppedAt);
    QCOMPARE(BusTimes::status(3, 5000, -1), VehicleStopStatus::InTransitTo);
}

void RealtimeServerTest::badRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    QTest::newRow("unknown path") << QByteArray("GET /alerts HTTP/1.1\r\n\r\n") << QByteArray("404");
    QTest::newRow("traversal") << QByteArray("GET /../../etc/passwd HTTP/1.1\r\n\r\n") << QByteArray("404");
    QTest::newRow("POST") << QByteArray("POST /vehicle-positions HTTP/1.1\r\n\r\n") << QByteArray("405");
    QTest::newRow("a body") << QByteArray("GET /vehicle-positions HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello")
                            << QByteArray("413");
    // The header alone is enough for the refusal: no chunk follows, so a server that waited for
    // the body would not answer.
    QTest::newRow("chunked body")
        << QByteArray("GET /vehicle-positions HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
        << QByteArray("413");
    QTest::newRow("no HTTP version") << QByteArray("GET /vehicle-positions\r\n\r\n") << QByteArray("400");
    // The value fills the limit by itself and the request line goes on top. No empty line ends the
    // head, so the server has to refuse while still reading.
    QTest::newRow("head too large") << "GET /vehicle-positions HTTP/1.1\r\nX: " +
                                           QByteArray(RealtimeServer::maxRequestBytes, 'a')
                                    << QByteArray("431");
}

void RealtimeServerTest::badRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    FixedBus bus;
    RealtimeServer server(bus);
    QString error;
    const quint16 port = server.listen(QHostAddress::LocalHost, 0, {}, &error);
    QVERIFY(port != 0);
    bus.bus = busAtRow4();
    const QByteArray answer = ask(port, request);
    // Only the code is compared, so the wording of the reason phrase may change freely.
    QVERIFY2(answer.startsWith(QByteArray("HTTP/1.1 " + status)), answer.left(60));
}

void RealtimeServerTest::plainOnlyOnLoopback()
{
    FixedBus bus;
    RealtimeServer server(bus);
    QString error;
    // Any covers the addresses other machines can reach, and there plain HTTP is refused before a
    // port is opened.
    QCOMPARE(server.listen(QHostAddress::Any, 0, {}, &error), 0);
    QCOMPARE(
        error,
        u"0.0.0.0 は TLS なしでは待ち受けません: ループバック (127.0.0.1) か、証明書と鍵を与えてください。"_s);
    // A certificate without a key is an error even on loopback, where no TLS at all would do: half
    // a setting must not quietly turn into plain HTTP.
    QCOMPARE(server.listen(QHostAddress(u"::1"_s), 0, {u"cert.pem"_s, {}}, &error), 0);
    QCOMPARE(error, u"TLS には証明書と鍵の両方のファイルが要ります。"_s);
    QCOMPARE(server.listen(QHostAddress::LocalHost, 0,
                           {u"/nonexistent/cert.pem"_s, u"/nonexistent/key.pem"_s}, &error),
             0);
    QCOMPARE(error, u"/nonexistent/cert.pem を読めません。"_s);
}

void RealtimeServerTest::tlsServedToOurPoller()
{
    // The fixture makes the CA and a certificate for 127.0.0.1.
    FeedHttpFixture certificates;
    QVERIFY(certificates.startSecure());
    // The fixture keeps server.pem and server.key in the directory of its CA file, so the path is
    // cut at the last slash.
    const QString dir = certificates.caFile().left(certificates.caFile().lastIndexOf(u'/'));
    FixedBus bus;
    RealtimeServer server(bus);
    QString error;
    const quint16 port =
        server.listen(QHostAddress::LocalHost, 0, {dir + u"/server.pem"_s, dir + u"/server.key"_s}, &error);
    QVERIFY2(port != 0, qPrintable(error));
    QVERIFY(server.secure());
    bus.bus = busAtRow4();
    FeedSource source;
    // The URL uses the address the certificate was made out for; another name for this machine
    // could fail the check of the host.
    source.url = QUrl(u"https://127.0.0.1:%1/vehicle-positions"_s.arg(port));
    source.caFile = certificates.caFile();
    FeedPoller poller(source);
    QVERIFY(poller.prepare(&error));
    QSignalSpy fetched(&poller, &FeedPoller::fetched);
    QSignalSpy failed(&poller, &FeedPoller::failed);
    poller.fetch();
    QVERIFY(QTest::qWaitFor([&] { return !fetched.isEmpty() || !failed.isEmpty(); }, 30000));
    // The message may be evaluated even when the check passes, and first() must not be called on
    // an empty list, hence the inner condition.
    QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.first().at(0).toString()));
    const std::optional<RealtimeFeed> feed = FeedCodec::decode(fetched.first().at(0).toByteArray());
    QVERIFY(feed);
    QCOMPARE(feed->vehicles.at(0).stopId, u"S4"_s);
    // Plain HTTP to the TLS port gets nothing.
    QVERIFY(!ask(port, "GET /vehicle-positions HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 200"));
}

// Beyond the cap per address the oldest idle connection is closed at once, so a normal request is
// answered while the others still wait; idle connections are closed after the request time-out.
void RealtimeServerTest::idleConnectionsClosed()
{
    FixedBus bus;
    RealtimeServer server(bus);
    // A full minute, longer than the waits in the first half, so a connection closed there was
    // closed for the cap and not for its age.
    server.setRequestTimeout(60000);
    QString error;
    const quint16 port = server.listen(QHostAddress::LocalHost, 0, {}, &error);
    QVERIFY(port != 0);
    const auto openIdle = [port](std::vector<std::unique_ptr<QTcpSocket>>& idle, int count) {
        for (int i = 0; i < count; ++i) {
            // Sockets cannot be copied or moved, so the vector holds pointers; they also keep the
            // connections open until the test ends.
            idle.push_back(std::make_unique<QTcpSocket>());
            idle.back()->connectToHost(QHostAddress::LocalHost, port);
            if (!idle.back()->waitForConnected(10000))
                return false;
        }
        return true;
    };
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // This fills the cap exactly. The request on the next line is one too many, and the first
    // socket opened has to make room for it.
    QVERIFY(openIdle(idle, RealtimeServer::maxPerAddress));
    QVERIFY(ask(port, "GET /vehicle-positions HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 200 OK"));
    // The client learns of the close through the event loop, so its state must be waited for
    // rather than read at once.
    QVERIFY(
        QTest::qWaitFor([&] { return idle.front()->state() == QAbstractSocket::UnconnectedState; }, 10000));
    // Just one connection may go per newcomer; the rest have to stay open.
    for (size_t k = 1; k < idle.size(); ++k)
        QCOMPARE(idle[k]->state(), QAbstractSocket::ConnectedState);

    server.setRequestTimeout(300);
    std::vector<std::unique_ptr<QTcpSocket>> late;
    QVERIFY(openIdle(late, 2));
    // The two new sockets are the youngest, so the cap would close older ones first; that both end
    // means that the 300 ms applied to them.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return std::all_of(late.begin(), late.end(),
                               [](const auto& s) { return s->state() == QAbstractSocket::UnconnectedState; });
        },
        20000));
}

QTEST_GUILESS_MAIN(RealtimeServerTest)
#include "tst_realtimeserver.moc"
