/*
 * Tests FeedCodec both ways: recorded feeds are decoded, feeds built here are encoded and decoded
 * again, and bytes that are no acceptable feed are refused. decode() returns an empty optional on
 * refusal and puts the reason in the string passed to it, whose exact text is compared. A mistake
 * made alike in encode() and decode() would pass the round trip, so the recordings and protoc
 * serve as independent checks.
 */
#include "realtimetesting.h"

#include "realtime/feedcodec.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Makes the type known to Qt's meta-type system, so that a whole feed can be a column of test
// data.
Q_DECLARE_METATYPE(RealtimeFeed)

class FeedCodecTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void recordedVehiclePositions();
    void recordedTripUpdates();
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void sizeCap_data();
    void sizeCap();
    void unknownFieldsPass();
    void protocReadsTheEncoding();
};

void FeedCodecTest::recordedVehiclePositions()
{
    QString error;
    const std::optional<RealtimeFeed> feed = FeedCodec::decode(
        readFixture(QStringLiteral(NUBARA_REALTIME_FIXTURES "/vehicle-positions.pb")), &error);
    // Leaves the test on failure, so feed is not dereferenced while empty. A recording that cannot
    // be read gives empty bytes and also ends here.
    QVERIFY2(feed, qPrintable(error));
    QCOMPARE(feed->version, QStringLiteral("2.0"));
    QCOMPARE(feed->timestamp, 1767571200u);
    QVERIFY(feed->trips.empty());
    QCOMPARE(feed->vehicles.size(), size_t(3));
    const VehicleReport& first = feed->vehicles[0];
    QCOMPARE(first.entityId, QStringLiteral("bus-101"));
    QCOMPARE(first.trip.tripId, QStringLiteral("12_0800"));
    QCOMPARE(first.trip.routeId, QStringLiteral("12"));
    QCOMPARE(first.trip.startDate, QStringLiteral("20270105"));
    QCOMPARE(first.vehicleId, QStringLiteral("101"));
    QCOMPARE(first.stopSequence, std::optional<quint32>(3));
    QCOMPARE(first.stopId, QStringLiteral("S3"));
    QCOMPARE(first.status, VehicleStopStatus::StoppedAt);
    QCOMPARE(first.timestamp, 1767571190u);
    // current_status left out is IN_TRANSIT_TO; current_stop_sequence left out is none.
    QCOMPARE(feed->vehicles[1].status, VehicleStopStatus::InTransitTo);
    // A missing number must come back as none and not as 0, which would be a valid sequence.
    QCOMPARE(feed->vehicles[2].stopSequence, std::nullopt);
    QCOMPARE(feed->vehicles[2].status, VehicleStopStatus::IncomingAt);
}

void FeedCodecTest::recordedTripUpdates()
{
    QString error;
    const std::optional<RealtimeFeed> feed =
        FeedCodec::decode(readFixture(QStringLiteral(NUBARA_REALTIME_FIXTURES "/trip-updates.pb")), &error);
    QVERIFY2(feed, qPrintable(error));
    QVERIFY(feed->vehicles.empty());
    QCOMPARE(feed->trips.size(), size_t(2));
    const TripReport& trip = feed->trips[0];
    QCOMPARE(trip.vehicleId, QStringLiteral("101"));
    QCOMPARE(trip.delay, std::optional<qint32>(60));
    QCOMPARE(trip.stops.size(), size_t(4));
    QCOMPARE(trip.stops[0].departureTime, std::optional<qint64>(1767571120));
    QCOMPARE(trip.stops[1].relationship, StopTimeReport::Relationship::Skipped);
    QCOMPARE(trip.stops[2].arrivalDelay, std::optional<qint32>(60));
    // This stop has an arrival but no departure, and the missing time has to stay apart from a
    // time of 0.
    QCOMPARE(trip.stops[2].departureTime, std::nullopt);
    QVERIFY(!trip.trip.canceled);
    QVERIFY(feed->trips[1].trip.canceled);
}

