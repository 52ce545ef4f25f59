/*
 * Turns one route of an opened feed into stop records, timetables, ticket numbers, fares and fare
 * sources. importRoute drives it: it picks a trip, collects its stops and the timetables of the
 * route's trips, fills a stop-by-stop fare table through FareMatrix, derives the ticket numbers
 * from the finished table, then writes one record per stop. FareMatrix answers from a cache by
 * pair of zones, and its source and byRide depend on fare having been asked first. An error
 * replaces the partial result with the error text alone, while warnings gather in the route and
 * let the import go on.
 */
#include "gtfsimport.h"

#include "farelookup.h"
#include "feedtables.h"
#include "stopname.h"

#include "core/routetable.h"
#include "platform/encoding.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace Gtfs {

namespace {

// Prices are never negative.
constexpr int NoFare = -1;
// Negative like NoFare, so the states of a pair of zones can share one int with its fare. Prices
// start at 0, which is also the fare of a pair without a rule.
constexpr int NotLookedUp = -2;
constexpr int ByRide = -3;

// Ticket numbers on the board's fare cells at once.
constexpr int BoardTicketNumbers = 70;

// One row of the chosen trip. The pointers lead into the stops of FeedTables, so the feed must
// outlive it.
struct RouteStop
{
    const FeedStop* stop = nullptr;
    const FeedStop* named = nullptr; // the parent station, else the stop
    QString name;
    QString zone;
    int zoneKey = -1;
};

// The number is 1-based, as the messages show it; callers with a 0-based stop add 1.
QString describe(int number, const RouteStop& stop)
{
    return QCoreApplication::translate("RouteImport", "停留所 %1「%2」")
        .arg(QString::number(number), stop.name);
}

QString describeInZone(int number, const RouteStop& stop)
{
    return QCoreApplication::translate("RouteImport", "停留所 %1「%2」（ゾーン「%3」）")
        .arg(QString::number(number), stop.name, stop.zone);
}

// Starts from a fresh route, so stops, trips and warnings gathered before the error are dropped.
ImportedRoute failure(QString error)
{
    ImportedRoute route;
    route.error = std::move(error);
    return route;
}

// Fares between the stops of one trip, looked up once per pair of zones. A pair of zones the rules
// give several prices, met by rides of several lengths (a loop passes a zone twice), gives each ride
// the price that fits its length: the shortest the lowest price and so on, the longest all that remain.
class FareMatrix
{
  public:
    static constexpr int MissingPairsNamed = 20;
    static constexpr int RidesNamed = 6;

    // positions: each stop's place along the trip (distance travelled, else its number).
    FareMatrix(const FeedTables& tables, const QString& routeId, const std::vector<RouteStop>& stops,
               std::vector<double> positions, bool byDistance)
        : m_tables(tables), m_lookup(tables, routeId), m_stops(stops), m_positions(std::move(positions)),
          m_byDistance(byDistance)
    {
        // Maps the feed's zone keys to small numbers in order of first appearance, which keeps the
        // pair tables at zones times zones. Stops without a zone share the key -1 and so count as
        // one zone.
        QHash<int, int> zones;
        for (std::size_t k = 0; k < stops.size(); ++k) {
            auto it = zones.constFind(stops[k].zoneKey);
            if (it == zones.constEnd())
                it = zones.insert(stops[k].zoneKey, int(zones.size()));
            m_zoneOf.push_back(*it);
            // A visit ends where the zone changes. Zones A A B A give m_zoneOf 0 0 1 0, the visits
            // 0-1, 2-2 and 3-3, and m_visitOf 0 0 1 2: the return to A is a visit of its own.
            if (k == 0 || m_zoneOf[k] != m_zoneOf[k - 1])
                m_visits.push_back(Visit{*it, int(k), int(k)});
            m_visits.back().last = int(k);
            m_visitOf.push_back(int(m_visits.size()) - 1);
        }
        m_zoneCount = int(zones.size());
        m_cache.assign(std::size_t(m_zoneCount) * std::size_t(m_zoneCount), NotLookedUp);
        m_sources.assign(m_cache.size(), Source{});
        // Kept by pair of stops, not of zones: it marks the single rides that fare has priced by
        // length.
        m_byRide.assign(stops.size() * stops.size(), false);
    }

