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
