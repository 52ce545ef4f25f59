#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The times of one trip of a route, one entry per stop it keeps to.
struct TimetableStop
{
    int row = 0;       // 1-based row of the stop in the route's .hy3
    int arrival = 0;   // seconds from the service day's 00:00:00, may pass 24:00:00
    int departure = 0; // same; never before arrival
};

struct Timetable
{
    QList<TimetableStop> stops; // rows increasing
};

// The "<n>dia.csv" form: UTF-8 CSV, one line per stop, no header: row,arrival,departure with times
// as HH:MM:SS.
namespace TimetableFile {

constexpr qsizetype MaxBytes = 1 << 20;

struct Parsed
{
    Timetable timetable;
    QString error; // empty on success; names the line of the first bad row
};
Parsed parse(const QByteArray& csv);

QByteArray write(const Timetable& timetable);

// "H:MM:SS" or "HH:MM:SS", hours 0..99; nothing for anything else.
std::optional<int> parseTime(const QString& text);
// "HH:MM:SS"; hours past 24 stay as they are.
QString formatTime(int seconds);

} // namespace TimetableFile