    // The fare from stop a to stop b (0-based, a before b); NoFare after an error.
    int fare(int a, int b, ImportedRoute* route)
    {
        // Row-major index of the ordered pair of zones. With 3 zones, from zone 1 to zone 2 is 1 *
        // 3 + 2 = 5, and the way back, 2 * 3 + 1 = 7, is a separate entry.
        const int key = m_zoneOf[std::size_t(a)] * m_zoneCount + m_zoneOf[std::size_t(b)];
        int& cached = m_cache[std::size_t(key)];
        if (cached == NotLookedUp) {
            // Cleared first, because lookUp leaves it untouched when no rule fits, and the source
            // of the pair before must not carry over.
            m_looked = Source{};
            cached = lookUp(a, b, key, route);
            m_sources[std::size_t(key)] = m_looked;
        }
        // A plain price and NoFare are both returned here, so an error of a pair is cached too.
        if (cached != ByRide)
            return cached;
        const RidePrices& pair = m_ridePrices[key];
        m_byRide[std::size_t(a) * m_stops.size() + std::size_t(b)] = true;
        // The pair is present for every a before b: followRide ranks all visits of the two zones
        // in travel order, and leaves out a visit paired with itself just when it has a single
        // stop.
        const int rank = pair.rides.value(std::pair(m_visitOf[std::size_t(a)], m_visitOf[std::size_t(b)]));
        // Ranks beyond the last price take the last one. With prices 200 and 300, the ranks 0, 1
        // and 2 give 200, 300 and 300.
        return pair.prices[std::size_t(std::min<qsizetype>(rank, pair.prices.size() - 1))];
    }

    // Stays at -1 and None for a pair without a rule whose fare became 0.
    struct Source
    {
        int rule = -1; // index into the fare rules; -1: none
        FareBasis basis = FareBasis::None;
    };
    // Where the fare from a to b came from, once it is looked up.
    Source source(int a, int b) const
    {
        const int key = m_zoneOf[std::size_t(a)] * m_zoneCount + m_zoneOf[std::size_t(b)];
        if (m_cache[std::size_t(key)] != ByRide)
            return m_sources[std::size_t(key)];
        // Repeats the choice of fare with the same rank and clamp. The rules run parallel to the
        // prices, so the rule found is the one whose price the ride got.
        const RidePrices& pair = m_ridePrices[key];
        const int rank = pair.rides.value(std::pair(m_visitOf[std::size_t(a)], m_visitOf[std::size_t(b)]));
        return {pair.rules[std::size_t(std::min<qsizetype>(rank, qsizetype(pair.rules.size()) - 1))],
                FareBasis::Ride};
    }

    // True when the fare from a to b came by the length of the ride.
    bool byRide(int a, int b) const { return m_byRide[std::size_t(a) * m_stops.size() + std::size_t(b)]; }

    // Warnings that sum up pairs of zones after all fares are looked up; the rules are let go.
    void summarize(ImportedRoute* route)
    {
        // Comes after the last call of fare, since a new pair could no longer be looked up. source
        // and byRide still work, as they read the matrix's own tables.
        m_lookup.release();
        if (m_missingPairs > MissingPairsNamed)
            route->warnings << QCoreApplication::translate(
                                   "RouteImport", "運賃規則のないゾーンの組がほかに %1 あります: 運賃 0")
                                   .arg(m_missingPairs - MissingPairsNamed);
        // Both counters count ordered pairs of zones, not rides, because lookUp runs once per
        // pair. With 25 missing pairs, 20 were named one by one and the summary above reports 5.
        if (m_flatPairs > 0) {
            const FeedFareRule& rule = m_tables.fareRules[std::size_t(m_lookup.flatFareRule())];
            route->warnings
                << QCoreApplication::translate(
                       "RouteImport",
                       "運賃規則のないゾーンの組 %1 には、系統のただ一つの運賃（fare_rules.txt:%3 "
                       "の fare_id「%2」）を使いました")
                       .arg(QString::number(m_flatPairs), m_tables.fares[std::size_t(rule.fare)].id,
                            QString::number(rule.line));
        }
    }

  private:
    // The stops first to last, both included, as 0-based places in the trip. A zone passed twice
    // has two visits.
    struct Visit
    {
        int zone = 0;
        int first = 0; // stops of the trip in the zone, one run of them
        int last = 0;
    };
    // A zone pair whose fare follows the ride: the rank of each pair of visits by length, the prices
    // in ascending order.
    struct RidePrices
    {
        // Keyed by the indexes in m_visits of the boarding and the alighting visit.
        QHash<std::pair<int, int>, int> rides;
        std::vector<int> prices;
        std::vector<int> rules; // of the prices
    };

