#pragma once

#include "core/stoprecord.h"
#include "core/timetable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Routes of a GTFS-JP feed (zip file or folder) turned into route fare files, announcements and readings.
namespace Gtfs {

struct RouteSummary
{
    QString routeId;
    QString name; // route_short_name and route_long_name as present, else routes_jp.txt's stops
    int tripCount = 0;
    int longestTripStops = 0;
};

struct TripSummary
{
    QString tripId;
    QString headsign;
    int stopCount = 0;
};

struct FeedTables;
struct FeedStopTime;
class FeedArchive;

// Told how many bytes of the feed's files are read out of how many; false cancels the reading.
using FeedProgress = std::function<bool(qint64 done, qint64 total)>;

// A feed's tables. Of a large stop_times.txt only the rows of one route at a time are kept, read
// again from the feed when another route is imported, or of every route after keepAllStopTimes.
class Feed
{
  public:
    // A zip file or a folder. On failure: nullopt, *error = "FILE:LINE: reason" (or "FILE: reason",
    // or "cancelled" when the progress returned false).
    static std::optional<Feed> open(const QString& path, QString* error, const FeedProgress& progress = {});
    // The same from the bytes of a zip file.
    static std::optional<Feed> fromZipData(const QByteArray& zip, QString* error);
    // The same from the texts of the files, by file name ("stops.txt", ...). A stop_times.txt larger
    // than keptStopTimesBytes is read again for each route imported rather than kept.
    static std::optional<Feed> fromFiles(const QHash<QString, QByteArray>& files, QString* error,
                                         qint64 keptStopTimesBytes = DefaultKeptStopTimesBytes);
    static constexpr qint64 DefaultKeptStopTimesBytes = 64ll * 1024 * 1024;

    Feed(Feed&&) noexcept;
    Feed& operator=(Feed&&) noexcept;
    ~Feed();

    QList<RouteSummary> routes() const;                     // routes.txt order
    QList<TripSummary> trips(const QString& routeId) const; // trips.txt order
    QString defaultTrip(const QString& routeId) const;      // most stop_times rows, first among equals
    bool hasRoute(const QString& routeId) const;
    QString routeName(const QString& routeId) const; // RouteSummary::name
    // Reads the stop times of every route at once when they are not all kept, so that importing
    // every route reads stop_times.txt no more than once again.
    bool keepAllStopTimes(QString* error) const;

    const FeedTables& tables() const { return *m_tables; }
    // The rows of the trip (an index of the tables' trips) in stop_sequence order.
    std::optional<std::vector<FeedStopTime>> stopTimes(int trip, QString* error) const;

  private:
    struct StopTimeCache;
    bool cacheStopTimes(const QSet<int>& routes, QString* error) const;
    Feed(std::unique_ptr<FeedArchive> archive, std::unique_ptr<FeedTables> tables);
    static std::optional<Feed> read(std::unique_ptr<FeedArchive> archive, QString* error,
                                    const FeedProgress& progress, qint64 keptStopTimesBytes);
    std::unique_ptr<FeedArchive> m_archive;
    std::unique_ptr<FeedTables> m_tables;
    std::unique_ptr<StopTimeCache> m_cache;
};

struct ImportOptions
{
    QString routeId;
    QString tripId; // empty: defaultTrip
    bool shareNumbers = false;
};

// A cell of the fare table: the 0-based stop and the ticket number.
struct FareCell
{
    int row = 0;
    int ticket = 0;
    bool operator==(const FareCell&) const = default;
};

// How a fare came of the feed's fare rules: the most specific rule, the route's only fare for a pair
// without a rule, one of several prices chosen by the ride's length, or no rule (fare 0).
enum class FareBasis { Rule, Flat, Ride, None };

// The fare rule a cell's fare came from (fare_rules.txt).
struct FareSource
{
    FareCell cell;
    FareBasis basis = FareBasis::None;
    QString fareId;
    double price = 0;
    int line = 0;
    QString routeId;
    QString originId;
    QString destinationId;
    bool operator==(const FareSource&) const = default;
};

// The fare rules of every fare cell of a route, each rule held once.
class FareSources
{
  public:
    // rule: the cell's rule as addRule gave it, -1 for none.
    void add(FareCell cell, FareBasis basis, int rule) { m_cells.append(Cell{cell, basis, rule}); }
    // Room for cells and as many rules, so that a large route is not copied as it grows; squeeze
    // gives back what was not used.
    void reserve(qsizetype cells);
    void squeeze();
    // An id of the feed (fare, route or zone), each kept once; its number for addRule.
    int addId(const QString& id);
    // A rule by its price, line in fare_rules.txt and ids; its number for add.
    int addRule(double price, int line, int fareId, int routeId, int originId, int destinationId)
    {
        m_rules.append(Rule{price, line, fareId, routeId, originId, destinationId});
        return int(m_rules.size()) - 1;
    }
    bool isEmpty() const { return m_cells.isEmpty(); }
    qsizetype size() const { return m_cells.size(); }
    FareSource at(qsizetype k) const;
    QList<FareSource> list() const;

  private:
    struct Cell
    {
        FareCell cell;
        FareBasis basis = FareBasis::None;
        int rule = -1;
    };
    // A rule's ids as numbers into m_ids: a route of many stops can use a rule a cell.
    struct Rule
    {
        double price = 0;
        int line = 0;
        int fareId = 0;
        int routeId = 0;
        int originId = 0;
        int destinationId = 0;
    };
    QList<Cell> m_cells;
    QList<Rule> m_rules;
    QStringList m_ids;
    QHash<QString, int> m_idNumbers;
};

struct ImportedRoute
{
    std::vector<StopRecord> stops;   // core/stoprecord.h
    Timetable timetable;             // the trip's times, rows of stops
    QList<TimetableTrip> trips;      // every trip of the route that calls at its stops, trips.txt order
    int ticketNumbers = 0;           // ticket numbers the route issues
    QList<FareCell> fareCellsByRide; // fares of zone pairs with several prices, chosen by the ride's length
    FareSources fareSources;         // of every fare cell of a ride, row by row
    QStringList warnings;
    QList<std::pair<QString, QString>> readings; // written form, ja-Hrkt reading, in stop order
    QString routeName;                           // RouteSummary::name
    QString headsign;                            // the trip's trip_headsign, else its first stop_headsign
    QString error;                               // empty on success
};

ImportedRoute importRoute(const Feed& feed, const ImportOptions& options);

// The <route>dia.csv bytes: every trip, in the versioned form.
QByteArray timetableFile(const ImportedRoute& route);
// The <route>tp.csv bytes (CP932, CR LF).
QByteArray announcementFile(const ImportedRoute& route);
// readings.csv bytes: the existing entries with the route's readings merged in (same written form: new wins).
QByteArray mergeReadings(const QByteArray& existingReadingsCsv, const ImportedRoute& route);

} // namespace Gtfs
