/*
 * Translates between the protobuf FeedMessage and the program's RealtimeFeed structs. decode()
 * refuses bad input in stages (size, parse, version) and then walks the entities through the read
 * helpers; encode() builds a message through the matching write helpers. The two sets mirror each
 * other: a field that was absent is an empty string, a zero timestamp or an empty optional in the
 * structs, and the write helpers leave such fields unset again. The enum casts rely on the
 * program's enums having the same numbers as the protobuf ones.
 */
#include "feedcodec.h"

#include "gtfs-realtime.pb.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace rt = transit_realtime;

namespace {

// Takes the length from the string rather than looking for a terminator, so an embedded NUL does
// not cut the text short. Malformed UTF-8 becomes replacement characters instead of an error.
QString text(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

std::string bytes(const QString& text)
{
    return text.toStdString();
}

// decode() takes a null error by default, so each refusal goes through here instead of writing to
// the pointer itself.
void fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

// Unset strings read as empty, protobuf's default. CANCELED and DELETED both become the one
// canceled flag, so a deleted trip that is decoded and encoded again comes out as CANCELED.
RealtimeTrip readTrip(const rt::TripDescriptor& trip)
{
    RealtimeTrip out;
    out.tripId = text(trip.trip_id());
    out.routeId = text(trip.route_id());
    out.startDate = text(trip.start_date());
    out.startTime = text(trip.start_time());
    out.canceled = trip.schedule_relationship() == rt::TripDescriptor::CANCELED ||
                   trip.schedule_relationship() == rt::TripDescriptor::DELETED;
    return out;
}

// Sets only what is known: setting an empty string would still mark the field as present for a
// reader that tests has_trip_id() and the like.
void writeTrip(const RealtimeTrip& trip, rt::TripDescriptor* out)
{
    if (!trip.tripId.isEmpty())
        out->set_trip_id(bytes(trip.tripId));
    if (!trip.routeId.isEmpty())
        out->set_route_id(bytes(trip.routeId));
    if (!trip.startDate.isEmpty())
        out->set_start_date(bytes(trip.startDate));
    if (!trip.startTime.isEmpty())
        out->set_start_time(bytes(trip.startTime));
    if (trip.canceled)
        out->set_schedule_relationship(rt::TripDescriptor::CANCELED);
}

// Reading through vehicle.trip() or vehicle.vehicle() needs no presence check, since protobuf
// returns a default instance for an unset submessage, and its strings come out empty.
VehicleReport readVehicle(const rt::FeedEntity& entity)
{
    const rt::VehiclePosition& vehicle = entity.vehicle();
    VehicleReport out;
    out.entityId = text(entity.id());
    out.trip = readTrip(vehicle.trip());
    out.vehicleId = text(vehicle.vehicle().id());
    // A sequence of 0 is a legal value, so presence is kept in the optional rather than marked by
    // 0.
    if (vehicle.has_current_stop_sequence())
        out.stopSequence = vehicle.current_stop_sequence();
    out.stopId = text(vehicle.stop_id());
    // A plain numeric cast: VehicleStopStatus must keep protobuf's numbering. A report without the
    // field reads as IN_TRANSIT_TO, the default in the schema.
    out.status = VehicleStopStatus(vehicle.current_status());
    out.timestamp = vehicle.timestamp();
    return out;
}

void writeVehicle(const VehicleReport& report, rt::VehiclePosition* out)
{
    // mutable_trip() creates the descriptor, so the entity carries a trip even when every field of
    // it is left out.
    writeTrip(report.trip, out->mutable_trip());
    if (!report.vehicleId.isEmpty())
        out->mutable_vehicle()->set_id(bytes(report.vehicleId));
    if (report.stopSequence)
        out->set_current_stop_sequence(*report.stopSequence);
    if (!report.stopId.isEmpty())
        out->set_stop_id(bytes(report.stopId));
    // Written without a condition, since the struct has no "unknown" status; after a round trip
    // the field is present even if the source feed left it out.
    out->set_current_status(rt::VehiclePosition::VehicleStopStatus(report.status));
    if (report.timestamp != 0)
        out->set_timestamp(report.timestamp);
}

// Leaves an output untouched when its field is absent. A delay of 0 therefore means on time, while
// an empty optional means that the feed gave no delay.
void readEvent(const rt::TripUpdate::StopTimeEvent& event, std::optional<qint32>* delay,
               std::optional<qint64>* time)
{
    if (event.has_delay())
        *delay = event.delay();
    if (event.has_time())
        *time = event.time();
}

void writeEvent(const std::optional<qint32>& delay, const std::optional<qint64>& time,
                rt::TripUpdate::StopTimeEvent* out)
{
    if (delay)
        out->set_delay(*delay);
    if (time)
        out->set_time(*time);
}

TripReport readTripUpdate(const rt::FeedEntity& entity)
{
    const rt::TripUpdate& update = entity.trip_update();
    TripReport out;
    out.entityId = text(entity.id());
    out.trip = readTrip(update.trip());
    out.vehicleId = text(update.vehicle().id());
    out.timestamp = update.timestamp();
    if (update.has_delay())
        out.delay = update.delay();
    out.stops.reserve(size_t(update.stop_time_update_size()));
    // The order of the stop times is kept, and FeedMatcher depends on it: it walks the list from
    // the front to find the stop the bus is heading for.
    for (const rt::TripUpdate::StopTimeUpdate& stop : update.stop_time_update()) {
        StopTimeReport report;
        if (stop.has_stop_sequence())
            report.stopSequence = stop.stop_sequence();
        report.stopId = text(stop.stop_id());
        if (stop.has_arrival())
            readEvent(stop.arrival(), &report.arrivalDelay, &report.arrivalTime);
        if (stop.has_departure())
            readEvent(stop.departure(), &report.departureDelay, &report.departureTime);
        // Another cast by number; an absent relationship reads as SCHEDULED, which is 0 in the
        // schema.
        report.relationship = StopTimeReport::Relationship(stop.schedule_relationship());
        out.stops.push_back(std::move(report));
    }
    return out;
}

void writeTripUpdate(const TripReport& report, rt::TripUpdate* out)
{
    writeTrip(report.trip, out->mutable_trip());
    if (!report.vehicleId.isEmpty())
        out->mutable_vehicle()->set_id(bytes(report.vehicleId));
    if (report.timestamp != 0)
        out->set_timestamp(report.timestamp);
    if (report.delay)
        out->set_delay(*report.delay);
    for (const StopTimeReport& stop : report.stops) {
        rt::TripUpdate::StopTimeUpdate* update = out->add_stop_time_update();
        if (stop.stopSequence)
            update->set_stop_sequence(*stop.stopSequence);
        if (!stop.stopId.isEmpty())
            update->set_stop_id(bytes(stop.stopId));
        // mutable_arrival() would create an empty event, and has_arrival() would then be true on
        // reading, so it is called only when there is a delay or a time to put in it. The
        // departure below follows the same rule.
        if (stop.arrivalDelay || stop.arrivalTime)
            writeEvent(stop.arrivalDelay, stop.arrivalTime, update->mutable_arrival());
        if (stop.departureDelay || stop.departureTime)
            writeEvent(stop.departureDelay, stop.departureTime, update->mutable_departure());
        // Scheduled is the schema's default, so leaving it out reads back the same.
        if (stop.relationship != StopTimeReport::Relationship::Scheduled)
            update->set_schedule_relationship(
                rt::TripUpdate::StopTimeUpdate::ScheduleRelationship(stop.relationship));
    }
}

// Accepts a major version of 1 or 2 with at most one minor part: "1", "2.0" and "2.10" match,
// while "3.0", "2.0.1" and an empty string do not.
bool knownVersion(const QString& version)
{
    static const QRegularExpression pattern(QStringLiteral("^[12](\\.[0-9]+)?$"));
    return pattern.match(version).hasMatch();
}

} // namespace

namespace FeedCodec {

// The checks run from cheap to costly, and each one fills in error before returning nothing. An
// oversized feed is turned away before protobuf allocates for it; a body of exactly maxBytes still
// passes.
std::optional<RealtimeFeed> decode(QByteArrayView bytes, QString* error, qsizetype maxBytes)
{
    if (bytes.isEmpty()) {
        fail(error, QCoreApplication::translate("FeedCodec", "フィードが空です。"));
        return std::nullopt;
    }
    if (bytes.size() > maxBytes) {
        fail(error,
             QCoreApplication::translate("FeedCodec", "フィードが %1 バイトを超えています。").arg(maxBytes));
        return std::nullopt;
    }
    rt::FeedMessage message;
    // The partial parse, then the check of required fields: the whole parse logs each refusal on stderr.
    if (!message.ParsePartialFromArray(bytes.data(), int(bytes.size())) || !message.IsInitialized()) {
        fail(error, QCoreApplication::translate("FeedCodec", "GTFS-Realtime のフィードではありません。"));
        return std::nullopt;
    }
    RealtimeFeed feed;
    feed.version = text(message.header().gtfs_realtime_version());
    if (!knownVersion(feed.version)) {
        fail(error, QCoreApplication::translate("FeedCodec", "GTFS-Realtime の版 %1 は読めません。")
                        .arg(printableText(feed.version, 40)));
        return std::nullopt;
    }
    // An absent incrementality reads as FULL_DATASET, so differential is false unless the feed
    // says so.
    feed.differential = message.header().incrementality() == rt::FeedHeader::DIFFERENTIAL;
    feed.timestamp = message.header().timestamp();
    // Feed order is kept within each list, which matters to FeedMatcher: with no vehicle followed
    // yet, it takes the first report on its target.
    for (const rt::FeedEntity& entity : message.entity()) {
        if (entity.is_deleted())
            continue;
        if (entity.has_vehicle())
            feed.vehicles.push_back(readVehicle(entity));
        if (entity.has_trip_update())
            feed.trips.push_back(readTripUpdate(entity));
    }
    return feed;
}

QByteArray encode(const RealtimeFeed& feed)
{
    // The schema requires the header's version and each entity's id, and both are set on every
    // path below, as serialization expects.
    rt::FeedMessage message;
    rt::FeedHeader* header = message.mutable_header();
    header->set_gtfs_realtime_version(bytes(feed.version));
    if (feed.differential)
        header->set_incrementality(rt::FeedHeader::DIFFERENTIAL);
    if (feed.timestamp != 0)
        header->set_timestamp(feed.timestamp);
    // Counts only the entities that lack an id: vehicles with ids "", "a", "" come out as "v1",
    // "a", "v2". The count restarts for the trips, whose "t" prefix keeps their generated ids
    // apart from the vehicles'.
    int n = 0;
    for (const VehicleReport& vehicle : feed.vehicles) {
        rt::FeedEntity* entity = message.add_entity();
        entity->set_id(vehicle.entityId.isEmpty() ? "v" + std::to_string(++n) : bytes(vehicle.entityId));
        writeVehicle(vehicle, entity->mutable_vehicle());
    }
    n = 0;
    for (const TripReport& trip : feed.trips) {
        rt::FeedEntity* entity = message.add_entity();
        entity->set_id(trip.entityId.isEmpty() ? "t" + std::to_string(++n) : bytes(trip.entityId));
        writeTripUpdate(trip, entity->mutable_trip_update());
    }
    std::string out;
    message.SerializeToString(&out);
    return QByteArray(out.data(), qsizetype(out.size()));
}

} // namespace FeedCodec