    // Runs once per pair of zones, for the first pair of stops that asks, so a and b in its
    // warnings stand for all stops of the two zones. It returns a price, ByRide or NoFare, and
    // passes the source back through m_looked.
    int lookUp(int a, int b, int key, ImportedRoute* route)
    {
        const RouteStop& from = m_stops[std::size_t(a)];
        const RouteStop& to = m_stops[std::size_t(b)];
        const FareLookup::Match match = m_lookup.find(from.zoneKey, to.zoneKey);
        // The route's only fare goes before the missing-rule case, so with a flat fare no pair
        // ends up at 0 for want of a rule.
        if (match.rule < 0 && m_lookup.flatFareRule() >= 0) {
            ++m_flatPairs;
            m_looked = {m_lookup.flatFareRule(), FareBasis::Flat};
            return price(m_lookup.flatFareRule(), route);
        }
        if (match.rule < 0) {
            if (++m_missingPairs <= MissingPairsNamed)
                route->warnings << QCoreApplication::translate("RouteImport",
                                                               "%1 から %2 への運賃規則がありません: 運賃 0")
                                       .arg(describeInZone(a + 1, from), describeInZone(b + 1, to));
            // Zero rather than NoFare: a missing rule is a warning, and the import goes on.
            return 0;
        }
        const FeedFareRule& rule = m_tables.fareRules[std::size_t(match.rule)];
        m_looked = {match.rule, FareBasis::Rule};
        // followRide returns true for an error as well, so route->error tells the two apart. When
        // it returns false the pair falls through to the single matched rule, with the warning
        // about conflicting lines if there is one.
        if (match.priced.size() > 1 && followRide(a, b, match, &m_ridePrices[key], route))
            return route->error.isEmpty() ? ByRide : NoFare;
        if (match.conflicting >= 0)
            route->warnings << QCoreApplication::translate(
                                   "RouteImport",
                                   "fare_rules.txt: %1 行目と %2 行目で %3 から %4 への運賃が違います: "
                                   "%1 行目を使いました")
                                   .arg(QString::number(rule.line),
                                        QString::number(
                                            m_tables.fareRules[std::size_t(match.conflicting)].line),
                                        describeInZone(a + 1, from), describeInZone(b + 1, to));
        return price(match.rule, route);
    }

