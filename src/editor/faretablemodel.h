#pragma once

#include "core/stoprecord.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QUndoStack>

#include <optional>
#include <vector>

// The times of one stop, in seconds from the service day's 00:00:00; none for a stop without them.
struct StopTimes
{
    std::optional<int> arrival;
    std::optional<int> departure;
    bool operator==(const StopTimes&) const = default;
};

// The fare table of one route: stops down; the name, the ticket number, the times and Fare(1..n) across.
// Every change made through this model is one step of its undo stack; what the route file cannot
// hold is refused with editRefused and lastError.
class FareTableModel : public QAbstractTableModel
{
    Q_OBJECT

  public:
    static constexpr int NameColumn = 0;
    static constexpr int NumberColumn = 1;
    static constexpr int ArrivalColumn = 2;
    static constexpr int DepartureColumn = 3;
    static constexpr int FirstFareColumn = 4;
    static constexpr int MaxStops = 301;
    static constexpr int DefaultShownFares = 70;
    static constexpr int MaxNameBytes = 0xFFFF;

    explicit FareTableModel(QObject* parent = nullptr);

    const std::vector<StopRecord>& stops() const { return m_stops; }
    // One entry per stop.
    const std::vector<StopTimes>& times() const { return m_times; }
    // Replaces the whole route and forgets the undo history; times missing at the end are none.
    void setStops(std::vector<StopRecord> stops, std::vector<StopTimes> times = {});
    QUndoStack* undoStack() { return &m_undo; }

    // The number of fare columns, 70 to 150.
    int shownFares() const { return m_shownFares; }
    void setShownFares(int count);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Cells to be checked by the author, by 0-based row and ticket number, with the reason shown.
    void setMarkedCells(QSet<std::pair<int, int>> cells, const QString& reason);
    bool isMarked(const QModelIndex& index) const;

    // Empty when the value can be held by the column, else the reason; *converted is the stored form.
    static QString check(int column, const QVariant& value, QVariant* converted = nullptr);
    // The stored form: a time is its seconds, or nothing.
    QVariant cellValue(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Edits, each one undoable step.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool fill(const QModelIndexList& cells, const QVariant& value);
    // Rows of tab-separated cells, as spreadsheets copy them, from topLeft on; the block must fit.
    bool paste(const QModelIndex& topLeft, const QString& text);
    QString copy(const QModelIndex& topLeft, const QModelIndex& bottomRight) const;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;
    QString lastError() const { return m_lastError; }

    // The plain changes the undo commands make; they check nothing and record nothing.
    void applyCell(int row, int column, const QVariant& value);
    void applyInsert(int row, const std::vector<StopRecord>& stops, const std::vector<StopTimes>& times);
    std::pair<std::vector<StopRecord>, std::vector<StopTimes>> applyRemove(int row, int count);
    void applyMove(int sourceRow, int count, int destinationChild);

  Q_SIGNALS:
    void editRefused(const QModelIndex& index, const QString& message);

  private:
    bool refuse(const QModelIndex& index, const QString& message);
    // All or nothing, one undo step.
    bool setCells(const QList<std::pair<QModelIndex, QVariant>>& cells, const QString& text);

    std::vector<StopRecord> m_stops;
    std::vector<StopTimes> m_times; // as many as m_stops
    QUndoStack m_undo;
    int m_shownFares = DefaultShownFares;
    bool m_readOnly = false;
    QString m_lastError;
    QSet<std::pair<int, int>> m_marked;
    QString m_markReason;
};
