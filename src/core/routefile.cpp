/*
 * Reads and writes the fare file in two matching directions. For reading, readCount must come
 * first, as it leaves the device at the first record, where readRecords goes on; the caller can
 * judge the count in between. readRecords fetches the bytes in one read and walks them with
 * Cursor, and one incomplete record empties the whole result. write builds the same layout in
 * memory, count included.
 */
#include "routefile.h"

#include "platform/encoding.h"

#include <QIODevice>
#include <QtEndian>

namespace RouteFile {

namespace {

// A record without its name: 2 bytes of length, 2 of SeiriNum and 300 of fares, 304 in all.
constexpr qsizetype kFixedBytes = 2 + 2 + 2 * StopRecord::FareCount;

// Walks the bytes from front to back. The reading methods do not check the end themselves, so has
// must be asked first, and the byte array must outlive the cursor.
class Cursor
{
  public:
    explicit Cursor(const QByteArray& bytes) : m_bytes(bytes) {}
    bool has(qsizetype n) const { return m_bytes.size() - m_pos >= n; }
    uint16_t u16()
    {
        const auto v = qFromLittleEndian<uint16_t>(m_bytes.constData() + m_pos);
        m_pos += 2;
        return v;
    }
    int16_t i16() { return int16_t(u16()); }
    QByteArray take(qsizetype n)
    {
        const QByteArray piece = m_bytes.mid(m_pos, n);
        m_pos += n;
        return piece;
    }

  private:
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

void putU16(QByteArray& out, uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

std::optional<int16_t> readCount(QIODevice& device)
{
    const QByteArray head = device.read(2);
    if (head.size() < 2)
        return std::nullopt;
    return qFromLittleEndian<int16_t>(head.constData());
}

Records readRecords(QIODevice& device, int count)
{
    Records result;
    if (count <= 0)
        return result;
    // A record is at most 304 + 65535 bytes, so this bounds the read whatever the file's size.
    const qint64 limit = qint64(count) * (kFixedBytes + 0xFFFF);
    // On a random-access device the request is cut to the bytes left, so a large count does not
    // ask for more than the file holds.
    const QByteArray bytes =
        device.read(device.isSequential() ? limit : qMin(limit, device.bytesAvailable()));
    Cursor in(bytes);
    result.stops.reserve(std::size_t(count));
    for (int k = 1; k <= count; ++k) {
        if (!in.has(2)) {
            result.truncatedAt = k;
            break;
        }
        const uint16_t nameLength = in.u16();
        // The 2 length bytes are already consumed: a name of 10 bytes needs 312 more.
        if (!in.has(nameLength + kFixedBytes - 2)) {
            result.truncatedAt = k;
            break;
        }
        StopRecord stop;
        stop.Chimei = Cp932::decode(in.take(nameLength));
        stop.SeiriNum = in.i16();
        for (int16_t& fare : stop.fares)
            fare = in.i16();
        result.stops.push_back(std::move(stop));
    }
    if (result.truncatedAt)
        result.stops.clear();
    return result;
}

QByteArray write(const std::vector<StopRecord>& stops)
{
    QByteArray out;
    putU16(out, uint16_t(stops.size()));
    for (const StopRecord& stop : stops) {
        const QByteArray name = Cp932::encode(stop.Chimei);
        putU16(out, uint16_t(name.size()));
        out += name;
        // The cast keeps the bits, so -1 is written as FF FF and i16 reads it back as -1.
        putU16(out, uint16_t(stop.SeiriNum));
        for (int16_t fare : stop.fares)
            putU16(out, uint16_t(fare));
    }
    return out;
}

} // namespace RouteFile