    // Ranks the rides of the zone pair by length; false when they are all of one length.
    bool followRide(int a, int b, const FareLookup::Match& match, RidePrices* pair, ImportedRoute* route)
    {
        // Example: stops in zones A B C A B, placed by number. A to B has the rides 0-1, 0-4 and
        // 3-4 with lengths 1, 4 and 1. The distinct lengths 1 and 4 give the ranks 0, 1 and 0, so
        // prices of 200 and 300 become 200, 300 and 200.
        const int zoneA = m_zoneOf[std::size_t(a)];
        const int zoneB = m_zoneOf[std::size_t(b)];
        struct Ride
        {
            int from = 0;
            int to = 0;
            double length = 0;
        };
        std::vector<Ride> rides;
        for (int va = 0; va < int(m_visits.size()); ++va) {
            if (m_visits[std::size_t(va)].zone != zoneA)
                continue;
            // Starts at va because a ride cannot go back along the trip. va equals vb just for a
            // fare within one zone, and then needs two stops in the visit to be a ride.
            for (int vb = va; vb < int(m_visits.size()); ++vb) {
                const Visit& x = m_visits[std::size_t(va)];
                const Visit& y = m_visits[std::size_t(vb)];
                if (y.zone != zoneB || (va == vb && x.first == x.last))
                    continue;
                // The shortest ride between the two visits; within one visit, none is shorter.
                const double length =
                    va == vb ? 0 : m_positions[std::size_t(y.first)] - m_positions[std::size_t(x.last)];
                // The length belongs to the pair of visits, so every ride between the same two
                // visits gets the same fare, wherever in the zones it starts and ends.
                rides.push_back(Ride{va, vb, length});
            }
        }
        std::vector<double> lengths;
        for (const Ride& ride : rides)
            lengths.push_back(ride.length);
        std::sort(lengths.begin(), lengths.end());
        // Equal lengths must collapse to one entry, as a rank is an index into this list;
        // duplicates would push longer rides to higher prices.
        lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
        // Leaves before anything is written to pair, so the caller can go on with the single rule.
        if (lengths.size() < 2)
            return false;

        // Sorted in a copy, since the match is const. Rules of equal price keep the order the
        // lookup gave them.
        std::vector<int> rules = match.priced;
        std::stable_sort(rules.begin(), rules.end(), [&](int x, int y) { return fareOf(x) < fareOf(y); });
        QStringList prices;
        for (int ruleIndex : rules) {
            const int value = price(ruleIndex, route);
            // price has set route->error. True makes the caller see it and return NoFare instead
            // of trying the single rule.
            if (value == NoFare)
                return true;
            pair->prices.push_back(value);
            pair->rules.push_back(ruleIndex);
            prices << QCoreApplication::translate("RouteImport", "%1 （%2 行目）")
                          .arg(value)
                          .arg(m_tables.fareRules[std::size_t(ruleIndex)].line);
        }
        // Just decides which rides the warning names, shortest first. The ranks come from lengths
        // and do not depend on this order.
        std::sort(rides.begin(), rides.end(),
                  [](const Ride& x, const Ride& y) { return x.length < y.length; });
        QStringList named;
        for (const Ride& ride : rides) {
            // Finds the ride's own length, which is in the list exactly, so comparing doubles is
            // no problem here.
            const int rank =
                int(std::lower_bound(lengths.begin(), lengths.end(), ride.length) - lengths.begin());
            pair->rides.insert(std::pair(ride.from, ride.to), rank);
            if (named.size() < RidesNamed) {
                // Named from the first stop of the boarding visit to the last stop of the
                // alighting one, the widest span that has this fare.
                const Visit& x = m_visits[std::size_t(ride.from)];
                const Visit& y = m_visits[std::size_t(ride.to)];
                named << QCoreApplication::translate("RouteImport", "停留所 %1-%2: %3")
                             .arg(x.first + 1)
                             .arg(y.last + 1)
                             .arg(pair->prices[std::size_t(
                                 std::min<qsizetype>(rank, qsizetype(pair->prices.size()) - 1))]);
            }
        }
        if (int(rides.size()) > RidesNamed)
            named
                << QCoreApplication::translate("RouteImport", "ほか %1").arg(int(rides.size()) - RidesNamed);
        const QString warning =
            m_byDistance ? QCoreApplication::translate(
                               "RouteImport",
                               "fare_rules.txt: ゾーン「%1」からゾーン「%2」への運賃が複数あります（%3）: "
                               "乗車距離（shape_dist_traveled）の短い順に安い運賃を当てました（%4）")
                         : QCoreApplication::translate(
                               "RouteImport",
                               "fare_rules.txt: ゾーン「%1」からゾーン「%2」への運賃が複数あります（%3）: "
                               "乗車の停留所数の少ない順に安い運賃を当てました（%4）");
        route->warnings << warning.arg(m_stops[std::size_t(a)].zone, m_stops[std::size_t(b)].zone,
                                       prices.join(QStringLiteral(", ")), named.join(QStringLiteral("; ")));
        return true;
    }

    double fareOf(int ruleIndex) const
    {
        return m_tables.fares[std::size_t(m_tables.fareRules[std::size_t(ruleIndex)].fare)].price;
    }

    // Fares are checked when a pair of zones uses them, so an unusable fare elsewhere in the feed
    // does not stop the import of this route.
    int price(int ruleIndex, ImportedRoute* route) const
    {
        const FeedFare& fare = m_tables.fares[std::size_t(m_tables.fareRules[std::size_t(ruleIndex)].fare)];
        // The fares end up in int16_t cells, hence the bound of 32767. A price of 180.5 differs
        // from its floor 180 and is refused rather than rounded.
        if (fare.price != std::floor(fare.price) || fare.price > 32767) {
            route->error =
                QCoreApplication::translate(
                    "RouteImport",
                    "fare_attributes.txt:%1: fare_id「%3」の運賃 %2 は %4 までの整数ではありません")
                    .arg(fare.line)
                    .arg(fare.price)
                    .arg(fare.id)
                    .arg(32767);
            return NoFare;
        }
        return int(fare.price);
    }

