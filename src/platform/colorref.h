#pragma once

#include <QColor>

#include <cstdint>

// Colours are stored as 0x00BBGGRR in signed 32 bits (4210752 is grey 64).
// The default colours the controls and the board share.
namespace ColorRef {

constexpr int32_t grey64 = 4210752;
constexpr int32_t grey128 = 8421504;

constexpr int32_t chimeiBack = grey64;  // the stop-name strip as designed and on the board
constexpr int32_t chimeiDots = 8438015; // red 255, green 192, blue 128
constexpr int32_t tsugiwaDots = 7977471;
constexpr int32_t savedChimeiBack = grey128; // defaults of a saved stop-name display's property set
constexpr int32_t savedChimeiFore = 48895;

constexpr int32_t digitUnlit = 9868950;
constexpr int32_t digitLit = 7525112;
constexpr int32_t digitBack = grey128;

} // namespace ColorRef

inline QColor colorFromRef(int32_t ref)
{
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

inline int32_t refFromColor(const QColor& color)
{
    return int32_t(color.red() | (color.green() << 8) | (color.blue() << 16));
}
