/*
 * Answers questions about a parsed feed and hands out the stop times of its trips. The ways to
 * open a feed all end in read, which parses the tables. Stop times are either kept with the tables
 * or read from the archive when asked for, which is why the feed holds on to the archive. What was
 * read last is cached behind a lock, for one route or, after keepAllStopTimes, for all.
 */
#include "gtfsimport.h"

#include "feedtables.h"

#include <algorithm>
#include <mutex>

namespace Gtfs {

// trips holds the stop times for exactly the routes named in routes. The cache lives on the heap
// because a mutex cannot be moved while a Feed can.
struct Feed::StopTimeCache
{
    std::mutex lock;
    QSet<int> routes;
    QHash<int, std::vector<FeedStopTime>> trips;
};

Feed::Feed(std::unique_ptr<FeedArchive> archive, std::unique_ptr<FeedTables> tables)
    : m_archive(std::move(archive)), m_tables(std::move(tables)), m_cache(std::make_unique<StopTimeCache>())
{
}
// Defaulted here, where StopTimeCache is complete: its unique_ptr cannot delete a type that is
// only declared.
Feed::Feed(Feed&&) noexcept = default;
Feed& Feed::operator=(Feed&&) noexcept = default;
Feed::~Feed() = default;

std::optional<Feed> Feed::read(std::unique_ptr<FeedArchive> archive, QString* error,
                               const FeedProgress& progress, qint64 keptStopTimesBytes)
{
    // No reason is set here: open and fromZipData pass the same error to the archive's own opener.
    if (!archive)
        return std::nullopt;
    std::unique_ptr<FeedTables> tables = parseFeedTables(*archive, progress, keptStopTimesBytes, error);
    if (!tables)
        return std::nullopt;
    return Feed(std::move(archive), std::move(tables));
}

std::optional<Feed> Feed::fromFiles(const QHash<QString, QByteArray>& files, QString* error,
                                    qint64 keptStopTimesBytes)
{
    return read(FeedArchive::fromFiles(files), error, {}, keptStopTimesBytes);
}

std::optional<Feed> Feed::open(const QString& path, QString* error, const FeedProgress& progress)
{
    return read(FeedArchive::open(path, feedFileNames(), error), error, progress, DefaultKeptStopTimesBytes);
}

std::optional<Feed> Feed::fromZipData(const QByteArray& zip, QString* error)
{
    return read(FeedArchive::fromZipData(zip, QStringLiteral("zip"), feedFileNames(), error), error, {},
                DefaultKeptStopTimesBytes);
}

// trip is an unchecked index into the trips. The result is a copy, so it stays valid when another
// call replaces the cache.
std::optional<std::vector<FeedStopTime>> Feed::stopTimes(int trip, QString* error) const
{
    if (m_tables->stopTimesKept)
        return m_tables->stopTimes[std::size_t(trip)];
    const int route = m_tables->trips[std::size_t(trip)].route;
    const std::lock_guard guard(m_cache->lock);
    // Loading route 7 drops route 4, so going back and forth reads the archive each time.
    if (!m_cache->routes.contains(route) && !cacheStopTimes({route}, error))
        return std::nullopt;
    return m_cache->trips.value(trip);
}

// The lock is held.
bool Feed::cacheStopTimes(const QSet<int>& routes, QString* error) const
{
    QSet<int> trips;
    for (int route : routes)
        for (int trip : m_tables->routes[std::size_t(route)].trips)
            trips.insert(trip);
    auto times = readStopTimes(*m_archive, *m_tables, trips, error);
    if (!times)
        return false;
    // Replaced only after the read succeeded: a failed one leaves the cached routes usable.
    m_cache->routes = routes;
    m_cache->trips = std::move(*times);
    return true;
}

bool Feed::keepAllStopTimes(QString* error) const
{
    if (m_tables->stopTimesKept)
        return true;
    QSet<int> all;
    for (int route = 0; route < int(m_tables->routes.size()); ++route)
        all.insert(route);
    const std::lock_guard guard(m_cache->lock);
    // A feed without routes matches the empty cache and needs no read.
    return m_cache->routes == all || cacheStopTimes(all, error);
}

QString Feed::routeName(const QString& routeId) const
{
    const int index = m_tables->routeIndex.value(routeId, -1);
    if (index < 0)
        return {};
    const FeedRoute& route = m_tables->routes[std::size_t(index)];
    QStringList names;
    for (const QString& part : {route.shortName, route.longName})
        if (!part.isEmpty())
            names << part;
    // Short name 12 and long name Harbour give "12 Harbour"; jpName serves only when both are
    // empty.
    return names.isEmpty() ? route.jpName : names.join(u' ');
}

QList<RouteSummary> Feed::routes() const
{
    QList<RouteSummary> out;
    for (const FeedRoute& route : m_tables->routes) {
        RouteSummary summary;
        summary.routeId = route.id;
        summary.name = routeName(route.id);
        summary.tripCount = int(route.trips.size());
        for (int trip : route.trips)
            summary.longestTripStops =
                std::max(summary.longestTripStops, m_tables->trips[std::size_t(trip)].stopCount);
        out << summary;
    }
    return out;
}

QList<TripSummary> Feed::trips(const QString& routeId) const
{
    QList<TripSummary> out;
    const int route = m_tables->routeIndex.value(routeId, -1);
    if (route < 0)
        return out;
    for (int index : m_tables->routes[std::size_t(route)].trips) {
        const FeedTrip& trip = m_tables->trips[std::size_t(index)];
        out << TripSummary{trip.id, trip.headsign, trip.stopCount};
    }
    return out;
}

QString Feed::defaultTrip(const QString& routeId) const
{
    QString best;
    // Starting at -1 lets a trip with 0 stops be chosen. Counts of 12, 15 and 15 pick the second
    // trip, as a tie keeps the earlier one.
    int bestCount = -1;
    for (const TripSummary& trip : trips(routeId))
        if (trip.stopCount > bestCount) {
            best = trip.tripId;
            bestCount = trip.stopCount;
        }
    return best;
}

bool Feed::hasRoute(const QString& routeId) const
{
    return m_tables->routeIndex.contains(routeId);
}

} // namespace Gtfs