    // The tables and the stops are held by reference and must outlive the matrix; the stops must
    // also keep their number and order, as the tables below are indexed by them.
    const FeedTables& m_tables;
    FareLookup m_lookup;
    const std::vector<RouteStop>& m_stops;
    std::vector<double> m_positions;
    bool m_byDistance = false;
    // By stop: the small number of its zone, not the feed's zone key.
    std::vector<int> m_zoneOf;
    // By stop: the index of its visit.
    std::vector<int> m_visitOf;
    std::vector<Visit> m_visits;
    int m_zoneCount = 0;
    std::vector<int> m_cache;      // by pair of zones: the fare, NotLookedUp or ByRide
    std::vector<Source> m_sources; // by pair of zones
    Source m_looked;               // of the pair being looked up
    // By the same key as m_cache. An entry can be present but empty, when the rides were all of
    // one length; it is read just where the cache says ByRide.
    QHash<int, RidePrices> m_ridePrices;
    std::vector<bool> m_byRide;
    int m_missingPairs = 0;
    int m_flatPairs = 0;
};

// The route's fare sources numbered from the feed's rules, each rule and id added once.
class SourceNumbers
{
  public:
    // The lists are sized by the whole feed with -1 for not yet added, so finding a number again
    // is an index rather than a hash of strings.
    SourceNumbers(const FeedTables& t, FareSources& sources)
        : m_tables(t), m_sources(sources), m_ruleNumbers(t.fareRules.size(), -1),
          m_idNumbers(t.idOfKey.size(), -1), m_fareNumbers(t.fares.size(), -1)
    {
    }

    // The number of the feed's rule (-1: none) in the route's fare sources.
    int rule(int index)
    {
        // A cell without a rule keeps -1, which FareSources::at takes as no rule.
        if (index < 0)
            return -1;
        int& number = m_ruleNumbers[std::size_t(index)];
        if (number < 0) {
            const FeedFareRule& rule = m_tables.fareRules[std::size_t(index)];
            const FeedFare& fare = m_tables.fares[std::size_t(rule.fare)];
            int& fareId = m_fareNumbers[std::size_t(rule.fare)];
            if (fareId < 0)
                fareId = m_sources.addId(fare.id);
            number = m_sources.addRule(fare.price, rule.line, fareId, id(rule.route), id(rule.origin),
                                       id(rule.destination));
        }
        return number;
    }

  private:
    int id(int key)
    {
        // An id the rule does not give still gets a number, so FareSources::at can index its ids
        // without a test for each.
        if (key < 0)
            return m_sources.addId(QString());
        int& number = m_idNumbers[std::size_t(key)];
        if (number < 0)
            number = m_sources.addId(m_tables.idOfKey[std::size_t(key)]);
        return number;
    }

