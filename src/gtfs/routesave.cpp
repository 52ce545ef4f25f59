/*
 * Names the files of an imported route and saves them through a FileAccess. saveImportedRoute
 * reads and merges the old readings, builds the contents in memory, checks each target and only
 * then writes, stopping at the first error. It never calls commit: with DiskFiles in Batch mode
 * the writes are just staged, and the caller has to commit them after a save without error. In
 * Each mode write saves at once and commit does nothing.
 */
#include "routesave.h"

#include "faresourcefile.h"

#include "core/routedatafiles.h"
#include "core/routefile.h"
#include "core/routename.h"
#include "core/timetable.h"
#include "platform/filereading.h"

#include <QDir>
#include <QFileInfo>

namespace Gtfs {

RouteFilePaths routeFilePaths(const QString& fareFolder, const QString& announcementFolder, int routeNumber,
                              bool withTimetable)
{
    const QDir fares(fareFolder);
    const QDir announcements(announcementFolder);
    // The values follow the field order of RouteFilePaths. As every field is a QString, reordering
    // the struct would mix up the paths without a compile error.
    return RouteFilePaths{
        fares.filePath(RouteDataFiles::routeFileName(routeNumber)),
        announcements.filePath(RouteDataFiles::announcementFileName(routeNumber)),
        announcements.filePath(RouteDataFiles::readingsFileName()),
        withTimetable ? fares.filePath(RouteDataFiles::timetableFileName(routeNumber)) : QString(),
        fares.filePath(RouteDataFiles::routeNameFileName(routeNumber)),
        fares.filePath(RouteDataFiles::fareSourceFileName(routeNumber)),
    };
}

DiskFiles::DiskFiles(qint64 maxReadBytes, Writes writes) : m_maxReadBytes(maxReadBytes), m_writes(writes) {}

QByteArray DiskFiles::read(const QString& path, QString* error)
{
    FileRead read = readRegularFile(path, m_maxReadBytes);
    // The error text is left alone on success, so the caller must pass in an empty one to tell the
    // outcome by it.
    if (!read.ok())
        *error = fileReadError(path, read, m_maxReadBytes);
    return std::move(read.bytes);
}

QString DiskFiles::write(const QString& path, const QByteArray& bytes)
{
    return m_writes == Writes::Batch ? m_batch.add(path, bytes) : saveFile(path, bytes);
}

QString DiskFiles::check(const QString& path)
{
    return checkSavable(path);
}

QString DiskFiles::commit()
{
    return m_writes == Writes::Batch ? m_batch.commit() : QString();
}

QStringList existingFiles(const RouteFilePaths& paths)
{
    QStringList existing;
    for (const QString& path :
         {paths.route, paths.routeName, paths.fareSources, paths.announcements, paths.timetable})
        if (!path.isEmpty() && QFileInfo::exists(path))
            existing.append(path);
    return existing;
}

SavedFiles saveImportedRoute(const ImportedRoute& route, const RouteFilePaths& paths, FileAccess& files)
{
    SavedFiles saved;
    // The readings are merged into the existing file, which must be readable before anything is written.
    QByteArray readings;
    if (!route.readings.isEmpty() && !paths.readings.isEmpty()) {
        // A readings file that does not exist yet counts as empty. If an existing one cannot be
        // read, the save ends here, since merging into nothing would drop its entries.
        const QByteArray before =
            QFileInfo::exists(paths.readings) ? files.read(paths.readings, &saved.error) : QByteArray();
        if (!saved.error.isEmpty())
            return saved;
        readings = mergeReadings(before, route);
    }
    QList<std::pair<QString, QByteArray>> outputs{
        {paths.route, RouteFile::write(route.stops)},
    };
    if (!paths.routeName.isEmpty())
        outputs.append({paths.routeName, RouteNameFile::write(RouteName{route.routeName, route.headsign})});
    if (!paths.fareSources.isEmpty())
        outputs.append({paths.fareSources, FareSourceFile::write(route.fareSources)});
    outputs.append({paths.announcements, announcementFile(route)});
    // Empty when the route has no readings or no path was given for them; readings.csv is then
    // left untouched.
    if (!readings.isEmpty())
        outputs.append({paths.readings, readings});
    if (!paths.timetable.isEmpty())
        outputs.append({paths.timetable, timetableFile(route)});
    // Checked in a pass of its own: if the timetable, last in the list, cannot be replaced, the
    // save stops before the route file is written. A write can still fail later on.
    for (const auto& output : outputs) {
        saved.error = files.check(output.first);
        if (!saved.error.isEmpty())
            return saved;
    }
    for (const auto& [path, bytes] : outputs) {
        saved.error = files.write(path, bytes);
        if (!saved.error.isEmpty())
            return saved;
        // Added only once its write succeeded, as a bare file name without the folder. In Batch
        // mode it means staged, not yet in place.
        saved.written.append(QFileInfo(path).fileName());
    }
    return saved;
}

} // namespace Gtfs
