#pragma once

#include <QByteArray>
#include <QtEndian>

#include <array>

// PNGs made byte by byte, for what no picture writer makes: a header claiming any size, and image data
// that inflates to any length. The chunks carry correct CRCs, so a decoder reads them as genuine.
namespace CraftedPng {

inline quint32 crc32(const QByteArray& bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline QByteArray chunk(const char* type, const QByteArray& data)
{
    QByteArray typed = QByteArray(type, 4) + data;
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    out += typed;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(typed), crc.data());
    return out + crc;
}

// An 8-bit RGB picture of the given header size whose one IDAT inflates to rawBytes zero bytes.
inline QByteArray png(quint32 width, quint32 height, qsizetype rawBytes)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8;                                                                 // bit depth
    header[9] = 2;                                                                 // RGB
    const QByteArray zlibStream = qCompress(QByteArray(rawBytes, '\0'), 9).mid(4); // without Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlibStream) +
           chunk("IEND", {});
}

// The data a picture of that size holds exactly: a filter byte and the pixels of each row.
inline qsizetype exactBytes(quint32 width, quint32 height)
{
    return qsizetype(height) * (1 + 3 * qsizetype(width));
}

} // namespace CraftedPng
