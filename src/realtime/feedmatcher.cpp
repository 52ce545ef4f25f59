/*
 * Picks the report to follow from a feed and has RowMapping turn its stop into a row. match()
 * tries vehicle positions first and trip updates second, and passes a placed result through
 * taken(). The last vehicle, trip and timestamp are stored only there, so a feed that places
 * nothing leaves them as they were.
 */
#include "feedmatcher.h"

#include "rowmapping.h"

namespace {

// Returns null when every stop is skipped or without data. With now at 100 and times of 80, 95 and
// 110, the stop at 110 is returned.
const StopTimeReport* currentStop(const TripReport& trip, quint64 now)
{
    const StopTimeReport* firstKept = nullptr;
    const StopTimeReport* lastTimed = nullptr;
    for (const StopTimeReport& stop : trip.stops) {
        if (stop.relationship == StopTimeReport::Relationship::Skipped ||
            stop.relationship == StopTimeReport::Relationship::NoData)
            continue;
        if (!firstKept)
            firstKept = &stop;
        // Departure goes first so that a bus standing at a stop still counts as there: arrival 90,
        // departure 105 and now 100 give this stop, not the next.
        const std::optional<qint64> time = stop.departureTime ? stop.departureTime : stop.arrivalTime;
        if (!time)
            continue;
        // Without a time to compare with (now is 0), the first stop that has a time is taken.
        if (now == 0 || *time >= qint64(now))
            return &stop;
        lastTimed = &stop;
    }
    return lastTimed ? lastTimed : firstKept;
}

} // namespace

FeedMatcher::FeedMatcher(FollowTarget target) : m_target(std::move(target)) {}

// A canceled trip is never on the target. When a trip is given, it alone decides and the route is
// not looked at.
bool FeedMatcher::onTarget(const RealtimeTrip& trip, const RowMapping& rows) const
{
    if (trip.canceled)
        return false;
    if (!m_target.tripId.isEmpty())
        return trip.tripId == m_target.tripId;
    return (!trip.routeId.isEmpty() && trip.routeId == m_target.routeId) || rows.hasTrip(trip.tripId);
}

// The vehicle followed so far, else the one on the trip followed so far, else the first on the target.
template <typename Report>
const Report* FeedMatcher::choose(const std::vector<Report>& reports, const RowMapping& rows) const
{
    const Report* first = nullptr;
    const Report* sameTrip = nullptr;
    for (const Report& report : reports) {
        if (!onTarget(report.trip, rows))
            continue;
        // The same vehicle wins at once, wherever it is in the list. A match on the trip is only
        // noted, because the vehicle itself may still come later.
        if (!m_vehicleId.isEmpty() && report.vehicleId == m_vehicleId)
            return &report;
        if (!sameTrip && !m_tripId.isEmpty() && report.trip.tripId == m_tripId)
            sameTrip = &report;
        if (!first)
            first = &report;
    }
    return sameTrip ? sameTrip : first;
}

FeedMatch FeedMatcher::fromVehicle(const VehicleReport& vehicle, const RealtimeFeed& feed,
                                   const RowMapping& rows, int shownRow) const
{
    FeedMatch match;
    match.tripId = vehicle.trip.tripId;
    match.vehicleId = vehicle.vehicleId;
    // 0 stands for "none" in the result only; rows.row() below gets the optional itself and can
    // tell the two apart.
    match.stopSequence = vehicle.stopSequence.value_or(0);
    match.stopId = vehicle.stopId;
    match.timestamp = vehicle.timestamp != 0 ? vehicle.timestamp : feed.timestamp;
    const std::optional<int> row =
        rows.row(vehicle.trip.tripId, vehicle.stopSequence, vehicle.stopId, shownRow);
    match.outcome = row ? FeedMatch::Outcome::Row : FeedMatch::Outcome::NoRow;
    match.row = row.value_or(0);
    return match;
}

FeedMatch FeedMatcher::fromTrip(const TripReport& trip, const RealtimeFeed& feed, const RowMapping& rows,
                                int shownRow) const
{
    FeedMatch match;
    match.fromTripUpdate = true;
    match.tripId = trip.trip.tripId;
    match.vehicleId = trip.vehicleId;
    match.timestamp = trip.timestamp != 0 ? trip.timestamp : feed.timestamp;
    // The feed's own time is preferred as "now", since the trip's timestamp may be older than the
    // feed that carries it.
    const StopTimeReport* stop = currentStop(trip, feed.timestamp != 0 ? feed.timestamp : trip.timestamp);
    match.outcome = FeedMatch::Outcome::NoRow;
    if (!stop)
        return match;
    match.stopSequence = stop->stopSequence.value_or(0);
    match.stopId = stop->stopId;
    if (const std::optional<int> row =
            rows.row(trip.trip.tripId, stop->stopSequence, stop->stopId, shownRow)) {
        match.outcome = FeedMatch::Outcome::Row;
        match.row = *row;
    }
    return match;
}

// Refuses a step back in time, but only for the same vehicle, recognized by its trip when it has
// no id. After a report stamped 500, one stamped 499 is Older and another stamped 500 is taken. A
// report without a timestamp cannot be compared and is taken.
FeedMatch FeedMatcher::taken(FeedMatch match)
{
    const bool sameVehicle =
        !match.vehicleId.isEmpty() ? match.vehicleId == m_vehicleId : match.tripId == m_tripId;
    if (sameVehicle && match.timestamp != 0 && match.timestamp < m_timestamp) {
        match.outcome = FeedMatch::Outcome::Older;
        return match;
    }
    m_vehicleId = match.vehicleId;
    m_tripId = match.tripId;
    m_timestamp = match.timestamp;
    return match;
}

FeedMatch FeedMatcher::match(const RealtimeFeed& feed, const RowMapping& rows, int shownRow)
{
    if (const VehicleReport* vehicle = choose(feed.vehicles, rows)) {
        FeedMatch match = fromVehicle(*vehicle, feed, rows, shownRow);
        if (match.outcome == FeedMatch::Outcome::Row)
            return taken(std::move(match));
        // A trip update of the same trip may still place it.
        if (const TripReport* trip = choose(feed.trips, rows)) {
            FeedMatch fromUpdate = fromTrip(*trip, feed, rows, shownRow);
            if (fromUpdate.outcome == FeedMatch::Outcome::Row)
                return taken(std::move(fromUpdate));
        }
        // Neither source gave a row, so the vehicle position's NoRow result is the one reported.
        return match;
    }
    if (const TripReport* trip = choose(feed.trips, rows)) {
        FeedMatch match = fromTrip(*trip, feed, rows, shownRow);
        return match.outcome == FeedMatch::Outcome::Row ? taken(std::move(match)) : match;
    }
    // A default FeedMatch has the outcome NoVehicle.
    return {};
}
