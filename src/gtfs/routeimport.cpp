#include "gtfsimport.h"

#include "farelookup.h"
#include "feedtables.h"
#include "stopname.h"

#include "core/routetable.h"
#include "platform/encoding.h"

#include <QSet>

#include <cmath>

namespace Gtfs {

namespace {

// Prices are never negative.
constexpr int NoFare = -1;
constexpr int NotLookedUp = -2;

struct RouteStop
{
    const FeedStop* stop = nullptr;
    const FeedStop* named = nullptr; // the parent station, else the stop
    QString name;
    QString zone;
};

QString describe(int number, const RouteStop& stop)
{
    return QStringLiteral("stop %1 \"%2\"").arg(number).arg(stop.name);
}

ImportedRoute failure(QString error)
{
    ImportedRoute route;
    route.error = std::move(error);
    return route;
}

// Fares between the stops of one trip, looked up once per pair of zones.
class FareMatrix
{
  public:
    static constexpr int MissingPairsNamed = 20;

    FareMatrix(const FeedTables& tables, const QString& routeId, const std::vector<RouteStop>& stops)
        : m_tables(tables), m_lookup(tables, routeId), m_stops(stops)
    {
        QHash<QString, int> zones;
        for (const RouteStop& stop : stops) {
            auto it = zones.constFind(stop.zone);
            if (it == zones.constEnd())
                it = zones.insert(stop.zone, int(zones.size()));
            m_zoneOf.push_back(*it);
        }
        m_zoneCount = int(zones.size());
        m_cache.assign(std::size_t(m_zoneCount) * std::size_t(m_zoneCount), NotLookedUp);
    }

    // The fare from stop a to stop b (0-based, a before b); NoFare after an error.
    int fare(int a, int b, ImportedRoute* route)
    {
        int& cached = m_cache[std::size_t(m_zoneOf[std::size_t(a)] * m_zoneCount + m_zoneOf[std::size_t(b)])];
        if (cached == NotLookedUp)
            cached = lookUp(a, b, route);
        return cached;
    }

    // Warnings that sum up pairs of zones after all fares are looked up.
    void summarize(ImportedRoute* route) const
    {
        if (m_missingPairs > MissingPairsNamed)
            route->warnings << QStringLiteral("no fare rule for %1 more pairs of zones: fare 0")
                                   .arg(m_missingPairs - MissingPairsNamed);
        if (m_flatPairs > 0) {
            const FeedFareRule& rule = m_tables.fareRules[std::size_t(m_lookup.flatFareRule())];
            route->warnings << QStringLiteral("no fare rule for %1 pairs of zones: the route's only fare, "
                                              "fare_id \"%2\" of fare_rules.txt:%3, is used for them")
                                   .arg(m_flatPairs)
                                   .arg(m_tables.fares[std::size_t(rule.fare)].id)
                                   .arg(rule.line);
        }
    }

  private:
    int lookUp(int a, int b, ImportedRoute* route)
    {
        const RouteStop& from = m_stops[std::size_t(a)];
        const RouteStop& to = m_stops[std::size_t(b)];
        const FareLookup::Match match = m_lookup.find(from.zone, to.zone);
        const auto pair = [&] {
            return QStringLiteral("from %1 (zone \"%2\") to %3 (zone \"%4\")")
                .arg(describe(a + 1, from), from.zone, describe(b + 1, to), to.zone);
        };
        if (match.rule < 0 && m_lookup.flatFareRule() >= 0) {
            ++m_flatPairs;
            return price(m_lookup.flatFareRule(), route);
        }
        if (match.rule < 0) {
            if (++m_missingPairs <= MissingPairsNamed)
                route->warnings << QStringLiteral("no fare rule %1: fare 0").arg(pair());
            return 0;
        }
        const FeedFareRule& rule = m_tables.fareRules[std::size_t(match.rule)];
        if (match.conflicting >= 0)
            route->warnings << QStringLiteral("fare_rules.txt: lines %1 and %2 give different fares %3: "
                                              "line %1 is used")
                                   .arg(rule.line)
                                   .arg(m_tables.fareRules[std::size_t(match.conflicting)].line)
                                   .arg(pair());
        return price(match.rule, route);
    }

    int price(int ruleIndex, ImportedRoute* route) const
    {
        const FeedFare& fare = m_tables.fares[std::size_t(m_tables.fareRules[std::size_t(ruleIndex)].fare)];
        if (fare.price != std::floor(fare.price) || fare.price > 32767) {
            route->error = QStringLiteral("fare_attributes.txt:%1: price %2 of fare_id \"%3\" is no whole "
                                          "amount up to 32767")
                               .arg(fare.line)
                               .arg(fare.price)
                               .arg(fare.id);
            return NoFare;
        }
        return int(fare.price);
    }

