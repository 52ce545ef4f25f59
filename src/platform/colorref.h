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
