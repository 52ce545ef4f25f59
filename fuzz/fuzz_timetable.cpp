#include "core/timetable.h"

#include <cstdlib>

// Random bytes as a <n>dia.csv: what reads is in row order, each departure at or after its arrival, and
// writes to what reads the same again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray csv(reinterpret_cast<const char*>(data), qsizetype(size));
    const TimetableFile::Parsed parsed = TimetableFile::parse(csv);
    if (!parsed.error.isEmpty()) {
        if (!parsed.timetable.stops.isEmpty())
            std::abort();
        return 0;
    }
    int row = 0;
    for (const TimetableStop& stop : parsed.timetable.stops) {
        if (stop.row <= row || stop.departure < stop.arrival)
            std::abort();
        row = stop.row;
    }
    const TimetableFile::Parsed again = TimetableFile::parse(TimetableFile::write(parsed.timetable));
    if (!again.error.isEmpty() || again.timetable.stops.size() != parsed.timetable.stops.size())
        std::abort();
    for (qsizetype k = 0; k < again.timetable.stops.size(); ++k) {
        const TimetableStop& a = parsed.timetable.stops[k];
        const TimetableStop& b = again.timetable.stops[k];
        if (a.row != b.row || a.arrival != b.arrival || a.departure != b.departure)
            std::abort();
    }
    return 0;
}
