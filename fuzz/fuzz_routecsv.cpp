#include "core/routecsv.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const RouteCsv::Parsed parsed =
        RouteCsv::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!parsed.error.isEmpty())
        return 0;
    // What was read is written back and read again unchanged.
    const RouteCsv::Parsed again = RouteCsv::parse(RouteCsv::dump(parsed.stops));
    if (!again.error.isEmpty() || again.stops != parsed.stops)
        std::abort();
    return 0;
}
