#include "realtime/feedcodec.h"
#include "realtime/feedmatcher.h"
#include "realtime/rowmapping.h"

#include <cstdlib>

namespace {

RealtimeFeed withoutEntityIds(RealtimeFeed feed)
{
    for (VehicleReport& vehicle : feed.vehicles)
        vehicle.entityId.clear();
    for (TripReport& trip : feed.trips)
        trip.entityId.clear();
    return feed;
}

const TripRowTable& rows()
{
    static const TripRowTable table = [] {
        TripRowTable rows;
        for (int row = 1; row <= 5; ++row)
            rows.addStop(QStringLiteral("t"), row, quint32(row), QString::number(row));
        rows.addStop(QStringLiteral("t"), 6, 6, QStringLiteral("1"));
        return rows;
    }();
    return table;
}

} // namespace

// Random bytes as a fetched feed. What decodes encodes to what decodes the same again (entity ids aside:
// an empty one gets a name), and the matcher places a vehicle only on a row the route has.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<RealtimeFeed> feed = FeedCodec::decode(bytes, nullptr, 1 << 16);
    if (!feed)
        return 0;
    const std::optional<RealtimeFeed> again = FeedCodec::decode(FeedCodec::encode(*feed));
    if (!again || !(withoutEntityIds(*again) == withoutEntityIds(*feed)))
        std::abort();
    for (const QString& trip : {QString(), QStringLiteral("t")}) {
        FeedMatcher matcher({QStringLiteral("r"), trip});
        const FeedMatch match = matcher.match(*feed, rows(), int(size % 8));
        if (match.outcome == FeedMatch::Outcome::Row && (match.row < 1 || match.row > 6))
            std::abort();
    }
    return 0;
}
