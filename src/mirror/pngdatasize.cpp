/*
 * Judges a PNG by its bytes alone: signature and IHDR are checked first, then the chunks are
 * walked and the IDAT contents run through zlib merely to count the output. The count is held
 * against a limit worked out from the header's width, height, depth and colour type. A bad header
 * gives nothing; once the header is accepted the caller gets the size, with fits set only if the
 * walk ends without a break. Chunk checksums are skipped, not compared.
 */
#include "pngdatasize.h"

#include <QtEndian>

#include <zlib.h>

#include <array>
#include <cstring>

namespace {

constexpr char signature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype signatureSize = 8;

quint32 bigEndian32(const char* p)
{
    return qFromBigEndian<quint32>(p);
}

// Samples per pixel for a PNG colour type; a palette image (3) stores one index per pixel. The 0
// for unknown types makes pngDataSize refuse the header.
int channelsOf(int colourType)
{
    switch (colourType) {
    case 0:
    case 3:
        return 1;
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 0;
    }
}

// Inflates the data, counting what comes out; false once that passes limit or the data is broken.
class CountingInflater
{
  public:
    // If inflateInit fails, m_ok stays false and feed() refuses without calling inflate.
    explicit CountingInflater(qint64 limit) : m_limit(limit) { m_ok = inflateInit(&m_stream) == Z_OK; }
    ~CountingInflater() { inflateEnd(&m_stream); }
    // zlib's internal state belongs to this one stream, so a copy would release it twice.
    CountingInflater(const CountingInflater&) = delete;
    CountingInflater& operator=(const CountingInflater&) = delete;

    // The stream state lasts between calls because a PNG may split one zlib stream over several
    // IDAT chunks at any byte. Input after the stream's end is ignored.
    bool feed(const char* data, quint32 size)
    {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_stream.avail_in = size;
        while (m_ok && !m_ended && m_stream.avail_in > 0) {
            // Each round overwrites the same buffer: the bytes are counted, never kept, so memory
            // use does not grow with the picture.
            m_stream.next_out = m_out.data();
            m_stream.avail_out = uInt(m_out.size());
            const int rc = inflate(&m_stream, Z_NO_FLUSH);
            m_total += qint64(m_out.size() - m_stream.avail_out);
            if (rc == Z_STREAM_END)
                m_ended = true;
            else if (rc != Z_OK)
                m_ok = false;
            // Tested after each buffer, so at most 16384 bytes are inflated beyond the limit.
            if (m_total > m_limit)
                m_ok = false;
        }
        return m_ok;
    }

  private:
    z_stream m_stream{};
    std::array<Bytef, 16384> m_out{};
    qint64 m_limit;
    qint64 m_total = 0;
    bool m_ok = false;
    bool m_ended = false;
};

} // namespace

std::optional<PngDataSize> pngDataSize(const QByteArray& bytes, int maxWidth, int maxHeight)
{
    // Signature 8, chunk length and type 8, IHDR data 13, checksum 4: 33 bytes, which makes the
    // fixed offsets below readable.
    constexpr qsizetype ihdrEnd = signatureSize + 8 + 13 + 4;
    if (bytes.size() < ihdrEnd || std::memcmp(bytes.constData(), signature, signatureSize) != 0)
        return std::nullopt;
    const char* p = bytes.constData() + signatureSize;
    if (bigEndian32(p) != 13 || std::memcmp(p + 4, "IHDR", 4) != 0)
        return std::nullopt;
    const quint32 width = bigEndian32(p + 8);
    const quint32 height = bigEndian32(p + 12);
    const int depth = quint8(p[16]);
    const int channels = channelsOf(quint8(p[17]));
    const bool interlaced = p[20] != 0;
    if (width == 0 || height == 0 || width > quint32(maxWidth) || height > quint32(maxHeight) ||
        channels == 0 || depth == 0 || depth > 16)
        return std::nullopt;

    // Each row: a filter byte and its pixels; the interlaced passes add a few rows and bytes.
    const qint64 rowBytes = (qint64(width) * channels * depth + 7) / 8 + 1;
    // For 100 x 50 pixels with 4 channels of 8 bits, a row is 401 bytes and the limit 50 * 401 +
    // 64 = 20114, or 40164 when interlaced.
    const qint64 limit = qint64(height) * rowBytes * (interlaced ? 2 : 1) + 64;
    PngDataSize result{int(width), int(height), false};
    CountingInflater inflater(limit);
    qsizetype at = ihdrEnd;
    bool sawData = false;
    // 12 is the length, type and checksum around a chunk's data; this test also keeps the
    // subtraction below from going negative.
    while (at + 12 <= bytes.size()) {
        const quint32 length = bigEndian32(bytes.constData() + at);
        const char* type = bytes.constData() + at + 4;
        if (length > quint32(bytes.size() - at - 12))
            return result;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            sawData = true;
            if (!inflater.feed(bytes.constData() + at + 8, length))
                return result;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + qsizetype(length);
    }
    result.fits = sawData;
    return result;
}
