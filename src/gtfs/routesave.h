#pragma once

#include "gtfsimport.h"

#include "platform/savefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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
class FileAccess
{
  public:
    virtual ~FileAccess() = default;
    virtual QByteArray read(const QString& path, QString* error) = 0;
    virtual QString write(const QString& path, const QByteArray& bytes) = 0;
    // Whether write could replace the file; every output is checked before the first is written.
    virtual QString check(const QString& path) = 0;
    // When write only stages the files: puts them all in their places.
    virtual QString commit() = 0;
};

// The files on the disk: regular files of at most maxReadBytes read (readRegularFile), each output checked
// by checkSavable, and written one by one as saveFile does (Writes::Each) or staged and put in place
// together at commit (Writes::Batch, a SaveBatch).
class DiskFiles final : public FileAccess
{
  public:
    enum class Writes { Each, Batch };
    DiskFiles(qint64 maxReadBytes, Writes writes);

    QByteArray read(const QString& path, QString* error) override;
    QString write(const QString& path, const QByteArray& bytes) override;
    QString check(const QString& path) override;
    QString commit() override;

  private:
    qint64 m_maxReadBytes;
    Writes m_writes;
    SaveBatch m_batch;
};

struct SavedFiles
{
    QStringList written; // in the order written, also when a later one failed
    QString error;       // empty when all were written
};

// Writes the route, its name, its fares' rules, its announcements, its readings merged into readings.csv and
// its timetable.
SavedFiles saveImportedRoute(const ImportedRoute& route, const RouteFilePaths& paths, FileAccess& files);

} // namespace Gtfs
