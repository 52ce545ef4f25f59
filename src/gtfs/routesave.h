#pragma once

#include "gtfsimport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace Gtfs {

// Where an imported route is saved: <n>.hy3 with <n>name.csv, <n>rules.csv (and <n>dia.csv) beside it in the
// fare folder, <n>tp.csv and readings.csv in the announcement folder.
struct RouteFilePaths
{
    QString route;
    QString announcements;
    QString readings;  // empty: the readings are left to the caller
    QString timetable; // empty: no timetable is written
    QString routeName;
    QString fareSources; // the fare rule of each fare cell
};
RouteFilePaths routeFilePaths(const QString& fareFolder, const QString& announcementFolder, int routeNumber,
                              bool withTimetable);

// The files the save replaces (readings.csv, which is merged into, is not one of them).
QStringList existingFiles(const RouteFilePaths& paths);

// How the files are read and written; each gives an error text naming the file, or an empty one.
struct FileAccess
{
    std::function<QByteArray(const QString& path, QString* error)> read;
    std::function<QString(const QString& path, const QByteArray& bytes)> write;
    // Whether write could replace the file; every output is checked before the first is written.
    std::function<QString(const QString& path)> check;
    // When write only stages the files: puts them all in their places.
    std::function<QString()> commit;
};

struct SavedFiles
{
    QStringList written; // in the order written, also when a later one failed
    QString error;       // empty when all were written
};

// Writes the route, its name, its fares' rules, its announcements, its readings merged into readings.csv and
// its timetable.
SavedFiles saveImportedRoute(const ImportedRoute& route, const RouteFilePaths& paths,
                             const FileAccess& files);

} // namespace Gtfs
