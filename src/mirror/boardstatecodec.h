#pragma once

#include "boardstate.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// The board state and the panel picture as they travel between boards. Both decoders take untrusted
// bytes: anything malformed, of the wrong shape or too large gives nothing and a reason.
namespace BoardStateCodec {

constexpr int formatVersion = 1;
constexpr qsizetype maxStateBytes = 1 << 20;
constexpr qsizetype maxPictureBytes = 4 << 20;

QByteArray encode(const BoardState& state);
std::optional<BoardState> decode(const QByteArray& bytes, QString* error = nullptr);

// The part of a picture a board can show, as PNG. An empty picture gives an empty payload.
QByteArray encodePicture(const QImage& picture);
// An empty payload is the empty picture; a picture larger than the board is refused.
std::optional<QImage> decodePicture(const QByteArray& bytes, QString* error = nullptr);

} // namespace BoardStateCodec
