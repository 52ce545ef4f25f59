#pragma once

#include <QByteArray>
#include <QString>

// Code page 932 (Windows-31J), the byte form of every text on disk and of the byte-wise helpers.
namespace Cp932 {

// Characters that code page 932 cannot hold become "?", as the ANSI conversion of Windows does.
QByteArray encode(const QString& text);
// Invalid or incomplete byte sequences become U+FFFD.
QString decode(const QByteArray& bytes);
bool canEncode(const QString& text);
// True for the first byte of a double-byte character (81-9F, E0-FC).
constexpr bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace Cp932

// Byte length of the code page 932 form of text.
int LenB_ASCII(const QString& text);
// length bytes of the code page 932 form of text from the 1-based byte start; empty past the end.
QByteArray MidB_ASCII(const QString& text, int start, int length);
