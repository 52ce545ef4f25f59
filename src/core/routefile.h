#pragma once

#include "stoprecord.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class QIODevice;

// The binary route fare file ".hy3": a signed 16-bit count, then count records of
// name length (unsigned 16), name (CP932), SeiriNum (16) and 150 fares (16), little-endian.
namespace RouteFile {

// The count at the start of the file; nothing when the file holds fewer than 2 bytes.
std::optional<int16_t> readCount(QIODevice& device);

struct Records
{
    std::vector<StopRecord> stops;
    // 1-based number of the record the file ended in, 0 when all were complete.
    int truncatedAt = 0;
};
// Reads count records from the device's current position (just after the count).
Records readRecords(QIODevice& device, int count);

QByteArray write(const std::vector<StopRecord>& stops);

} // namespace RouteFile
