#pragma once

#include "core/stoprecord.h"
#include "core/timetable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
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
    QString name; // route_short_name and route_long_name as present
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

// A feed's tables. Of stop_times.txt only the rows of one route at a time are kept, read again
// from the feed when another route is imported.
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

    const FeedTables& tables() const { return *m_tables; }
    // The rows of the trip (an index of the tables' trips) in stop_sequence order.
    std::optional<std::vector<FeedStopTime>> stopTimes(int trip, QString* error) const;

  private:
    struct StopTimeCache;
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

struct ImportedRoute
{
    std::vector<StopRecord> stops;   // core/stoprecord.h
    Timetable timetable;             // the trip's times, rows of stops
    QList<TimetableTrip> trips;      // every trip of the route that calls at its stops, trips.txt order
    int ticketNumbers = 0;           // ticket numbers the route issues
    QList<FareCell> fareCellsByRide; // fares of zone pairs with several prices, chosen by the ride's length
    QStringList warnings;
    QList<std::pair<QString, QString>> readings; // written form, ja-Hrkt reading, in stop order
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
