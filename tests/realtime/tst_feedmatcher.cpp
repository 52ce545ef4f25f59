/*
 * Checks how FeedMatcher turns a decoded feed into a row of route 12. A table of small hand-built
 * feeds covers the choice of vehicle, the choice between stop sequence, stop_id and trip update,
 * and the outcomes without a row; recorded feeds then go through the real decoder. The last two
 * tests reuse one matcher over several calls, because it remembers the vehicle it follows and how
 * recent that vehicle's report was.
 */
#include "realtimetesting.h"

#include "realtime/feedcodec.h"
#include "realtime/feedmatcher.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// QTest keeps table cells as QVariant, so types used as columns have to be known to the meta-type
// system.
Q_DECLARE_METATYPE(RealtimeFeed)
Q_DECLARE_METATYPE(FeedMatch::Outcome)

namespace {

// The default timestamp equals the now used by the trip update rows, which makes their departures
// past or future relative to the feed itself.
RealtimeFeed feedOf(std::vector<VehicleReport> vehicles, std::vector<TripReport> trips = {},
                    quint64 timestamp = 1767571200)
{
    RealtimeFeed feed;
    feed.timestamp = timestamp;
    feed.vehicles = std::move(vehicles);
    feed.trips = std::move(trips);
    return feed;
}

StopTimeReport stopTime(quint32 sequence, std::optional<qint64> departure,
                        StopTimeReport::Relationship relationship = StopTimeReport::Relationship::Scheduled)
{
    StopTimeReport stop;
    stop.stopSequence = sequence;
    stop.departureTime = departure;
    stop.relationship = relationship;
    return stop;
}

TripReport tripUpdate(const QString& tripId, std::vector<StopTimeReport> stops)
{
    TripReport trip;
    trip.trip.tripId = tripId;
    trip.trip.routeId = u"12"_s;
    trip.vehicleId = u"101"_s;
    trip.stops = std::move(stops);
    return trip;
}

} // namespace

class FeedMatcherTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void match_data();
    void match();
    void recordedFeeds_data();
    void recordedFeeds();
    void keepsTheVehicleFound();
    void olderReportIsNotTaken();
};

