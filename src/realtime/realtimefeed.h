#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A GTFS-Realtime feed as the program uses it, free of protobuf: what FeedDecoder reads and
// FeedEncoder writes. Times are POSIX seconds; 0 stands for "not given".

enum class VehicleStopStatus {
    IncomingAt = 0,
    StoppedAt = 1,
    InTransitTo = 2,
};

struct RealtimeTrip
{
    QString tripId;
    QString routeId;
    QString startDate; // YYYYMMDD
    QString startTime; // HH:MM:SS
    bool canceled = false;

    bool operator==(const RealtimeTrip&) const = default;
};

struct VehicleReport
{
    QString entityId;
    RealtimeTrip trip;
    QString vehicleId;
    std::optional<quint32> stopSequence;
    QString stopId;
    VehicleStopStatus status = VehicleStopStatus::InTransitTo;
    quint64 timestamp = 0;

    bool operator==(const VehicleReport&) const = default;
};

struct StopTimeReport
{
    enum class Relationship {
        Scheduled = 0,
        Skipped = 1,
        NoData = 2,
        Unscheduled = 3,
    };

    std::optional<quint32> stopSequence;
    QString stopId;
    std::optional<qint32> arrivalDelay;
    std::optional<qint64> arrivalTime;
    std::optional<qint32> departureDelay;
    std::optional<qint64> departureTime;
    Relationship relationship = Relationship::Scheduled;

    bool operator==(const StopTimeReport&) const = default;
};

struct TripReport
{
    QString entityId;
    RealtimeTrip trip;
    QString vehicleId;
    std::vector<StopTimeReport> stops;
    quint64 timestamp = 0;
    std::optional<qint32> delay;

    bool operator==(const TripReport&) const = default;
};

struct RealtimeFeed
{
    QString version = QStringLiteral("2.0");
    bool differential = false;
    quint64 timestamp = 0;
    std::vector<VehicleReport> vehicles;
    std::vector<TripReport> trips;

    bool operator==(const RealtimeFeed&) const = default;
};

// Now, in POSIX seconds; injected where a time is read, so that tests set it.
using RealtimeClock = std::function<qint64()>;
RealtimeClock systemClock();

// A text from a feed or a server, fit to be shown and printed: control and format characters (escapes,
// bidirectional overrides) dropped, at most maxChars characters, "…" where it was cut.
QString printableText(const QString& text, int maxChars = 80);
