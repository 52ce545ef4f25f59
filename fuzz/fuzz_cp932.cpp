#include "platform/encoding.h"

#include <QtEndian>

#include <cstdlib>

// The first four bytes choose MidB_ASCII's start and length; the rest is decoded to the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int start = qFromLittleEndian<int16_t>(data);
    const int length = qFromLittleEndian<int16_t>(data + 2);
    const QString text =
        Cp932::decode(QByteArray(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4)));
    const QByteArray bytes = Cp932::encode(text);
    if (LenB_ASCII(text) != bytes.size())
        std::abort();
    const QByteArray piece = MidB_ASCII(text, start, length);
    if (piece.size() > qMax(length, 0))
        std::abort();
    if (!piece.isEmpty() && piece != bytes.mid(start - 1, length))
        std::abort();
    // After one pass through the bytes (bad characters become "?"), text and bytes are stable.
    const QString once = Cp932::decode(bytes);
    if (Cp932::decode(Cp932::encode(once)) != once)
        std::abort();
    Cp932::canEncode(text);
    return 0;
}
