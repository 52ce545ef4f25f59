#pragma once

#include "realtime/realtimefeed.h"

#include <QString>

#include <optional>

// The console's own bus at one moment, as it is served: the route and trip, the stop the board shows,
// and how late the run is.
struct BusSnapshot
{
    bool onRoute = false; // false before the first reset: the feeds hold no entity
    QString routeId;
    RealtimeTrip trip; // routeId is filled in from above
    QString vehicleId;
    std::optional<quint32> stopSequence;
    QString stopId;
    VehicleStopStatus status = VehicleStopStatus::StoppedAt;
    quint64 timestamp = 0;       // when the bus last changed, POSIX seconds
    std::optional<qint32> delay; // seconds late (negative: early), from the run's clock against the timetable

    bool operator==(const BusSnapshot&) const = default;

    // The feed of /vehicle-positions and /trip-updates, its header stamped at `now`.
    RealtimeFeed vehiclePositions(quint64 now) const;
    RealtimeFeed tripUpdates(quint64 now) const;
};

// The rules that turn the console's run into a snapshot. Times are milliseconds of the service day;
// -1 stands for "not in the timetable".
namespace BusTimes {

// How late the bus is, in seconds (negative: early): how late the row shown came up against the
// timetable, or, once the row's departure has passed with the row still shown, how far past it the
// run's clock is, whichever is later.
qint32 delaySeconds(qint64 cameUpAtMs, qint64 scheduledCameUpMs, qint64 clockMs, qint64 departureMs);

// At the first row, or once the run's clock has reached the row's arrival, the bus stands at the stop;
// otherwise it is on its way to it.
VehicleStopStatus status(int row, qint64 clockMs, qint64 arrivalMs);

} // namespace BusTimes
