#pragma once

#include "faretablemodel.h"

#include "core/stoprecord.h"

#include <QString>

#include <vector>

// Reading and writing a route in its two forms: the fare file .hy3 and the authoring CSV.
// Every function gives an error text (Japanese, naming the file) instead of throwing.
namespace RouteFiles {

struct Loaded
{
    std::vector<StopRecord> stops;
    QString error; // empty on success
};

Loaded readHy3(const QString& path);
Loaded readCsv(const QString& path);
// Written whole or not at all; an error leaves an existing file as it was.
QString writeHy3(const QString& path, const std::vector<StopRecord>& stops);
QString writeCsv(const QString& path, const std::vector<StopRecord>& stops);
QString writeBytes(const QString& path, const QByteArray& bytes);
// The bytes of a regular file of at most maxBytes; *error when there are none.
QByteArray readBytes(const QString& path, qint64 maxBytes, QString* error);

// The timetable beside a fare file "<n>.hy3"; empty when the fare file's name is no route number.
QString timetablePath(const QString& routePath);
struct LoadedTimes
{
    std::vector<StopTimes> times; // one per stop
    QString error;                // empty on success
};
// A missing file is a route without times; a row past the last stop is an error.
LoadedTimes readTimetable(const QString& path, std::size_t stopCount);
// A row with one time keeps to it both ways.
QString writeTimetable(const QString& path, const std::vector<StopTimes>& times);

} // namespace RouteFiles
