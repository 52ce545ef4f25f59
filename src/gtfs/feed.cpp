#include "gtfsimport.h"

#include "feedtables.h"

#include <algorithm>

namespace Gtfs {

Feed::Feed(std::unique_ptr<FeedTables> tables) : m_tables(std::move(tables)) {}
Feed::Feed(Feed&&) noexcept = default;
Feed& Feed::operator=(Feed&&) noexcept = default;
Feed::~Feed() = default;

std::optional<Feed> Feed::fromFiles(const QHash<QString, QByteArray>& files, QString* error)
{
    std::unique_ptr<FeedTables> tables = parseFeedTables(files, error);
    if (!tables)
        return std::nullopt;
    return Feed(std::move(tables));
}

std::optional<Feed> Feed::open(const QString& path, QString* error)
{
    const auto files = readFeedFiles(path, feedFileNames(), error);
    if (!files)
        return std::nullopt;
    return fromFiles(*files, error);
}

std::optional<Feed> Feed::fromZipData(const QByteArray& zip, QString* error)
{
    const auto files = readZipFiles(zip, QStringLiteral("zip"), feedFileNames(), error);
    if (!files)
        return std::nullopt;
    return fromFiles(*files, error);
}

QList<RouteSummary> Feed::routes() const
{
    QList<RouteSummary> out;
    for (const FeedRoute& route : m_tables->routes) {
        RouteSummary summary;
        summary.routeId = route.id;
        QStringList names;
        for (const QString& part : {route.shortName, route.longName})
            if (!part.isEmpty())
                names << part;
        summary.name = names.join(u' ');
        summary.tripCount = int(route.trips.size());
        for (int trip : route.trips)
            summary.longestTripStops =
                std::max(summary.longestTripStops, int(m_tables->trips[std::size_t(trip)].stopTimes.size()));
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
        out << TripSummary{trip.id, trip.headsign, int(trip.stopTimes.size())};
    }
    return out;
}

QString Feed::defaultTrip(const QString& routeId) const
{
    QString best;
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