    const FeedTables& m_tables;
    FareSources& m_sources;
    std::vector<int> m_ruleNumbers; // by the feed's rule
    std::vector<int> m_idNumbers;   // by the feed's key
    std::vector<int> m_fareNumbers; // by the feed's fare
};

// The stops of the trip with their names and zones; fills the readings and name warnings of route.
bool collectStops(const FeedTables& t, const std::vector<FeedStopTime>& times, std::vector<RouteStop>* stops,
                  ImportedRoute* route)
{
    QSet<QString> written;
    for (const FeedStopTime& time : times) {
        RouteStop stop;
        stop.stop = &t.stops[std::size_t(time.stop)];
        // Name and zone fall back separately: the parent's name goes before the stop's own, while
        // the parent's zone is used just when the stop has none. A platform can thus show its
        // station's name and keep its own zone.
        const FeedStop* parent = stop.stop->parent >= 0 ? &t.stops[std::size_t(stop.stop->parent)] : nullptr;
        stop.named = parent && !parent->name.isEmpty() ? parent : stop.stop;
        const FeedStop* zoned = stop.stop->zone.isEmpty() && parent ? parent : stop.stop;
        stop.zone = zoned->zone;
        stop.zoneKey = zoned->zoneKey;
        const StopName name = toCp932Name(stop.named->name);
        stop.name = name.text;
        const int number = int(stops->size()) + 1;
        if (!name.replaced.isEmpty())
            route->warnings << QStringLiteral("%1: %2").arg(describe(number, stop),
                                                            name.replaced.join(u", "));
        // Measured on the encoded bytes, not the characters, since CP932 takes one or two bytes
        // for each.
        if (Cp932::encode(stop.name).size() > 0xFFFF) {
            route->error =
                QCoreApplication::translate("RouteImport",
                                            "stops.txt:%1: 停留所「%2」の名前が %3 バイトを超えます")
                    .arg(QString::number(stop.named->line), stop.named->id, QString::number(0xFFFF));
            return false;
        }
        QString reading = t.readingByStop.value(stop.named->id);
        // Looked up by the feed's own name, before characters were replaced for CP932; the reading
        // is then stored under the replaced form.
        if (reading.isEmpty())
            reading = t.readingByText.value(stop.named->name);
        // One reading per written form, the first found. A loop that calls at the same stop twice
        // adds it once.
        if (!reading.isEmpty() && !stop.name.isEmpty() && !written.contains(stop.name)) {
            written.insert(stop.name);
            route->readings << std::pair(stop.name, reading);
        }
        stops->push_back(stop);
    }
    return true;
}

// Rows with a time; a missing arrival or departure is taken from the other. rows[k] is the route's
// row of times[k]; a time before the row before is left out.
Timetable timetableOf(const FeedTables& t, const std::vector<FeedStopTime>& times,
                      const std::vector<int>& rows)
{
    Timetable timetable;
    for (std::size_t k = 0; k < times.size(); ++k) {
        // With both times missing this is -1 and the row is dropped below. With just an arrival of
        // 36000, the departure becomes 36000 too.
        const int arrival = times[k].arrival >= 0 ? times[k].arrival : times[k].departure;
        const int departure = times[k].departure >= 0 ? times[k].departure : times[k].arrival;
        // Compared with the last row kept, not the last one read. After 36000, a row at 35400 is
        // dropped and a following 36300 is kept, because it is still measured against 36000.
        const bool inOrder = timetable.stops.isEmpty() || arrival >= timetable.stops.last().departure;
        if (arrival >= 0 && departure >= arrival && inOrder)
            timetable.stops.append(TimetableStop{rows[k], arrival, departure, times[k].sequence,
                                                 t.stops[std::size_t(times[k].stop)].id});
    }
    return timetable;
}

// The route's rows (from 1) of another trip's stops, each after the one before; none when the trip
// calls somewhere the route does not.
std::optional<std::vector<int>> rowsAlong(const std::vector<FeedStopTime>& route,
                                          const std::vector<FeedStopTime>& trip)
{
    std::vector<int> rows;
    std::size_t next = 0;
    for (const FeedStopTime& time : trip) {
        // Takes the earliest match, which leaves the most rows for the stops to come. On a route A
        // B C A, the trip B A gives rows 2 and 4, while C B finds no B after C and gives none.
        while (next < route.size() && route[next].stop != time.stop)
            ++next;
        if (next == route.size())
            return std::nullopt;
        // The increment turns the index into a row from 1 and also steps past it, so a stop called
        // at twice needs two rows of the route.
        rows.push_back(int(++next));
    }
    return rows;
}

// Every trip of the route that calls at its stops, with its service days.
bool tripsOf(const Feed& feed, int routeIndex, const std::vector<FeedStopTime>& routeTimes,
             ImportedRoute* route)
{
    const FeedTables& t = feed.tables();
    int elsewhere = 0;
    for (int index : t.routes[std::size_t(routeIndex)].trips) {
        QString error;
        const std::optional<std::vector<FeedStopTime>> times = feed.stopTimes(index, &error);
        if (!times) {
            route->error = error;
            return false;
        }
        const std::optional<std::vector<int>> rows = rowsAlong(routeTimes, *times);
        // A trip without rows matches any route with an empty list, so it has to be tested for
        // separately.
        if (!rows || times->empty()) {
            ++elsewhere;
            continue;
        }
        const FeedTrip& feedTrip = t.trips[std::size_t(index)];
        TimetableTrip trip;
        trip.tripId = feedTrip.id;
        trip.serviceId = feedTrip.service;
        const auto service = t.services.constFind(feedTrip.service);
        // A service missing from calendar.txt leaves weekdays and dates at their defaults; the
        // trip is still kept with its serviceId.
        if (service != t.services.constEnd()) {
            trip.weekdays = service->weekdays;
            trip.startDate = service->start;
            trip.endDate = service->end;
        }
        trip.timetable = timetableOf(t, *times, *rows);
        // A trip whose rows all lack a usable time is left out, and is not part of the count in
        // the warning below.
        if (!trip.timetable.stops.isEmpty())
            route->trips.append(trip);
    }
    if (elsewhere > 0)
        route->warnings << QCoreApplication::translate(
                               "RouteImport",
                               "この系統の %1 便はほかの停留所に止まるため、時刻表に入れません")
                               .arg(elsewhere);
    return true;
}

// Each stop's place along the trip: shape_dist_traveled when every stop has it and it never goes
// back (true), else the stop's number.
bool distancesAlong(const std::vector<FeedStopTime>& times, std::vector<double>* positions)
{
    // All or nothing, since distances and stop numbers cannot be compared with each other.
    // Distances 0, 1.2 and none give the places 0, 1 and 2. Equal neighbours are allowed.
    bool distances = !times.empty();
    for (std::size_t k = 0; k < times.size() && distances; ++k)
        distances = times[k].distance >= 0 && (k == 0 || times[k].distance >= times[k - 1].distance);
    for (std::size_t k = 0; k < times.size(); ++k)
        positions->push_back(distances ? times[k].distance : double(k));
    return distances;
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
        // Starts after n because stop n has no fare to itself. If stops 0 and 1 both pay 250 to
        // stop 2, stop 1 shares number 1, whatever the fare from 0 to 1 is. The last stop has
        // nothing to compare and so shares when sharing is on.
        for (std::size_t m = n + 1; same && m < count; ++m)
            same = fares[n][m] == fares[n - 1][m];
        // Numbers rise by at most 1 from stop to stop, which importRoute relies on when it lists
        // the issuers.
        number[n] = number[n - 1] + (same ? 0 : 1);
    }
    return number;
}

} // namespace

