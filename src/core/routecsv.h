#pragma once

#include "stoprecord.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The route-authoring form of a fare file: UTF-8 CSV (RFC 4180), one line per stop, no header:
// name, SeiriNum, Fare(1)..Fare(150).
namespace RouteCsv {

QByteArray dump(const std::vector<StopRecord>& stops);

struct Parsed
{
    std::vector<StopRecord> stops;
    QString error; // empty on success; names the line of the first bad row
};
// Rows with fewer than 150 fares are zero-filled.
Parsed parse(const QByteArray& csv);

} // namespace RouteCsv