void FeedMatcherTest::match_data()
{
    QTest::addColumn<RealtimeFeed>("feed");
    QTest::addColumn<QString>("tripId");
    QTest::addColumn<int>("shownRow");
    QTest::addColumn<FeedMatch::Outcome>("outcome");
    QTest::addColumn<int>("row");
    using O = FeedMatch::Outcome;
    // Bus 101 on trip 12_0800 of route 12 unless told otherwise; each row of the table overrides
    // just what it is about.
    const auto on = [](std::optional<quint32> sequence, const QString& stopId = {},
                       VehicleStopStatus status = VehicleStopStatus::InTransitTo,
                       const QString& trip = u"12_0800"_s, const QString& route = u"12"_s) {
        return vehicleAt(trip, route, u"101"_s, sequence, stopId, status);
    };
    const QString trip = u"12_0800"_s;
    QTest::newRow("sequence, in transit") << feedOf({on(4)}) << trip << 1 << O::Row << 4;
    QTest::newRow("sequence, stopped at")
        << feedOf({on(4, {}, VehicleStopStatus::StoppedAt)}) << trip << 1 << O::Row << 4;
    QTest::newRow("sequence, incoming at")
        << feedOf({on(4, {}, VehicleStopStatus::IncomingAt)}) << trip << 1 << O::Row << 4;
    // S2 would give row 2, so the answer 4 can come from the sequence alone.
    QTest::newRow("sequence wins over stop_id") << feedOf({on(4, u"S2"_s)}) << trip << 1 << O::Row << 4;
    QTest::newRow("stop_id alone") << feedOf({on(std::nullopt, u"S5"_s)}) << trip << 1 << O::Row << 5;
    // The trip has no sequence 99, so the matcher falls back to the stop_id instead of giving up.
    QTest::newRow("unknown sequence, known stop_id") << feedOf({on(99, u"S5"_s)}) << trip << 1 << O::Row << 5;
    // Sequences are those of the trip, not row numbers: sequence 1 of 12_0830 lies on row 2 of the
    // table.
    QTest::newRow("short trip's own sequence")
        << feedOf({on(1, {}, VehicleStopStatus::InTransitTo, u"12_0830"_s)}) << u"12_0830"_s << 1 << O::Row
        << 2;
    // NoRow means that the vehicle was found but cannot be placed; NoVehicle means that there was
    // none to follow. Both leave the row at 0.
    QTest::newRow("stop off the route") << feedOf({on(std::nullopt, u"X9"_s)}) << trip << 1 << O::NoRow << 0;
    QTest::newRow("nothing to place it by") << feedOf({on(std::nullopt)}) << trip << 1 << O::NoRow << 0;
    QTest::newRow("other trips only")
        << feedOf({on(3, {}, VehicleStopStatus::InTransitTo, u"30_0805"_s, u"30"_s)}) << trip << 1
        << O::NoVehicle << 0;
    QTest::newRow("empty feed") << feedOf({}) << trip << 1 << O::NoVehicle << 0;
    VehicleReport canceled = on(3);
    canceled.trip.canceled = true;
    QTest::newRow("canceled trip") << feedOf({canceled}) << trip << 1 << O::NoVehicle << 0;
    QTest::newRow("by route_id, other route first")
        << feedOf({on(3, {}, VehicleStopStatus::InTransitTo, u"30_0805"_s, u"30"_s), on(5)}) << QString() << 1
        << O::Row << 5;
    // With no route_id in the report, the route has to be found by looking up the trip in the
    // timetable.
    QTest::newRow("by route: a trip the timetable knows, no route_id")
        << feedOf({on(6, {}, VehicleStopStatus::InTransitTo, u"12_0800"_s, QString())}) << QString() << 1
        << O::Row << 6;
    // The timetable does not hold trip 12_1700, so its sequence 2 says nothing about rows, and S3
    // decides.
    QTest::newRow("by route: unknown trip placed by stop_id")
        << feedOf({on(2, u"S3"_s, VehicleStopStatus::InTransitTo, u"12_1700"_s)}) << QString() << 1 << O::Row
        << 3;
    // This trip serves S1 on rows 1 and 7, so a stop_id alone is ambiguous and the row now shown
    // settles it: from row 1 the answer is 1, from row 6 it is 7.
    QTest::newRow("loop: S1 near the start")
        << feedOf({on(std::nullopt, u"S1"_s, VehicleStopStatus::InTransitTo, u"12_0900"_s)}) << u"12_0900"_s
        << 1 << O::Row << 1;
    QTest::newRow("loop: S1 again at the end")
        << feedOf({on(std::nullopt, u"S1"_s, VehicleStopStatus::InTransitTo, u"12_0900"_s)}) << u"12_0900"_s
        << 6 << O::Row << 7;
    // Sequence 70 belongs to row 7, and it outweighs the shown row 1, which would have chosen the
    // first S1.
    QTest::newRow("loop: the sequence decides")
        << feedOf({on(70, u"S1"_s, VehicleStopStatus::InTransitTo, u"12_0900"_s)}) << u"12_0900"_s << 1
        << O::Row << 7;

    const qint64 now = 1767571200;
    // Stop 2 left 100 s before the feed's time and stop 3 leaves 20 s after it, so the bus is on
    // its way to row 3.
    QTest::newRow("trip updates: first stop not past")
        << feedOf({},
                  {tripUpdate(trip, {stopTime(2, now - 100), stopTime(3, now + 20), stopTime(4, now + 200)})})
        << trip << 1 << O::Row << 3;
    QTest::newRow("trip updates: skipped stop passed over")
        << feedOf({}, {tripUpdate(trip, {stopTime(3, now + 20, StopTimeReport::Relationship::Skipped),
                                         stopTime(4, now + 200)})})
        << trip << 1 << O::Row << 4;
    QTest::newRow("trip updates: no times, the first")
        << feedOf({}, {tripUpdate(trip, {stopTime(5, {}), stopTime(6, {})})}) << trip << 1 << O::Row << 5;
    // When all departures are past, the last stop listed stands, here row 6, rather than no row.
    QTest::newRow("trip updates: all past, the last")
        << feedOf({}, {tripUpdate(trip, {stopTime(5, now - 200), stopTime(6, now - 100)})}) << trip << 1
        << O::Row << 6;
    QTest::newRow("trip updates: no stop times")
        << feedOf({}, {tripUpdate(trip, {})}) << trip << 1 << O::NoRow << 0;
    // X9 is on no row, but the trip update for the same trip still gives row 2: the second source
    // is tried before NoRow is returned.
    QTest::newRow("vehicle off the rows, its trip update places it")
        << feedOf({on(std::nullopt, u"X9"_s)}, {tripUpdate(trip, {stopTime(2, now + 10)})}) << trip << 1
        << O::Row << 2;
    QTest::newRow("vehicle position wins over trip update")
        << feedOf({on(4)}, {tripUpdate(trip, {stopTime(2, now + 10)})}) << trip << 1 << O::Row << 4;
}

