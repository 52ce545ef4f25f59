// Importing from a GTFS-JP feed against the floor of reading it: the zip inflated by libzip and every
// file split into records, nothing kept. Goals, shown as counters in one run:
// - one route (opening the zip included) under 1.5 times the floor (x_floor), its peak heap under
//   twice the feed's uncompressed size (x_feed);
// - every route of the feed, written into a folder, at most 3 times one route written with its
//   files as hy3tool gtfs FEED ROUTE writes them (x_one_route).
// Feeds: "city" (60,000 fare rules, 1 MB of stop times), "operator" (the tests' 74 routes) and
// "sample" (the real feed of tests/data).
#include "gtfsfixture.h"
#include "operatorfeed.h"

#include "gtfs/allroutes.h"
#include "gtfs/csvstream.h"
#include "gtfs/feedarchive.h"
#include "gtfs/feedtables.h"
#include "gtfs/gtfsimport.h"
#include "gtfs/routesave.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>

#include <malloc.h>

// The heap in use, counted by glibc's allocator under the program's own malloc.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

// Counted only while a peak is measured, so that the timings run at the allocator's own speed.
std::atomic<bool> counting = false;
std::atomic<long long> heapInUse = 0;
std::atomic<long long> heapPeak = 0;

void counted(void* block, long long sign)
{
    if (!block || !counting.load(std::memory_order_relaxed))
        return;
    const long long now = heapInUse += sign * static_cast<long long>(malloc_usable_size(block));
    long long peak = heapPeak;
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

extern "C" {
void* malloc(size_t size)
{
    void* block = __libc_malloc(size);
    counted(block, 1);
    return block;
}
void* calloc(size_t count, size_t size)
{
    void* block = __libc_calloc(count, size);
    counted(block, 1);
    return block;
}
void* realloc(void* block, size_t size)
{
    counted(block, -1);
    void* moved = __libc_realloc(block, size);
    counted(moved ? moved : (size == 0 ? nullptr : block), 1);
    return moved;
}
void free(void* block)
{
    counted(block, -1);
    __libc_free(block);
}
void* memalign(size_t alignment, size_t size)
{
    void* block = __libc_memalign(alignment, size);
    counted(block, 1);
    return block;
}
void* aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size)
{
    *out = memalign(alignment, size);
    return *out ? 0 : ENOMEM;
}
}

