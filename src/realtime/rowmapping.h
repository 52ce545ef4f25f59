#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Which row of the route's table (1-based, as in the .hy3) a feed's stop is. A trip's stop is found by
// its stop_sequence, else by its stop_id; a trip the mapping does not know is looked up by stop_id over
// the whole route. Where a stop_id stands at several rows (a loop), the first row at or after the row
// shown wins, else the first.
class RowMapping
{
  public:
    virtual ~RowMapping() = default;

    virtual bool hasTrip(const QString& tripId) const = 0;
    virtual std::optional<int> row(const QString& tripId, std::optional<quint32> stopSequence,
                                   const QString& stopId, int shownRow) const = 0;
};

// The mapping filled stop by stop, from a timetable that holds each row's trip, stop_sequence and stop_id.
class TripRowTable : public RowMapping
{
  public:
    void addStop(const QString& tripId, int row, std::optional<quint32> stopSequence, const QString& stopId);

    bool hasTrip(const QString& tripId) const override;
    std::optional<int> row(const QString& tripId, std::optional<quint32> stopSequence, const QString& stopId,
                           int shownRow) const override;

  private:
    struct Stops
    {
        QHash<quint32, int> bySequence;
        QHash<QString, QList<int>> byStopId; // rows increasing
    };
    static void addRow(QList<int>* rows, int row);
    static std::optional<int> pick(const QList<int>& rows, int shownRow);

    QHash<QString, Stops> m_trips;
    QHash<QString, QList<int>> m_routeStops;
};
