#include "bussnapshot.h"

#include <algorithm>

namespace {

RealtimeFeed header(quint64 now)
{
    RealtimeFeed feed;
    feed.version = QStringLiteral("2.0");
    feed.timestamp = now;
    return feed;
}

} // namespace

RealtimeFeed BusSnapshot::vehiclePositions(quint64 now) const
{
    RealtimeFeed feed = header(now);
    if (!onRoute)
        return feed;
    VehicleReport vehicle;
    vehicle.entityId = vehicleId;
    vehicle.trip = trip;
    vehicle.trip.routeId = routeId;
    vehicle.vehicleId = vehicleId;
    vehicle.stopSequence = stopSequence;
    vehicle.stopId = stopId;
    vehicle.status = status;
    vehicle.timestamp = timestamp;
    feed.vehicles.push_back(std::move(vehicle));
    return feed;
}

RealtimeFeed BusSnapshot::tripUpdates(quint64 now) const
{
    RealtimeFeed feed = header(now);
    // A trip update names a trip; a bus stepped by hand without a timetable has none.
    if (!onRoute || trip.tripId.isEmpty())
        return feed;
    TripReport update;
    update.entityId = vehicleId;
    update.trip = trip;
    update.trip.routeId = routeId;
    update.vehicleId = vehicleId;
    update.timestamp = timestamp;
    update.delay = delay;
    if (stopSequence || !stopId.isEmpty()) {
        StopTimeReport stop;
        stop.stopSequence = stopSequence;
        stop.stopId = stopId;
        stop.arrivalDelay = delay;
        if (!delay)
            stop.relationship = StopTimeReport::Relationship::NoData;
        update.stops.push_back(std::move(stop));
    }
    feed.trips.push_back(std::move(update));
    return feed;
}

namespace BusTimes {

qint32 delaySeconds(qint64 cameUpAtMs, qint64 scheduledCameUpMs, qint64 clockMs, qint64 departureMs)
{
    qint64 lateMs = scheduledCameUpMs >= 0 && cameUpAtMs >= 0 ? cameUpAtMs - scheduledCameUpMs : 0;
    if (departureMs >= 0 && clockMs > departureMs)
        lateMs = std::max(lateMs, clockMs - departureMs);
    // Whole seconds toward zero, as a timetable counts them.
    return qint32(std::clamp<qint64>(lateMs / 1000, -86400, 86400));
}

VehicleStopStatus status(int row, qint64 clockMs, qint64 arrivalMs)
{
    if (row <= 1 || (arrivalMs >= 0 && clockMs >= arrivalMs))
        return VehicleStopStatus::StoppedAt;
    return VehicleStopStatus::InTransitTo;
}

} // namespace BusTimes
