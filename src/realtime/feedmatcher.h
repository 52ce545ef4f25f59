#pragma once

#include "realtime/realtimefeed.h"

#include <QString>

class RowMapping;

// What to follow: the vehicle on trip tripId, or, with no trip given, a vehicle on route routeId (by its
// trip's route_id, or a trip the route's mapping knows).
struct FollowTarget
{
    QString routeId;
    QString tripId;
};

struct FeedMatch
{
    enum class Outcome {
        Row,       // row holds the vehicle's stop
        NoVehicle, // no vehicle or trip update on the target
        NoRow,     // the vehicle's stop is not a row of the route
        Older,     // the vehicle's report is older than the last one taken
    };
    Outcome outcome = Outcome::NoVehicle;
    int row = 0;
    QString tripId;
    QString vehicleId;
    quint32 stopSequence = 0;
    QString stopId;
    quint64 timestamp = 0; // the report's own, else the feed's
    bool fromTripUpdate = false;
};

// Finds the followed vehicle in a feed and the row of its stop: its current_stop_sequence, else its
// stop_id, whatever its current_status. Once a vehicle is found it is kept while it stays on the target.
// A feed with no vehicle position on the target is read for trip updates: the vehicle's stop is then the
// first stop time, neither skipped nor without data, whose time is not before the feed's (the first of
// them when none carries a time, the last when all are past).
class FeedMatcher
{
  public:
    explicit FeedMatcher(FollowTarget target);

    const FollowTarget& target() const { return m_target; }
    FeedMatch match(const RealtimeFeed& feed, const RowMapping& rows, int shownRow);

  private:
    bool onTarget(const RealtimeTrip& trip, const RowMapping& rows) const;
    template <typename Report>
    const Report* choose(const std::vector<Report>& reports, const RowMapping& rows) const;
    FeedMatch fromVehicle(const VehicleReport& vehicle, const RealtimeFeed& feed, const RowMapping& rows,
                          int shownRow) const;
    FeedMatch fromTrip(const TripReport& trip, const RealtimeFeed& feed, const RowMapping& rows,
                       int shownRow) const;
    FeedMatch taken(FeedMatch match);

    FollowTarget m_target;
    QString m_vehicleId;
    QString m_tripId;
    quint64 m_timestamp = 0;
};
