/*
 * Keeps the route in a fixed array and checks each row number, so a bad one raises an error
 * instead of reaching past the array. fill clears everything first, which keeps rows of a longer
 * earlier route from staying behind a shorter one.
 */
#include "routetable.h"

#include "platform/vberror.h"
#include "platform/vbvalue.h"

const StopRecord& RouteTable::operator()(int row) const
{
    if (row < 1 || row > RowCount)
        throw VbError(VbError::SubscriptOutOfRange);
    return m_rows[std::size_t(row - 1)];
}

void RouteTable::ClearRouteTable()
{
    m_rows.fill(StopRecord{});
}

StopRecord& RouteTable::cell(int row, int column)
{
    if (row < 1 || row > RowCount || column < 1 || column > ColumnCount)
        throw VbError(VbError::SubscriptOutOfRange);
    return m_rows[std::size_t(row - 1)];
}

void RouteTable::SetRouteCell(int row, int column, int16_t value)
{
    StopRecord& record = cell(row, column);
    if (column == 1)
        record.Chimei = QString::number(value);
    else if (column == 2)
        record.SeiriNum = value;
    else
        record.Fare(column - 2) = value;
}

void RouteTable::SetRouteCell(int row, int column, const QVariant& value)
{
    // The cell is checked before the value is converted, and the conversion ends before the
    // assignment, so an overflow leaves the old value.
    StopRecord& record = cell(row, column);
    if (column == 1)
        record.Chimei = Vb::toText(value);
    else if (column == 2)
        record.SeiriNum = Vb::toInt16(value);
    else
        record.Fare(column - 2) = Vb::toInt16(value);
}

void RouteTable::fill(const std::vector<StopRecord>& stops)
{
    ClearRouteTable();
    for (int k = 1; k <= int(stops.size()); ++k) {
        const StopRecord& stop = stops[std::size_t(k - 1)];
        // The name goes through the QVariant overload, the numbers through the int16_t one, which
        // needs no conversion. Column 3 is Fare(1).
        SetRouteCell(k, 1, stop.Chimei);
        SetRouteCell(k, 2, stop.SeiriNum);
        for (int c = 3; c <= ColumnCount; ++c)
            SetRouteCell(k, c, stop.Fare(c - 2));
    }
}
