#include "core/routefile.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<int16_t> count = RouteFile::readCount(buffer);
    if (!count)
        return 0;
    const RouteFile::Records records = RouteFile::readRecords(buffer, *count);
    // A complete read holds exactly count stops and nothing when any record is cut off.
    if (records.truncatedAt == 0 && *count > 0 && records.stops.size() != std::size_t(*count))
        std::abort();
    if (records.truncatedAt != 0 && (!records.stops.empty() || records.truncatedAt > *count))
        std::abort();
    return 0;
}