namespace {

using Files = QHash<QString, QByteArray>;

constexpr int MainStops = 200;  // route R0, the one imported: 19,900 rules
constexpr int OtherRoutes = 10; // R1..R10 of 90 stops: 4,005 rules each
constexpr int OtherStops = 90;
// Gives 26 x (200 + 10 x 90) = 28,600 rows of stop times.
constexpr int TripsPerRoute = 26;
// 19,900 + 10 x 4,005 + 50 = 60,000; changing any of the stop or route counts changes this sum.
constexpr int GeneralRules = 50; // rules for any route, so that the total is 60,000

// Pads with zeros, so route 3 and k = 7 give P03_007. The same text serves as stop id and zone id,
// which is how the fare rules refer to the stops.
QString stopId(int route, int k)
{
    return QStringLiteral("P%1_%2").arg(route, 2, 10, QLatin1Char('0')).arg(k, 3, 10, QLatin1Char('0'));
}

Files cityFeed()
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

// A feed as a zip file, with the route a single import takes.
struct BenchFeed
{
    QString zip;
    QString routeId;
    qint64 uncompressed = 0; // of the files the import reads
};

QTemporaryDir& workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

const BenchFeed& feed(int which)
{
    static const std::array<BenchFeed, 3> feeds = [] {
        std::array<BenchFeed, 3> out;
        const std::array<std::pair<const char*, Files>, 2> made{
            {{"city.zip", cityFeed()}, {"operator.zip", OperatorFeed::files()}}};
        for (std::size_t k = 0; k < made.size(); ++k) {
            out[k].zip = workFolder().filePath(QString::fromLatin1(made[k].first));
            writeZip(out[k].zip, made[k].second);
        }
        out[0].routeId = QStringLiteral("R0");
        out[1].routeId = OperatorFeed::routeId(30);
        out[2].zip = sampleFeed();
        out[2].routeId = QStringLiteral("21000-0");
        for (BenchFeed& f : out) {
            QString error;
            const auto archive = Gtfs::FeedArchive::open(f.zip, Gtfs::feedFileNames(), &error);
            for (const QString& name : Gtfs::feedFileNames())
                f.uncompressed += archive ? archive->size(name) : 0;
        }
        return out;
    }();
    return feeds[std::size_t(which)];
}

const char* feedName(int which)
{
    static const char* names[] = {"city", "operator", "sample"};
    return names[which];
}

// The floor: the zip inflated and every file split into records.
long long readFloor(const QString& zip)
{
    QString error;
    const auto archive = Gtfs::FeedArchive::open(zip, Gtfs::feedFileNames(), &error);
    long long records = 0;
    for (const QString& name : Gtfs::feedFileNames()) {
        if (!archive || !archive->contains(name))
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
    return records;
}

bool importOne(const BenchFeed& f)
{
    QString error;
    const auto opened = Gtfs::Feed::open(f.zip, &error);
    if (!opened)
        return false;
    const Gtfs::ImportedRoute route = Gtfs::importRoute(*opened, {f.routeId, {}, false});
    benchmark::DoNotOptimize(route);
    return route.error.isEmpty();
}

// The readings file as the tool and the editor read it.
constexpr qint64 kMaxReadingsBytes = 16 * 1024 * 1024;

// One route as hy3tool gtfs FEED ROUTE writes it, with its announcements, readings and timetable.
bool importOneSaved(const BenchFeed& f)
{
    QString error;
    const auto opened = Gtfs::Feed::open(f.zip, &error);
    if (!opened)
        return false;
    const Gtfs::ImportedRoute route = Gtfs::importRoute(*opened, {f.routeId, {}, false});
    QTemporaryDir out;
    // Each file replaced whole and synced to the disk.
    Gtfs::DiskFiles files(kMaxReadingsBytes, Gtfs::DiskFiles::Writes::Each);
    return route.error.isEmpty() &&
           Gtfs::saveImportedRoute(route, Gtfs::routeFilePaths(out.path(), out.path(), 1, true), files)
               .error.isEmpty();
}

bool importAll(const BenchFeed& f)
{
    QString error;
    const auto opened = Gtfs::Feed::open(f.zip, &error);
    if (!opened)
        return false;
    QTemporaryDir out;
    // As hy3tool gtfs FEED --all DIR writes them: all put on the disk at once.
    Gtfs::DiskFiles files(kMaxReadingsBytes, Gtfs::DiskFiles::Writes::Batch);
    const Gtfs::AllRoutesReport report =
        Gtfs::importAllRoutes(*opened, {out.path(), out.path(), false, true}, files);
    return report.error.isEmpty() && report.savedCount() > 0;
}

// The fastest of a few runs, in seconds: the machine's noise only ever adds.
double fastest(const std::function<void()>& work, int runs)
{
    double best = 1e9;
    for (int k = 0; k < runs; ++k) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

double floorSeconds(int which)
{
    static std::array<double, 3> seconds{};
    if (seconds[std::size_t(which)] == 0)
        seconds[std::size_t(which)] =
            fastest([&] { benchmark::DoNotOptimize(readFloor(feed(which).zip)); }, 15);
    return seconds[std::size_t(which)];
}

double oneRouteSeconds(int which)
{
    static std::array<double, 3> seconds{};
    if (seconds[std::size_t(which)] == 0)
        seconds[std::size_t(which)] = fastest([&] { importOne(feed(which)); }, 15);
    return seconds[std::size_t(which)];
}

double oneRouteSavedSeconds(int which)
{
    static std::array<double, 3> seconds{};
    if (seconds[std::size_t(which)] == 0)
        seconds[std::size_t(which)] = fastest([&] { importOneSaved(feed(which)); }, 5);
    return seconds[std::size_t(which)];
}

// Runs work once and gives its peak heap above what was in use before, in bytes.
long long peakHeap(const std::function<void()>& work)
{
    heapInUse = 0;
    heapPeak = 0;
    counting = true;
    work();
    counting = false;
    return heapPeak;
}

} // namespace

static void BM_Floor(benchmark::State& state)
{
    const int which = int(state.range(0));
    state.SetLabel(feedName(which));
    feed(which); // made before the clock runs
    for (auto _ : state)
        benchmark::DoNotOptimize(readFloor(feed(which).zip));
    state.counters["feed_MB"] = double(feed(which).uncompressed) / 1e6;
}
BENCHMARK(BM_Floor)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

static void BM_OneRoute(benchmark::State& state)
{
    const int which = int(state.range(0));
    state.SetLabel(feedName(which));
    feed(which); // made before the clock runs
    for (auto _ : state)
        if (!importOne(feed(which))) {
            state.SkipWithError("the import failed");
            return;
        }
    state.counters["x_floor"] = oneRouteSeconds(which) / floorSeconds(which);
    const long long peak = peakHeap([&] { importOne(feed(which)); });
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["x_feed"] = double(peak) / double(feed(which).uncompressed);
    state.counters["floor_peak_MB"] = double(peakHeap([&] { readFloor(feed(which).zip); })) / 1e6;
    // The open feed: at its peak while read, and what it keeps.
    long long kept = 0;
    state.counters["open_peak_MB"] = double(peakHeap([&] {
                                         QString error;
                                         const auto opened = Gtfs::Feed::open(feed(which).zip, &error);
                                         kept = heapInUse;
                                     })) /
                                     1e6;
    state.counters["open_kept_MB"] = double(kept) / 1e6;
}
BENCHMARK(BM_OneRoute)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

static void BM_OneRouteSaved(benchmark::State& state)
{
    const int which = int(state.range(0));
    state.SetLabel(feedName(which));
    feed(which); // made before the clock runs
    for (auto _ : state)
        if (!importOneSaved(feed(which))) {
            state.SkipWithError("the import failed");
            return;
        }
}
BENCHMARK(BM_OneRouteSaved)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

static void BM_AllRoutes(benchmark::State& state)
{
    const int which = int(state.range(0));
    state.SetLabel(feedName(which));
    feed(which); // made before the clock runs
    for (auto _ : state)
        if (!importAll(feed(which))) {
            state.SkipWithError("the import failed");
            return;
        }
    const double all = fastest([&] { importAll(feed(which)); }, 5);
    state.counters["x_floor"] = all / floorSeconds(which);
    state.counters["x_one_route"] = all / oneRouteSavedSeconds(which);
}
BENCHMARK(BM_AllRoutes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
