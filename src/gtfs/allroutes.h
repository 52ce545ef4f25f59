#pragma once

#include "gtfsimport.h"
#include "routesave.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace Gtfs {

struct AllRoutesOptions
{
    QString fareFolder;
    QString announcementFolder;
    bool shareNumbers = false;
    bool withTimetable = true;
};

struct RouteReport
{
    QString routeId;
    QString name;
    int number = 0; // 0: not saved
    int stops = 0;
    QStringList warnings;
    QString error; // why the route could not be imported
};

struct AllRoutesReport
{
    QList<RouteReport> routes; // routes.txt order, as far as the import came
    QStringList written;       // file names, in the order written
    QString error;             // a file could not be written: the import stopped there
    bool cancelled = false;
    int savedCount() const;
    int failedCount() const;
};

// Told after each route how many of how many are done; false stops before the next one.
using RoutesProgress = std::function<bool(int done, int total)>;

// The index of the routes saved: routes.csv in the fare folder.
QString routeIndexFileName();
QByteArray routeIndex(const AllRoutesReport& report);

// Imports and saves every route of the feed, each as a single import would, under numbers free in the
// fare folder (proposedRouteNumbers): nothing there is replaced but readings.csv, merged into, and
// routes.csv, written last. A route that cannot be imported leaves its number unused. A file that
// cannot be written stops the import; the routes saved before it stay, with their readings and index.
AllRoutesReport importAllRoutes(const Feed& feed, const AllRoutesOptions& options, FileAccess& files,
                                const RoutesProgress& progress = {});

} // namespace Gtfs
