#pragma once

#include "stoprecord.h"

#include <QVariant>

#include <array>
#include <vector>

// The loaded route: rows 1..301, every row empty until a file fills it.
class RouteTable
{
  public:
    static constexpr int RowCount = 301;
    static constexpr int ColumnCount = 152;

    // Row 1..301; another row is the range error.
    const StopRecord& operator()(int row) const;

    void ClearRouteTable();
    // Column 1 is Chimei, 2 SeiriNum, 3..152 Fare(1..150). A row or column out of range raises
    // the range error and writes nothing; a number outside 16 bits raises the overflow error.
    void SetRouteCell(int row, int column, const QVariant& value);
    void SetRouteCell(int row, int column, int16_t value);

    // ClearRouteTable, then rows 1..n from the stops, cell by cell with SetRouteCell.
    void fill(const std::vector<StopRecord>& stops);

  private:
    StopRecord& cell(int row, int column);

    std::array<StopRecord, RowCount> m_rows{};
};
