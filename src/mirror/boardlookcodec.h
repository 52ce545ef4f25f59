#pragma once

#include "boardlook.h"

#include "protocol/jsonnumbers.h"

#include <QByteArray>
#include <QImage>
#include <QJsonValue>
#include <QString>

#include <optional>

// The board's look and the panel picture as they travel between boards. Both decoders take untrusted
// bytes: anything malformed, of the wrong shape, too large or more than a board can show gives nothing
// and a reason.
namespace BoardLookCodec {

constexpr int formatVersion = 2;
constexpr qsizetype maxLookBytes = 1 << 20;
constexpr qsizetype maxPictureBytes = 4 << 20;

QByteArray encode(const BoardLook& look);
// version gets the payload's own version when it has one, also when that version is unknown.
std::optional<BoardLook> decode(const QByteArray& bytes, QString* error = nullptr, int* version = nullptr);

// The part of a picture a board can show, as PNG. An empty picture gives an empty payload.
QByteArray encodePicture(const QImage& picture);
// An empty payload is the empty picture; a picture larger than the board, or whose data inflates to
// more than its size needs, is refused before it is decoded.
std::optional<QImage> decodePicture(const QByteArray& bytes, QString* error = nullptr);

} // namespace BoardLookCodec
