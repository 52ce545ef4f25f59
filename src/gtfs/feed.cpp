/*
 * Reads a feed into tables once and answers questions about its routes and trips from them. The
 * factory functions each make an archive and pass it to read. Stop times are the exception: where
 * the tables do not keep them, stopTimes reads them from the archive again, one route at a time,
 * so the feed holds on to its archive.
 */
#include "gtfsimport.h"

#include "feedtables.h"

#include <algorithm>
#include <mutex>

namespace Gtfs {

// Held through a pointer because a mutex cannot be moved, while a Feed can. lock guards route and
// trips, which change together.
struct Feed::StopTimeCache
{
    std::mutex lock;
    int route = -1;
    QHash<int, std::vector<FeedStopTime>> trips;
};

Feed::Feed(std::unique_ptr<FeedArchive> archive, std::unique_ptr<FeedTables> tables)
    : m_archive(std::move(archive)), m_tables(std::move(tables)), m_cache(std::make_unique<StopTimeCache>())
{
}
// Defined here, where StopTimeCache is complete, because unique_ptr needs the full type to delete
// it.
Feed::Feed(Feed&&) noexcept = default;
Feed& Feed::operator=(Feed&&) noexcept = default;
Feed::~Feed() = default;

std::optional<Feed> Feed::read(std::unique_ptr<FeedArchive> archive, QString* error,
                               const FeedProgress& progress, qint64 keptStopTimesBytes)
{
    // A null archive gets no error text here; open and fromZipData have already passed error to
    // FeedArchive.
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

std::optional<std::vector<FeedStopTime>> Feed::stopTimes(int trip, QString* error) const
{
    if (m_tables->stopTimesKept)
        return m_tables->stopTimes[std::size_t(trip)];
    const int route = m_tables->trips[std::size_t(trip)].route;
    // The lock is held while the archive is read, so a second thread asking for the same route
    // waits and then finds it cached.
    const std::lock_guard guard(m_cache->lock);
    if (m_cache->route != route) {
        const std::vector<int>& routeTrips = m_tables->routes[std::size_t(route)].trips;
        auto times =
            readStopTimes(*m_archive, *m_tables, QSet<int>(routeTrips.begin(), routeTrips.end()), error);
        if (!times)
            return std::nullopt;
        // Set after a successful read, so a failure leaves the earlier route's times usable.
        m_cache->route = route;
        m_cache->trips = std::move(*times);
    }
    // A copy, which stays valid when another route replaces the cache; a trip with no entry gives
    // an empty list.
    return m_cache->trips.value(trip);
}

QList<RouteSummary> Feed::routes() const
{
    QList<RouteSummary> out;
    for (const FeedRoute& route : m_tables->routes) {
        RouteSummary summary;
        summary.routeId = route.id;
        QStringList names;
        // Skipping an empty name keeps join from leaving a stray space.
        for (const QString& part : {route.shortName, route.longName})
            if (!part.isEmpty())
                names << part;
        summary.name = names.join(u' ');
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
    // Below any real count, so that a trip with 0 stops can still be chosen. Among equal counts
    // the first trip stays, and an unknown route, having no trips, gives an empty id.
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
