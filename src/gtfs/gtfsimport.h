#pragma once

#include "core/stoprecord.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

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

class Feed
{
  public:
    // A zip file or a folder. On failure: nullopt, *error = "FILE:LINE: reason" (or "FILE: reason").
    static std::optional<Feed> open(const QString& path, QString* error);
    // The same from the bytes of a zip file.
    static std::optional<Feed> fromZipData(const QByteArray& zip, QString* error);
    // The same from the texts of the files, by file name ("stops.txt", ...).
    static std::optional<Feed> fromFiles(const QHash<QString, QByteArray>& files, QString* error);

    Feed(Feed&&) noexcept;
    Feed& operator=(Feed&&) noexcept;
    ~Feed();

    QList<RouteSummary> routes() const;                     // routes.txt order
    QList<TripSummary> trips(const QString& routeId) const; // trips.txt order
    QString defaultTrip(const QString& routeId) const;      // most stop_times rows, first among equals
    bool hasRoute(const QString& routeId) const;

    const FeedTables& tables() const { return *m_tables; }

  private:
    explicit Feed(std::unique_ptr<FeedTables> tables);
    std::unique_ptr<FeedTables> m_tables;
};

struct ImportOptions
{
    QString routeId;
    QString tripId; // empty: defaultTrip
    bool shareNumbers = false;
};

struct ImportedRoute
{
    std::vector<StopRecord> stops; // core/stoprecord.h
    QStringList warnings;
    QList<std::pair<QString, QString>> readings; // written form, ja-Hrkt reading, in stop order
    QString error;                               // empty on success
};

ImportedRoute importRoute(const Feed& feed, const ImportOptions& options);

// The <route>tp.csv bytes (CP932, CR LF).
QByteArray announcementFile(const ImportedRoute& route);
// readings.csv bytes: the existing entries with the route's readings merged in (same written form: new wins).
QByteArray mergeReadings(const QByteArray& existingReadingsCsv, const ImportedRoute& route);

} // namespace Gtfs
