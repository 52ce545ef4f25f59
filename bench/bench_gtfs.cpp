// Goal: importing one route of a city operator's feed (60,000 fare rules, 1 MB of stop times) in
// under 100 ms, reading the feed included.
#include "gtfsfixture.h"

#include "gtfs/csvstream.h"
#include "gtfs/feedarchive.h"
#include "gtfs/feedtables.h"
#include "gtfs/gtfsimport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int MainStops = 200;  // route R0, the one imported: 19,900 rules
constexpr int OtherRoutes = 10; // R1..R10 of 90 stops: 4,005 rules each
constexpr int OtherStops = 90;
constexpr int TripsPerRoute = 26;
constexpr int GeneralRules = 50; // rules for any route, so that the total is 60,000

QString stopId(int route, int k)
{
    return QStringLiteral("P%1_%2").arg(route, 2, 10, QLatin1Char('0')).arg(k, 3, 10, QLatin1Char('0'));
}

QHash<QString, QByteArray> cityFeed()
{
    QString stops = QStringLiteral("stop_id,stop_name,stop_lat,stop_lon,zone_id,parent_station\n");
    QString routes = QStringLiteral("route_id,agency_id,route_short_name,route_long_name,route_type\n");
    QString trips = QStringLiteral("route_id,service_id,trip_id,trip_headsign\n");
    QString times = QStringLiteral("trip_id,arrival_time,departure_time,stop_id,stop_sequence\n");
    QString attributes = QStringLiteral("fare_id,price,currency_type,payment_method,transfers\n");
    QString rules = QStringLiteral("fare_id,route_id,origin_id,destination_id,contains_id\n");
    for (int fare = 0; fare < 100; ++fare)
        attributes += QStringLiteral("F%1,%2,JPY,0,0\n").arg(fare).arg(160 + 10 * fare);
    for (int route = 0; route <= OtherRoutes; ++route) {
        const int count = route == 0 ? MainStops : OtherStops;
        routes += QStringLiteral("R%1,A,%1,市内線%1,3\n").arg(route);
        for (int k = 0; k < count; ++k)
            stops +=
                QStringLiteral("%1,停留所%2の%3,35.5,139.6,%1,\n").arg(stopId(route, k)).arg(route).arg(k);
        for (int trip = 0; trip < TripsPerRoute; ++trip) {
            const QString tripId = QStringLiteral("R%1_T%2").arg(route).arg(trip);
            trips += QStringLiteral("R%1,平日,%2,終点%1\n").arg(route).arg(tripId);
            for (int k = 0; k < count; ++k) {
                const QString time = QStringLiteral("%1:%2:00")
                                         .arg(6 + trip / 2, 2, 10, QLatin1Char('0'))
                                         .arg(k % 60, 2, 10, QLatin1Char('0'));
                times += QStringLiteral("%1,%2,%2,%3,%4\n").arg(tripId, time, stopId(route, k)).arg(k + 1);
            }
        }
        for (int o = 0; o < count; ++o)
            for (int d = o + 1; d < count; ++d)
                rules += QStringLiteral("F%1,R%2,%3,%4,\n")
                             .arg(std::min(99, (d - o) / 3))
                             .arg(route)
                             .arg(stopId(route, o), stopId(route, d));
    }
    for (int k = 0; k < GeneralRules; ++k)
        rules += QStringLiteral("F0,,%1,%2,\n").arg(stopId(0, k), stopId(0, k));
    return {
        {QStringLiteral("stops.txt"), stops.toUtf8()},
        {QStringLiteral("routes.txt"), routes.toUtf8()},
        {QStringLiteral("trips.txt"), trips.toUtf8()},
        {QStringLiteral("stop_times.txt"), times.toUtf8()},
        {QStringLiteral("fare_attributes.txt"), attributes.toUtf8()},
        {QStringLiteral("fare_rules.txt"), rules.toUtf8()},
    };
}

const QHash<QString, QByteArray>& feedFiles()
{
    static const QHash<QString, QByteArray> files = cityFeed();
    return files;
}

void describe(benchmark::State& state)
{
    const QHash<QString, QByteArray>& files = feedFiles();
    state.counters["fare_rules"] = double(files[QStringLiteral("fare_rules.txt")].count('\n') - 1);
    state.counters["stop_times_MB"] = double(files[QStringLiteral("stop_times.txt")].size()) / 1e6;
}

void check(const Gtfs::ImportedRoute& route, benchmark::State& state)
{
    if (!route.error.isEmpty() || route.stops.size() != MainStops)
        state.SkipWithError("the import failed");
}

} // namespace

static void BM_OpenZipAndImportRoute(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("city.zip"));
    if (!writeZip(zip, feedFiles())) {
        state.SkipWithError("cannot write the zip");
        return;
    }
    for (auto _ : state) {
        QString error;
        const auto feed = Gtfs::Feed::open(zip, &error);
        if (!feed) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        const Gtfs::ImportedRoute route = Gtfs::importRoute(*feed, {QStringLiteral("R0"), {}, true});
        check(route, state);
        benchmark::DoNotOptimize(route);
    }
    describe(state);
}
BENCHMARK(BM_OpenZipAndImportRoute)->Unit(benchmark::kMillisecond);

static void BM_ReadFeedTables(benchmark::State& state)
{
    for (auto _ : state) {
        QString error;
        const auto feed = Gtfs::Feed::fromFiles(feedFiles(), &error);
        if (!feed) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(feed);
    }
    describe(state);
}
BENCHMARK(BM_ReadFeedTables)->Unit(benchmark::kMillisecond);

static void BM_ImportRouteOfOpenFeed(benchmark::State& state)
{
    QString error;
    const auto feed = Gtfs::Feed::fromFiles(feedFiles(), &error);
    if (!feed) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        const Gtfs::ImportedRoute route = Gtfs::importRoute(*feed, {QStringLiteral("R0"), {}, true});
        check(route, state);
        benchmark::DoNotOptimize(route);
    }
}
BENCHMARK(BM_ImportRouteOfOpenFeed)->Unit(benchmark::kMillisecond);

static void BM_Floor(benchmark::State& state)
{
    QTemporaryDir dir;
    QString zip = dir.filePath(QStringLiteral("city.zip"));
    writeZip(zip, feedFiles());
    if (state.range(0))
        zip = QStringLiteral(NUBARA_GTFS_SAMPLE);
    for (auto _ : state) {
        QString error;
        auto archive = Gtfs::FeedArchive::open(zip, Gtfs::feedFileNames(), &error);
        long records = 0;
        for (const QString& name : Gtfs::feedFileNames()) {
            if (!archive->contains(name))
                continue;
            Gtfs::CsvStream stream(Csv::Dialect{.multilineQuotes = true, .trimBlanks = true},
                                   [&](const Csv::Record&) {
                                       ++records;
                                       return true;
                                   });
            archive->read(
                name, [&](QByteArrayView piece) { return stream.add(piece); }, &error);
            stream.finish();
        }
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_Floor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
static void BM_Sample(benchmark::State& state)
{
    for (auto _ : state) {
        QString error;
        const auto feed = Gtfs::Feed::open(QStringLiteral(NUBARA_GTFS_SAMPLE), &error);
        const Gtfs::ImportedRoute route = Gtfs::importRoute(*feed, {QStringLiteral("21000-0"), {}, true});
        benchmark::DoNotOptimize(route);
    }
}
BENCHMARK(BM_Sample)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
