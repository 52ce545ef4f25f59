#pragma once

#include "faretablemodel.h"

#include "core/stoprecord.h"

#include <QString>

#include <vector>

// Reading and writing a route in its two forms: the fare file .hy3 and the authoring CSV.
// Every function gives an error text (naming the file, in the user's language) instead of throwing.
namespace RouteFiles {

// What the editor holds of a route: its stops and, one per stop, their times.
struct Document
{
    std::vector<StopRecord> stops;
    std::vector<StopTimes> times;
};

struct Opened
{
    Document document;
    QString error;   // empty on success
    QString warning; // what was left out of a document that opened all the same
};

// A fare file with the timetable beside it; a timetable that cannot be read opens as no times.
Opened openRoute(const QString& path);
// A fare file, and with times the timetable beside it; a route with times needs a route number's name.
QString saveRoute(const QString& path, const Document& document);
// The authoring CSV, which holds no times.
Opened importCsv(const QString& path);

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