void FeedCodecTest::roundTrip_data()
{
    QTest::addColumn<RealtimeFeed>("feed");
    RealtimeFeed empty;
    empty.timestamp = 1;
    QTest::newRow("header only") << empty;

    RealtimeFeed vehicles;
    vehicles.timestamp = 1767571200;
    vehicles.vehicles.push_back(
        vehicleAt(u"12_0800"_s, u"12"_s, u"101"_s, 4, u"S4"_s, VehicleStopStatus::StoppedAt, 1767571100));
    // Leaves out the trip, the vehicle and the sequence, and uses a stop id outside ASCII, so
    // absent fields and UTF-8 text are both covered.
    vehicles.vehicles.push_back(vehicleAt({}, u"12"_s, {}, std::nullopt, QStringLiteral("停留所")));
    vehicles.vehicles.back().entityId = QStringLiteral("e2");
    vehicles.vehicles.front().entityId = QStringLiteral("e1");
    vehicles.vehicles.front().trip.canceled = true;
    QTest::newRow("vehicles") << vehicles;

    RealtimeFeed trips;
    // Unlike the other feeds here, which keep the default version, this one shows that 1.0 is
    // accepted as well.
    trips.version = QStringLiteral("1.0");
    trips.differential = true;
    TripReport trip;
    trip.entityId = QStringLiteral("t");
    trip.trip.tripId = QStringLiteral("12_0800");
    trip.trip.startTime = QStringLiteral("08:00:00");
    // Protocol Buffers write a negative int32 sign-extended to 64 bits, ten bytes in all, and the
    // decoder has to bring it back to -30.
    trip.delay = -30;
    trip.timestamp = 5;
    StopTimeReport stop;
    // Zero is a value that was set: it has to be written and come back as 0, not as none.
    stop.stopSequence = 0;
    stop.arrivalDelay = -30;
    stop.departureTime = -1;
    trip.stops.push_back(stop);
    // Emptied before reuse, so the second stop carries neither the sequence nor the times of the
    // first.
    stop = {};
    stop.stopId = QStringLiteral("S9");
    stop.relationship = StopTimeReport::Relationship::NoData;
    trip.stops.push_back(stop);
    trips.trips.push_back(trip);
    QTest::newRow("trip updates, differential, version 1.0") << trips;
}

void FeedCodecTest::roundTrip()
{
    QFETCH(RealtimeFeed, feed);
    QString error;
    const std::optional<RealtimeFeed> again = FeedCodec::decode(FeedCodec::encode(feed), &error);
    QVERIFY2(again, qPrintable(error));
    QVERIFY(*again == feed);
}

void FeedCodecTest::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    RealtimeFeed feed;
    feed.timestamp = 1767571200;
    for (int i = 0; i < 20; ++i)
        feed.vehicles.push_back(vehicleAt(u"trip%1"_s.arg(i), u"12"_s, QString::number(i), quint32(i)));
    // Encoded while the version is still the default one; the rows further down change feed but
    // not these bytes.
    const QByteArray whole = FeedCodec::encode(feed);
    const QString notAFeed = QStringLiteral("GTFS-Realtime のフィードではありません。");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("フィードが空です。");
    QTest::newRow("text") << QByteArray("<html><body>503 Service Unavailable</body></html>") << notAFeed;
    QTest::newRow("json") << QByteArray(R"({"header":{"gtfs_realtime_version":"2.0"}})") << notAFeed;
    // The lengths written ahead of the last vehicle now point three bytes past the end of the
    // data.
    QTest::newRow("cut in a string") << whole.left(whole.size() - 3) << notAFeed;
    // The version field alone takes five bytes (tag, length and "2.0"), and the header's own tag
    // and length two more, so four bytes cannot hold the header.
    QTest::newRow("cut in the header") << whole.left(4) << notAFeed;
    // A zero byte read as a tag means field number 0, which Protocol Buffers do not allow.
    QTest::newRow("zero bytes") << QByteArray(64, '\0') << notAFeed;
    QTest::newRow("no header") << QByteArray::fromHex("1204"
                                                      "0a023132")
                               << notAFeed;
    feed.version = QStringLiteral("3.0");
    QTest::newRow("version 3.0") << FeedCodec::encode(feed)
                                 << QStringLiteral("GTFS-Realtime の版 3.0 は読めません。");
    // The version is quoted in the message, so control characters from the feed must not reach the
    // reader's terminal. The escape character and the text-direction mark are dropped, while the
    // printable "[2J" stays.
    feed.version = u"2\x1b[2J\u202e"_s;
    QTest::newRow("version with escapes")
        << FeedCodec::encode(feed) << QStringLiteral("GTFS-Realtime の版 2[2J は読めません。");
    // An empty version is refused like an unknown one; the message then has two spaces where the
    // version would be.
    feed.version.clear();
    QTest::newRow("no version") << FeedCodec::encode(feed)
                                << QStringLiteral("GTFS-Realtime の版  は読めません。");
}