void FareSources::reserve(qsizetype cells)
{
    // As many rules as cells is the most needed by a caller that adds each rule once, as
    // SourceNumbers does.
    m_cells.reserve(cells);
    m_rules.reserve(cells);
}

void FareSources::squeeze()
{
    m_cells.squeeze();
    m_rules.squeeze();
}

int FareSources::addId(const QString& id)
{
    auto it = m_idNumbers.constFind(id);
    if (it == m_idNumbers.constEnd()) {
        // The number is the index the id is about to take in m_ids, so the hash and the list must
        // grow together.
        it = m_idNumbers.insert(id, int(m_ids.size()));
        m_ids.append(id);
    }
    return *it;
}

FareSource FareSources::at(qsizetype k) const
{
    const Cell& cell = m_cells.at(k);
    FareSource source;
    source.cell = cell.cell;
    source.basis = cell.basis;
    // Without a rule the ids, price and line keep their defaults; cell and basis are set either
    // way.
    if (cell.rule >= 0) {
        const Rule& rule = m_rules.at(cell.rule);
        source.fareId = m_ids.at(rule.fareId);
        source.price = rule.price;
        source.line = rule.line;
        source.routeId = m_ids.at(rule.routeId);
        source.originId = m_ids.at(rule.originId);
        source.destinationId = m_ids.at(rule.destinationId);
    }
    return source;
}

QList<FareSource> FareSources::list() const
{
    QList<FareSource> out;
    out.reserve(m_cells.size());
    for (qsizetype k = 0; k < m_cells.size(); ++k)
        out.append(at(k));
    return out;
}

