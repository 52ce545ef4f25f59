/*
 * Files each stop under its trip and under the whole route, then answers lookups from the trip's
 * tables or, for an unknown trip, the route's. Row lists are kept increasing, which the binary
 * searches rely on.
 */
#include "rowmapping.h"

#include <algorithm>

void TripRowTable::addStop(const QString& tripId, int row, std::optional<quint32> stopSequence,
                           const QString& stopId)
{
    Stops& stops = m_trips[tripId];
    if (stopSequence)
        stops.bySequence.insert(*stopSequence, row);
    if (!stopId.isEmpty()) {
        addRow(&stops.byStopId[stopId], row);
        addRow(&m_routeStops[stopId], row);
    }
}

void TripRowTable::addRow(QList<int>* rows, int row)
{
    const auto at = std::lower_bound(rows->begin(), rows->end(), row);
    // Many trips share a stop's row, so one already listed is not added again.
    if (at == rows->end() || *at != row)
        rows->insert(at, row);
}

bool TripRowTable::hasTrip(const QString& tripId) const
{
    return !tripId.isEmpty() && m_trips.contains(tripId);
}

std::optional<int> TripRowTable::pick(const QList<int>& rows, int shownRow)
{
    if (rows.isEmpty())
        return std::nullopt;
    const auto at = std::lower_bound(rows.begin(), rows.end(), shownRow);
    // Rows 3 and 9 give 9 when row 5 is shown, and 3 when row 10 is shown.
    return at != rows.end() ? *at : rows.first();
}

std::optional<int> TripRowTable::row(const QString& tripId, std::optional<quint32> stopSequence,
                                     const QString& stopId, int shownRow) const
{
    const auto trip = tripId.isEmpty() ? m_trips.end() : m_trips.find(tripId);
    if (trip != m_trips.end()) {
        if (stopSequence) {
            const auto found = trip->bySequence.find(*stopSequence);
            if (found != trip->bySequence.end())
                return *found;
        }
        // A known trip that lacks the stop gives no row; the route's table is not tried.
        return pick(trip->byStopId.value(stopId), shownRow);
    }
    return pick(m_routeStops.value(stopId), shownRow);
}
