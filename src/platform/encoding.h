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
// The first byte of a double-byte character (0x81 to 0x9F, 0xE0 to 0xFC).
constexpr bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace Cp932

// Byte length of the code page 932 form of text.
int LenB_ASCII(const QString& text);
// length bytes of the code page 932 form of text from the 1-based byte start; empty past the end.
QByteArray MidB_ASCII(const QString& text, int start, int length);