// The steps depend on each other: the stops carry the zones the fares need, ticket sharing
// compares complete rows of fares, and the records need both numbers and fares.
ImportedRoute importRoute(const Feed& feed, const ImportOptions& options)
{
    const FeedTables& t = feed.tables();
    const int routeIndex = t.routeIndex.value(options.routeId, -1);
    if (routeIndex < 0)
        return failure(QCoreApplication::translate("RouteImport", "系統「%1」はフィードにありません")
                           .arg(options.routeId));
    const QString tripId = options.tripId.isEmpty() ? feed.defaultTrip(options.routeId) : options.tripId;
    const int tripIndex = t.tripIndex.value(tripId, -1);
    // Also refuses a trip of another route, whose stops and fares would not belong to this one.
    if (tripIndex < 0 || t.trips[std::size_t(tripIndex)].route != routeIndex)
        return failure(
            tripId.isEmpty()
                ? QCoreApplication::translate("RouteImport", "系統「%1」には便がありません")
                      .arg(options.routeId)
                : QCoreApplication::translate("RouteImport", "便「%1」は系統「%2」の便ではありません")
                      .arg(tripId, options.routeId));
    const FeedTrip& trip = t.trips[std::size_t(tripIndex)];
    // The row count comes from the tables, so a trip of unfit length is refused before its stop
    // times are fetched, which can mean reading stop_times.txt again.
    const int count = trip.stopCount;
    if (count > RouteTable::RowCount)
        return failure(
            QCoreApplication::translate("RouteImport",
                                        "便「%1」の停留所は %2 あります。運賃データに書けるのは %3 までです")
                .arg(trip.id)
                .arg(count)
                .arg(RouteTable::RowCount));
    if (count < 2)
        return failure(
            QCoreApplication::translate("RouteImport", "便「%1」の停留所が 2 つ未満です").arg(trip.id));

    QString error;
    const std::optional<std::vector<FeedStopTime>> times = feed.stopTimes(tripIndex, &error);
    if (!times)
        return failure(error);

    ImportedRoute route;
    route.routeName = feed.routeName(options.routeId);
    route.headsign = trip.headsign.isEmpty() ? trip.stopHeadsign : trip.headsign;
    std::vector<RouteStop> stops;
    if (!collectStops(t, *times, &stops, &route))
        return failure(route.error);
    // The chosen trip defines the rows, so its k-th stop is row k + 1; other trips are fitted to
    // these rows by rowsAlong.
    std::vector<int> ownRows(times->size());
    for (std::size_t k = 0; k < ownRows.size(); ++k)
        ownRows[k] = int(k) + 1;
    route.timetable = timetableOf(t, *times, ownRows);
    if (!tripsOf(feed, routeIndex, *times, &route))
        return failure(route.error);

    std::vector<double> positions;
    const bool byDistance = distancesAlong(*times, &positions);
    FareMatrix matrix(t, options.routeId, stops, std::move(positions), byDistance);
    // Only cells above the diagonal are filled, as rides go forward. The size is the counted rows
    // while stops has one entry per row read, so the two must agree.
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
    // The first stop with a new number issues it. Numbers 1 1 2 3 give the issuers 0, 2 and 3.
    for (int n = 0; n < count; ++n)
        if (number[std::size_t(n)] > int(issuer.size()))
            issuer.push_back(n);
    route.ticketNumbers = int(issuer.size());
    if (route.ticketNumbers > BoardTicketNumbers)
        route.warnings
            << (options.shareNumbers
                    ? QCoreApplication::translate(
                          "RouteImport",
                          "この系統は整理券番号を %1 使います。運賃表示器に一度に出せるのは %2 までです")
                    : QCoreApplication::translate(
                          "RouteImport",
                          "この系統は整理券番号を %1 使います。運賃表示器に一度に出せるのは %2 "
                          "までです（整理券番号の共用で減らせることがあります）"))
                   .arg(route.ticketNumbers)
                   .arg(BoardTicketNumbers);
    // issuer[FareCount] is the stop that issues number FareCount + 1, the first without a column.
    // The import goes on and those fares are left out.
    if (int(issuer.size()) > StopRecord::FareCount)
        route.warnings << QCoreApplication::translate(
                              "RouteImport", "整理券番号 %1 を超える番号（%2 から）には運賃の列がありません")
                              .arg(StopRecord::FareCount)
                              .arg(describe(issuer[StopRecord::FareCount] + 1,
                                            stops[std::size_t(issuer[StopRecord::FareCount])]));

    const int columns = std::min(int(issuer.size()), StopRecord::FareCount);
    // A cell for each ticket number issued before a stop.
    qsizetype cells = 0;
    // Counts ahead exactly what the loop below adds. The issuers ascend, so before just moves
    // forward. Four stops without sharing and with enough columns give 0 + 1 + 2 + 3 = 6 cells.
    for (int n = 0, before = 0; n < count; ++n) {
        while (before < int(issuer.size()) && issuer[std::size_t(before)] < n)
            ++before;
        cells += std::min(before, columns);
    }
    route.fareSources.reserve(cells);
    route.stops.reserve(std::size_t(count));
    // Writes into route.fareSources by reference, so it must not be used once the route is
    // returned.
    SourceNumbers numbers(t, route.fareSources);
    for (int n = 0; n < count; ++n) {
        StopRecord record;
        record.Chimei = stops[std::size_t(n)].name;
        record.SeiriNum = int16_t(number[std::size_t(n)]);
        for (int i = 1; i <= columns; ++i) {
            // The issuer's fare holds for every stop sharing the number, because sharing demanded
            // equal fares to all later stops.
            const int from = issuer[std::size_t(i - 1)];
            // A ticket issued at this stop or later has no ride to it, so its cell keeps the
            // record's default.
            if (from < n) {
                // The cast loses nothing, as FareMatrix refuses prices above 32767.
                record.Fare(i) = int16_t(fares[std::size_t(from)][std::size_t(n)]);
                if (matrix.byRide(from, n))
                    route.fareCellsByRide.append(FareCell{n, i});
                // Reads what the fare loop above cached; all pairs with from before n have been
                // asked for there.
                const FareMatrix::Source source = matrix.source(from, n);
                route.fareSources.add(FareCell{n, i}, source.basis, numbers.rule(source.rule));
            }
        }
        route.stops.push_back(std::move(record));
    }
    route.fareSources.squeeze();
    return route;
}

} // namespace Gtfs
