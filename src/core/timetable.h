#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The times of one trip of a route, one entry per stop it keeps to.
struct TimetableStop
{
    int row = 0;              // 1-based row of the stop in the route's .hy3
    int arrival = 0;          // seconds from the service day's 00:00:00, may pass 24:00:00
    int departure = 0;        // same; never before arrival
    qint64 stopSequence = -1; // GTFS stop_sequence of the stop in its trip, -1 when not known
    QString stopId;           // GTFS stop_id, empty when not known
};

struct Timetable
{
    QList<TimetableStop> stops; // rows increasing
};

// One trip of a route: its times and the days it runs on.
struct TimetableTrip
{
    static constexpr uint8_t EveryDay = 0x7F;

    QString tripId;              // GTFS trip_id, empty when not known
    QString serviceId;           // GTFS service_id, empty when not known
    uint8_t weekdays = EveryDay; // bit 0 Monday .. bit 6 Sunday
    QDate startDate, endDate;    // the service's calendar; invalid when not known
    Timetable timetable;

    // dayOfWeek as QDate gives it: 1 Monday .. 7 Sunday.
    bool runsOn(int dayOfWeek) const;
    // The first departure of the trip in seconds, -1 without times.
    int firstDeparture() const;
};

// The "<n>dia.csv" file, UTF-8 CSV. The first form holds one trip: one line per stop, no header:
// row,arrival,departure with times as HH:MM:SS. The versioned form (docs/timetable-format.md) starts
// with the line "nubara-timetable,2" and holds every trip of the route with its service days.
namespace TimetableFile {

constexpr qsizetype MaxBytes = 8 << 20;
constexpr int Version = 2;

struct Parsed
{
    QList<TimetableTrip> trips; // the first form gives one trip running every day
    int version = 0;            // 1 for the first form, 0 when nothing was read
    QString error;              // empty on success; names the line of the first bad row
};
Parsed parse(const QByteArray& csv);
// The file at path: a regular file of at most MaxBytes, parsed. The route's one timetable reader.
Parsed read(const QString& path);

// The first form, one trip.
QByteArray write(const Timetable& timetable);
// The versioned form.
QByteArray write(const QList<TimetableTrip>& trips);

// "H:MM:SS" or "HH:MM:SS", hours 0..99; nothing for anything else.
std::optional<int> parseTime(const QString& text);
// "HH:MM:SS"; hours past 24 stay as they are.
QString formatTime(int seconds);
// "HH:MM" of a trip's first departure, as trips are named.
QString formatTripTime(int seconds);

// The trips running on dayOfWeek (1 Monday .. 7 Sunday), as indices of trips in the order of their
// first departure. A day without trips gives them all.
QList<int> tripsOfDay(const QList<TimetableTrip>& trips, int dayOfWeek);
// The trip whose first departure is at minute "HH:MM" (seconds from 00:00 of the service day);
// of several, the first running on dayOfWeek, else the first. -1 for none.
int tripAt(const QList<TimetableTrip>& trips, int minuteSeconds, int dayOfWeek);

} // namespace TimetableFile
