/*
 * Imports a whole feed route by route and saves each result under a number that no fare file uses
 * yet. The stop times are loaded for all routes up front and the numbers are chosen once, then
 * each route is imported, saved and recorded in the report. Readings are collected in memory on
 * the way and written together with the index after the loop. One commit follows the loop, whether
 * it finished, was cancelled or hit a write error.
 */
#include "allroutes.h"

#include "routenumber.h"

#include "platform/csvreader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Gtfs {

int AllRoutesReport::savedCount() const
{
    return int(
        std::count_if(routes.begin(), routes.end(), [](const RouteReport& r) { return r.number > 0; }));
}

// A route whose files could not be written is in neither count: its number stays 0 and its own
// error empty, as the reason goes to the report's error.
int AllRoutesReport::failedCount() const
{
    return int(
        std::count_if(routes.begin(), routes.end(), [](const RouteReport& r) { return !r.error.isEmpty(); }));
}

QString routeIndexFileName()
{
    return QStringLiteral("routes.csv");
}

QByteArray routeIndex(const AllRoutesReport& report)
{
    // Each break character becomes one space, so that a route stays one line of the index: CR LF
    // gives two spaces.
    const auto oneLine = [](QString text) { return text.replace(u'\r', u' ').replace(u'\n', u' '); };
    QString out = QStringLiteral("number,route_id,name,stops\r\n");
    for (const RouteReport& route : report.routes)
        if (route.number > 0)
            out += QStringLiteral("%1,%2,%3,%4\r\n")
                       .arg(route.number)
                       .arg(Csv::quoted(oneLine(route.routeId)), Csv::quoted(oneLine(route.name)))
                       .arg(route.stops);
    return out.toUtf8();
}

namespace {

// readings.csv with the readings of every route merged in, as route after route would, and routes.csv
// of the routes saved; the error of the first that could not be written.
QString saveReadingsAndIndex(AllRoutesReport& report, const ImportedRoute& readings,
                             const QString& readingsPath, const QString& fareFolder, FileAccess& files)
{
    QList<std::pair<QString, QByteArray>> outputs;
    if (!readings.readings.isEmpty()) {
        QString error;
        // A missing file counts as empty, but one that exists and cannot be read ends the function
        // before anything is written, so its readings are not replaced by the new ones alone.
        const QByteArray before =
            QFileInfo::exists(readingsPath) ? files.read(readingsPath, &error) : QByteArray();
        if (!error.isEmpty())
            return error;
        outputs.append({readingsPath, mergeReadings(before, readings)});
    }
    outputs.append({QDir(fareFolder).filePath(routeIndexFileName()), routeIndex(report)});
    for (const auto& [path, bytes] : outputs) {
        if (const QString error = files.write(path, bytes); !error.isEmpty())
            return error;
        report.written << QFileInfo(path).fileName();
    }
    return {};
}

} // namespace

AllRoutesReport importAllRoutes(const Feed& feed, const AllRoutesOptions& options, FileAccess& files,
                                const RoutesProgress& progress)
{
    AllRoutesReport report;
    if (!feed.keepAllStopTimes(&report.error))
        return report;
    const QList<RouteSummary> routes = feed.routes();
    QStringList names;
    for (const RouteSummary& route : routes)
        names << route.name;
    ImportedRoute readings; // of every route saved, in their order
    QString readingsPath;
    // Entry k belongs to routes[k], so names must keep one entry for each route, also for those
    // that fail later.
    const QList<int> numbers =
        proposedRouteNumbers(names, [&](int number) { return fareFileExists(options.fareFolder, number); });
    for (qsizetype k = 0; k < routes.size(); ++k) {
        if (progress && !progress(int(k), int(routes.size()))) {
            report.cancelled = true;
            break;
        }
        const RouteSummary& summary = routes[k];
        RouteReport entry{summary.routeId, summary.name, 0, 0, {}, {}};
        const ImportedRoute route = importRoute(feed, {summary.routeId, {}, options.shareNumbers});
        entry.warnings = route.warnings;
        entry.error = route.error;
        entry.stops = int(route.stops.size());
        if (!route.error.isEmpty()) {
            report.routes << entry;
            continue;
        }
        const int number = numbers[k];
        // The readings of every route are merged into readings.csv once, after the routes.
        RouteFilePaths paths =
            routeFilePaths(options.fareFolder, options.announcementFolder, number, options.withTimetable);
        readingsPath = paths.readings;
        paths.readings.clear();
        const SavedFiles saved = saveImportedRoute(route, paths, files);
        if (saved.error.isEmpty())
            readings.readings << route.readings;
        // Noted before the error is looked at, so files named by a failed save are reported too.
        report.written << saved.written;
        if (!saved.error.isEmpty()) {
            report.error = saved.error;
            report.routes << entry;
            break;
        }
        entry.number = number;
        report.routes << entry;
    }
    if (progress && !report.cancelled && report.error.isEmpty())
        progress(int(routes.size()), int(routes.size()));
    // What was saved stays, also when a later route could not be: with its readings, listed, committed.
    QString error;
    // With nothing saved, an index from an earlier run is left as it is.
    if (report.savedCount() > 0)
        error = saveReadingsAndIndex(report, readings, readingsPath, options.fareFolder, files);
    // The commit runs in any case; its error counts only when merging and indexing gave none, and
    // a save error already in the report goes before both.
    if (const QString committed = files.commit(); error.isEmpty())
        error = committed;
    if (report.error.isEmpty())
        report.error = error;
    return report;
}

} // namespace Gtfs
