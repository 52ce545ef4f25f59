// Goal: decoding a GTFS-Realtime feed of 1,000 vehicles and finding the followed one on its row in
// under 20 ms, each poll.
#include "realtime/feedcodec.h"
#include "realtime/feedmatcher.h"
#include "realtime/rowmapping.h"

#include <benchmark/benchmark.h>

namespace {

// A multiple of Routes, so each route gets 10 buses and the last one, n = 999, falls on route 99.
constexpr int Vehicles = 1000;
constexpr int Routes = 100;
constexpr int Stops = 77;
// Must be at least Vehicles / Routes = 10, or the followed trip, number 9, would have no rows;
// trips 10 to 13 have rows but no bus.
constexpr int TripsOfTheRoute = 14;

QString tripId(int route, int trip)
{
    return QStringLiteral("%1_weekday_%2").arg(route).arg(trip);
}

QString stopId(int route, int stop)
{
    return QStringLiteral("%1_%2_01").arg(route).arg(stop);
}

// 1,000 buses on 100 routes, each with its trip, vehicle, stop and time, as a city operator publishes
// them; the bus followed, on route 99, is the last entity.
QByteArray cityFeed()
{
    RealtimeFeed feed;
    feed.timestamp = 1767571200;
    for (int n = 0; n < Vehicles; ++n) {
        VehicleReport vehicle;
        // The remainder picks the route and n / Routes the trip, so no two buses share a trip: n =
        // 999 is trip 9 of route 99, at stop 1 + 999 % 77 = 76.
        const int route = n % Routes;
        vehicle.entityId = QStringLiteral("vehicle-%1").arg(n);
        vehicle.trip.tripId = tripId(route, n / Routes);
        vehicle.trip.routeId = QString::number(route);
        vehicle.trip.startDate = QStringLiteral("20270105");
        vehicle.vehicleId = QString::number(1000 + n);
        vehicle.stopSequence = quint32(1 + n % Stops);
        vehicle.stopId = stopId(route, 1 + n % Stops);
        vehicle.status = VehicleStopStatus(n % 3);
        vehicle.timestamp = feed.timestamp - quint64(n % 30);
        feed.vehicles.push_back(std::move(vehicle));
    }
    return FeedCodec::encode(feed);
}

// Adds 14 trips of 77 stops, 1,078 in all, with ids from the same tripId() and stopId() as the
// feed's, so that the two can agree.
TripRowTable routeRows(int route)
{
    TripRowTable rows;
    for (int trip = 0; trip < TripsOfTheRoute; ++trip)
        for (int stop = 1; stop <= Stops; ++stop)
            rows.addStop(tripId(route, trip), stop, quint32(stop), stopId(route, stop));
    return rows;
}

void decodeAndMatch(benchmark::State& state)
{
    // Encoded once before the loop, so that only decoding and matching are timed.
    const QByteArray bytes = cityFeed();
    const TripRowTable rows = routeRows(Routes - 1);
    const QString followed = tripId(Routes - 1, Vehicles / Routes - 1);
    // One matcher serves all passes, so its construction is not timed.
    FeedMatcher matcher({QString::number(Routes - 1), followed});
    for (auto _ : state) {
        const std::optional<RealtimeFeed> feed = FeedCodec::decode(bytes);
        const FeedMatch match = matcher.match(*feed, rows, 1);
        benchmark::DoNotOptimize(match.row);
        if (match.outcome != FeedMatch::Outcome::Row)
            state.SkipWithError("the followed bus was not placed");
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(decodeAndMatch)->Unit(benchmark::kMillisecond);

void decodeOnly(benchmark::State& state)
{
    const QByteArray bytes = cityFeed();
    for (auto _ : state) {
        const std::optional<RealtimeFeed> feed = FeedCodec::decode(bytes);
        benchmark::DoNotOptimize(feed->vehicles.size());
    }
}
BENCHMARK(decodeOnly)->Unit(benchmark::kMillisecond);

void matchOnly(benchmark::State& state)
{
    // Decoded once here, which leaves matching alone in the time.
    const std::optional<RealtimeFeed> feed = FeedCodec::decode(cityFeed());
    const TripRowTable rows = routeRows(Routes - 1);
    // Only route 99 is given, with the trip left empty; ten buses of the feed share that route.
    FeedMatcher matcher({QString::number(Routes - 1), {}});
    for (auto _ : state)
        benchmark::DoNotOptimize(matcher.match(*feed, rows, 1).row);
}
BENCHMARK(matchOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
