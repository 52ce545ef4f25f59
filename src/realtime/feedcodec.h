#pragma once

#include "realtime/realtimefeed.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// GTFS-Realtime's protobuf form of a feed, both ways. Deleted entities are left out; an entity with both
// a trip update and a vehicle position gives one of each. Fields the program does not use are dropped.
namespace FeedCodec {

constexpr qsizetype defaultMaxBytes = 8 * 1024 * 1024;

// Nothing and a message for an empty feed, one over maxBytes, bytes that are not a whole FeedMessage
// (garbage, cut short, a required field missing) or a version other than 1.x or 2.x.
std::optional<RealtimeFeed> decode(QByteArrayView bytes, QString* error = nullptr,
                                   qsizetype maxBytes = defaultMaxBytes);

// Vehicles first, then trips, each an entity of its own; an empty entity id becomes "v<n>" or "t<n>".
QByteArray encode(const RealtimeFeed& feed);

} // namespace FeedCodec
