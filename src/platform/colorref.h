#pragma once

#include <QColor>

#include <cstdint>

// Colours are stored as 0x00BBGGRR in signed 32 bits (4210752 is grey 64).
inline QColor colorFromRef(int32_t ref)
{
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

inline int32_t refFromColor(const QColor& color)
{
    return int32_t(color.red() | (color.green() << 8) | (color.blue() << 16));
}

// Colours several windows start with.
namespace DefaultColor {
constexpr int32_t grey = 0x00808080;      // digit cell and stop-name background, disabled text
constexpr int32_t lightGrey = 0x00C0C0C0; // dialog background
constexpr int32_t unlitSegment = 0x00969696;
constexpr int32_t litSegment = 0x0072D2F8;
constexpr int32_t darkGrey = 0x00404040;          // the stop-name strip as designed and on the board
constexpr int32_t stopNameDots = 0x0080C0FF;      // the stop name's dots as designed and on the board
constexpr int32_t tsugiwaDots = 0x0079B9FF;       // the dots of "次は"
constexpr int32_t savedStopNameDots = 0x0000BEFF; // a saved stop-name display's default text colour
constexpr int32_t yellow = 0x0000FFFF;            // stop-name text and "次は"
constexpr int32_t white = 0x00FFFFFF;             // ticket-number labels, backlight OFF
constexpr int32_t paleGreen = 0x00C0FFC0;         // ticket-number labels, backlight ON1 and ON2
} // namespace DefaultColor
