// The files beside an imported route's fare file: <route>name.csv and <route>rules.csv.
#include "core/routename.h"
#include "gtfs/faresourcefile.h"

#include <cstdlib>

namespace {

// Written and read again, a file reads as it did the first time it was written.
template <typename Read, typename Write> void settles(const QByteArray& bytes, Read read, Write write)
{
    QString error;
    const auto first = read(bytes, &error);
    if (!first) {
        // A refused input must come with a message. Only this first failure looks at the error
        // text; the later reads are judged by their result alone.
        if (error.isEmpty())
            std::abort();
        return;
    }
    const auto second = read(write(*first), &error);
    if (!second)
        std::abort();
    // The third read is compared with the second, not the first, so the first write may still
    // change the form of what the input held.
    const auto third = read(write(*second), &error);
    if (!third || !(*third == *second))
        std::abort();
}

// Builds the table that write takes from the flat list that parse returns. A source with basis
// None adds no ids and no rule and gets -1; for the others the ids come first, because addRule
// takes them.
Gtfs::FareSources sourcesOf(const QList<Gtfs::FareSource>& list)
{
    Gtfs::FareSources sources;
    for (const Gtfs::FareSource& source : list)
        sources.add(source.cell, source.basis,
                    source.basis == Gtfs::FareBasis::None
                        ? -1
                        : sources.addRule(source.price, source.line, sources.addId(source.fareId),
                                          sources.addId(source.routeId), sources.addId(source.originId),
                                          sources.addId(source.destinationId)));
    return sources;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A refusal only returns from settles, so the same bytes still go to the second format.
    settles(bytes, &RouteNameFile::parse, &RouteNameFile::write);
    settles(bytes, &Gtfs::FareSourceFile::parse,
            [](const QList<Gtfs::FareSource>& list) { return Gtfs::FareSourceFile::write(sourcesOf(list)); });
    return 0;
}