void FeedCodecTest::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QString said;
    QCOMPARE(FeedCodec::decode(bytes, &said), std::nullopt);
    QCOMPARE(said, error);
}

// slack is the size of the feed less the cap. For a feed of 40 bytes the rows give caps of 41, 40
// and 39: a feed exactly as large as the cap is read, one byte more is refused.
void FeedCodecTest::sizeCap_data()
{
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("read");
    QTest::newRow("cap - 1") << -1 << true;
    QTest::newRow("cap") << 0 << true;
    QTest::newRow("cap + 1") << 1 << false;
}

void FeedCodecTest::sizeCap()
{
    QFETCH(int, slack);
    QFETCH(bool, read);
    RealtimeFeed feed;
    feed.vehicles.push_back(vehicleAt(u"12_0800"_s, u"12"_s, u"101"_s, 1));
    const QByteArray bytes = FeedCodec::encode(feed);
    QString error;
    // The cap is moved and the bytes stay the same, so the rows differ in nothing but the limit.
    QCOMPARE(FeedCodec::decode(bytes, &error, bytes.size() - slack).has_value(), read);
    if (!read)
        QCOMPARE(error, QStringLiteral("フィードが %1 バイトを超えています。").arg(bytes.size() - slack));
}

void FeedCodecTest::unknownFieldsPass()
{
    RealtimeFeed feed;
    feed.vehicles.push_back(vehicleAt(u"12_0800"_s, u"12"_s, u"101"_s, 2));
    // Field 1000 of the feed (an operator's extension), a varint 7.
    const QByteArray extended = FeedCodec::encode(feed) + QByteArray::fromHex("c03e07");
    // The first two bytes added are the tag: 64 + 62 * 128 = 8000, which is 1000 * 8 with wire
    // type 0, a varint. The decoder must skip the value and keep what it read before.
    const std::optional<RealtimeFeed> decoded = FeedCodec::decode(extended);
    QVERIFY(decoded);
    QCOMPARE(decoded->vehicles.size(), size_t(1));
    QCOMPARE(decoded->vehicles[0].stopSequence, std::optional<quint32>(2));
}

void FeedCodecTest::protocReadsTheEncoding()
{
    RealtimeFeed feed;
    feed.timestamp = 1767571200;
    feed.vehicles.push_back(
        vehicleAt(u"12_0800"_s, u"12"_s, u"101"_s, 4, u"S4"_s, VehicleStopStatus::StoppedAt, 1767571100));
    // The text is also empty when protoc cannot be started, so this test needs protoc on the
    // machine.
    const QString text = decodedByProtoc(FeedCodec::encode(feed));
    QVERIFY2(!text.isEmpty(), "protoc refused the encoding");
    // Each text is looked for on its own, wherever it stands. The two timestamps differ, so the
    // header's cannot pass for the vehicle's.
    for (const char* line :
         {"gtfs_realtime_version: \"2.0\"", "timestamp: 1767571200", "trip_id: \"12_0800\"",
          "route_id: \"12\"", "current_stop_sequence: 4", "stop_id: \"S4\"", "current_status: STOPPED_AT",
          "timestamp: 1767571100", "id: \"101\""})
        QVERIFY2(text.contains(QLatin1String(line)), line);
}

// No application object is made. QProcess in decodedByProtoc() manages without an event loop
// because it uses the blocking waitFor calls.
QTEST_APPLESS_MAIN(FeedCodecTest)
#include "tst_feedcodec.moc"
