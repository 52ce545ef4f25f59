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

void RouteTable::SetRouteCell(int row, int column, const QVariant& value)
{
    if (row < 1 || row > RowCount || column < 1 || column > ColumnCount)
        throw VbError(VbError::SubscriptOutOfRange);
    StopRecord& record = m_rows[std::size_t(row - 1)];
    if (column == 1)
        record.Chimei = Vb::toText(value);
    else if (column == 2)
        record.SeiriNum = Vb::toInt16(value);
    else
        record.Fare(column - 2) = Vb::toInt16(value);
}
