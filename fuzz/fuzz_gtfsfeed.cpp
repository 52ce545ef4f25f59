/*
 * Builds a GTFS feed from arbitrary bytes, imports the routes it lists, and aborts when a result
 * breaks a rule the importer has to keep. A feed that is refused must come with an error message.
 * A route that imports without error must have a stop count that fits the route table and ticket
 * numbers that climb from 1; a route that reports an error is passed over.
 */
#include "core/routetable.h"
#include "gtfs/feedtables.h"
#include "gtfs/gtfsimport.h"

#include <cstdlib>

// A zip file when the input starts with "PK", else the feed's text files one after the other,
// separated by NUL bytes, in the order of Gtfs::feedFileNames().
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    std::optional<Gtfs::Feed> feed;
    if (input.startsWith("PK")) {
        feed = Gtfs::Feed::fromZipData(input, &error);
    } else {
        QHash<QString, QByteArray> files;
        // The split gives at least one part, so an empty input still yields one empty file; parts
        // beyond the known file names are ignored.
        const QList<QByteArray> parts = input.split('\0');
        for (qsizetype k = 0; k < parts.size() && k < Gtfs::feedFileNames().size(); ++k)
            files.insert(Gtfs::feedFileNames().at(k), parts[k]);
        feed = Gtfs::Feed::fromFiles(files, &error);
    }
    if (!feed) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    for (const Gtfs::RouteSummary& summary : feed->routes()) {
        for (bool share : {false, true}) {
            const Gtfs::ImportedRoute route = Gtfs::importRoute(*feed, {summary.routeId, {}, share});
            if (!route.error.isEmpty())
                continue;
            const int count = int(route.stops.size());
            if (count < 2 || count > RouteTable::RowCount || route.stops.front().SeiriNum != 1)
                std::abort();
            for (int n = 1; n < count; ++n) {
                const int step =
                    route.stops[std::size_t(n)].SeiriNum - route.stops[std::size_t(n - 1)].SeiriNum;
                // With share on, neighbouring stops may have the same number: 1, 1, 2 passes then
                // and aborts without it.
                if (step != 1 && !(share && step == 0))
                    std::abort();
            }
            if (Gtfs::announcementFile(route).isEmpty())
                std::abort();
            Gtfs::mergeReadings(QByteArray("a,b\n"), route);
        }
    }
    return 0;
}