void FeedMatcherTest::match()
{
    QFETCH(RealtimeFeed, feed);
    QFETCH(QString, tripId);
    QFETCH(int, shownRow);
    QFETCH(FeedMatch::Outcome, outcome);
    QFETCH(int, row);
    // Each table row needs a fresh matcher, or the vehicle and report time remembered from the row
    // before would affect this one.
    FeedMatcher matcher({u"12"_s, tripId});
    const FeedMatch match = matcher.match(feed, *route12(), shownRow);
    QCOMPARE(match.outcome, outcome);
    QCOMPARE(match.row, row);
}

void FeedMatcherTest::recordedFeeds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("tripId");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("vehicleId");
    QTest::newRow("positions, trip 12_0800") << u"vehicle-positions.pb"_s << u"12_0800"_s << 3 << u"101"_s;
    QTest::newRow("positions, trip 12_0830 by stop_id")
        << u"vehicle-positions.pb"_s << u"12_0830"_s << 2 << u"102"_s;
    QTest::newRow("positions, route 12: the first bus on it")
        << u"vehicle-positions.pb"_s << QString() << 3 << u"101"_s;
    QTest::newRow("trip updates, trip 12_0800") << u"trip-updates.pb"_s << u"12_0800"_s << 4 << u"101"_s;
    // A canceled trip has no vehicle to follow, which shows as row 0 and an empty vehicle id.
    QTest::newRow("trip updates, canceled 12_0830") << u"trip-updates.pb"_s << u"12_0830"_s << 0 << QString();
}

void FeedMatcherTest::recordedFeeds()
{
    QFETCH(QString, file);
    QFETCH(QString, tripId);
    QFETCH(int, row);
    QFETCH(QString, vehicleId);
    // The fixture directory is a string literal supplied as a macro, joined here with the slash at
    // compile time.
    const std::optional<RealtimeFeed> feed =
        FeedCodec::decode(readFixture(QStringLiteral(NUBARA_REALTIME_FIXTURES "/") + file));
    QVERIFY(feed);
    FeedMatcher matcher({u"12"_s, tripId});
    const FeedMatch match = matcher.match(*feed, *route12(), 1);
    QCOMPARE(match.row, row);
    QCOMPARE(match.vehicleId, vehicleId);
}

void FeedMatcherTest::keepsTheVehicleFound()
{
    FeedMatcher matcher({u"12"_s, {}});
    const auto rows = route12();
    const VehicleReport first = vehicleAt(u"12_0800"_s, u"12"_s, u"101"_s, 2);
    // Sequence 1 of 12_0830 is row 2, the same row as bus 101 at sequence 2, so the first check
    // compares vehicle ids instead of rows.
    const VehicleReport second = vehicleAt(u"12_0830"_s, u"12"_s, u"102"_s, 1);
    QCOMPARE(matcher.match(feedOf({first, second}), *rows, 1).vehicleId, u"101"_s);
    // The feed's order changes; bus 101 is still the one followed.
    VehicleReport moved = first;
    moved.stopSequence = 3;
    // Row 3 proves that bus 101 was kept: taking the first vehicle in the feed, bus 102, would
    // give row 2.
    QCOMPARE(matcher.match(feedOf({second, moved}), *rows, 2).row, 3);
    // Bus 101 leaves the route: the next bus on it is taken.
    QCOMPARE(matcher.match(feedOf({second}), *rows, 3).vehicleId, u"102"_s);
}

void FeedMatcherTest::olderReportIsNotTaken()
{
    FeedMatcher matcher({u"12"_s, u"12_0800"_s});
    const auto rows = route12();
    // The timestamp goes into the vehicle's report. The feed's own stays at the default in all
    // three calls, so it cannot be what marks the second one as older.
    const auto at = [](quint32 sequence, quint64 timestamp) {
        return feedOf({vehicleAt(u"12_0800"_s, u"12"_s, u"101"_s, sequence, {},
                                 VehicleStopStatus::InTransitTo, timestamp)});
    };
    QCOMPARE(matcher.match(at(4, 1000), *rows, 1).row, 4);
    // A cache's older copy of the feed.
    QCOMPARE(matcher.match(at(3, 990), *rows, 4).outcome, FeedMatch::Outcome::Older);
    QCOMPARE(matcher.match(at(5, 1010), *rows, 4).row, 5);
}

QTEST_APPLESS_MAIN(FeedMatcherTest)
#include "tst_feedmatcher.moc"