    const FeedTables& m_tables;
    FareLookup m_lookup;
    const std::vector<RouteStop>& m_stops;
    std::vector<int> m_zoneOf;
    int m_zoneCount = 0;
    std::vector<int> m_cache;
    int m_missingPairs = 0;
    int m_flatPairs = 0;
};

// The stops of the trip with their names and zones; fills the readings and name warnings of route.
bool collectStops(const FeedTables& t, const FeedTrip& trip, std::vector<RouteStop>* stops,
                  ImportedRoute* route)
{
    QSet<QString> written;
    for (const FeedStopTime& time : trip.stopTimes) {
        RouteStop stop;
        stop.stop = &t.stops[std::size_t(time.stop)];
        const FeedStop* parent = stop.stop->parent >= 0 ? &t.stops[std::size_t(stop.stop->parent)] : nullptr;
        stop.named = parent && !parent->name.isEmpty() ? parent : stop.stop;
        stop.zone = stop.stop->zone.isEmpty() && parent ? parent->zone : stop.stop->zone;
        const StopName name = toCp932Name(stop.named->name);
        stop.name = name.text;
        const int number = int(stops->size()) + 1;
        if (!name.replaced.isEmpty())
            route->warnings << QStringLiteral("%1: %2").arg(describe(number, stop),
                                                            name.replaced.join(u", "));
        if (Cp932::encode(stop.name).size() > 0xFFFF) {
            route->error = QStringLiteral("stops.txt:%1: the name of stop \"%2\" is longer than 65535 bytes")
                               .arg(stop.named->line)
                               .arg(stop.named->id);
            return false;
        }
        QString reading = t.readingByStop.value(stop.named->id);
        if (reading.isEmpty())
            reading = t.readingByText.value(stop.named->name);
        if (!reading.isEmpty() && !stop.name.isEmpty() && !written.contains(stop.name)) {
            written.insert(stop.name);
            route->readings << std::pair(stop.name, reading);
        }
        stops->push_back(stop);
    }
    return true;
}

using Fares = std::vector<std::vector<int>>; // fares[a][b]: from stop a to the later stop b

// Ticket number of each stop; with sharing, a stop whose fares to every later stop equal those of the
// stop before it takes that stop's number.
std::vector<int> ticketNumbers(const Fares& fares, bool share)
{
    const std::size_t count = fares.size();
    std::vector<int> number(count, 1);
    for (std::size_t n = 1; n < count; ++n) {
        bool same = share;
        for (std::size_t m = n + 1; same && m < count; ++m)
            same = fares[n][m] == fares[n - 1][m];
        number[n] = number[n - 1] + (same ? 0 : 1);
    }
    return number;
}

} // namespace

ImportedRoute importRoute(const Feed& feed, const ImportOptions& options)
{
    const FeedTables& t = feed.tables();
    const int routeIndex = t.routeIndex.value(options.routeId, -1);
    if (routeIndex < 0)
        return failure(QStringLiteral("route \"%1\" is not in the feed").arg(options.routeId));
    const QString tripId = options.tripId.isEmpty() ? feed.defaultTrip(options.routeId) : options.tripId;
    const int tripIndex = t.tripIndex.value(tripId, -1);
    if (tripIndex < 0 || t.trips[std::size_t(tripIndex)].route != routeIndex)
        return failure(
            tripId.isEmpty()
                ? QStringLiteral("route \"%1\" has no trips").arg(options.routeId)
                : QStringLiteral("trip \"%1\" is no trip of route \"%2\"").arg(tripId, options.routeId));
    const FeedTrip& trip = t.trips[std::size_t(tripIndex)];
    const int count = int(trip.stopTimes.size());
    if (count > RouteTable::RowCount)
        return failure(QStringLiteral("trip \"%1\" has %2 stops; a route fare file holds at most %3")
                           .arg(trip.id)
                           .arg(count)
                           .arg(RouteTable::RowCount));
    if (count < 2)
        return failure(QStringLiteral("trip \"%1\" has fewer than two stops").arg(trip.id));

    ImportedRoute route;
    std::vector<RouteStop> stops;
    if (!collectStops(t, trip, &stops, &route))
        return failure(route.error);

    FareMatrix matrix(t, options.routeId, stops);
    Fares fares(std::size_t(count), std::vector<int>(std::size_t(count), 0));
    for (int a = 0; a < count; ++a)
        for (int b = a + 1; b < count; ++b) {
            const int fare = matrix.fare(a, b, &route);
            if (fare == NoFare)
                return failure(route.error);
            fares[std::size_t(a)][std::size_t(b)] = fare;
        }
    matrix.summarize(&route);

    const std::vector<int> number = ticketNumbers(fares, options.shareNumbers);
    std::vector<int> issuer; // issuer[i - 1]: the first stop issuing ticket number i
    for (int n = 0; n < count; ++n)
        if (number[std::size_t(n)] > int(issuer.size()))
            issuer.push_back(n);
    if (int(issuer.size()) > StopRecord::FareCount)
        route.warnings << QStringLiteral("ticket numbers above %1 (from %2 on) have no fare column")
                              .arg(StopRecord::FareCount)
                              .arg(describe(issuer[StopRecord::FareCount] + 1,
                                            stops[std::size_t(issuer[StopRecord::FareCount])]));

    const int columns = std::min(int(issuer.size()), StopRecord::FareCount);
    for (int n = 0; n < count; ++n) {
        StopRecord record;
        record.Chimei = stops[std::size_t(n)].name;
        record.SeiriNum = int16_t(number[std::size_t(n)]);
        for (int i = 1; i <= columns; ++i) {
            const int from = issuer[std::size_t(i - 1)];
            if (from < n)
                record.Fare(i) = int16_t(fares[std::size_t(from)][std::size_t(n)]);
        }
        route.stops.push_back(std::move(record));
    }
    return route;
}

} // namespace Gtfs
