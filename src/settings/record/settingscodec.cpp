/*
 * Turns a settings record into the bytes of the settings file and back. Both directions walk the
 * settingsFields table through visitFields, which hands each row's member to a Writer or a Reader,
 * so the order of the table is the layout of the file. The member's C++ type selects the byte
 * form, so changing a member's type or moving a row changes the format. The Writer accepts every
 * field, while the Reader refuses the first one that does not fit, which ends the walk.
 */
#include "settingscodec.h"

#include "platform/encoding.h"
#include "settings/record/settingsfields.h"

#include <QtEndian>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

// Calls f on each field in file order until f returns false; returns how many fields f accepted.
template <class Record, class F> int visitFields(Record& r, F&& f)
{
    int count = 0;
    // Relies on a row having exactly one member pointer set: the first one found is used, and a
    // row with none of the others is taken as the cells.
    for (const SettingsField& field : settingsFields) {
        const bool taken = field.value          ? f(r.*field.value)
                           : field.color        ? f(r.*field.color)
                           : field.number       ? f(r.*field.number)
                           : field.text         ? f(r.*field.text)
                           : field.customColors ? f(r.*field.customColors)
                                                : f(r.*field.cells);
        if (!taken)
            return count;
        ++count;
    }
    return count;
}

// The longest prefix of at most limit bytes that does not cut a double-byte character.
qsizetype characterBoundary(const QByteArray& bytes, qsizetype limit)
{
    // Walks from the start because a trail byte can have the same value as a lead byte. For a
    // one-byte character followed by a two-byte one, limit 2 gives 1 and limit 3 gives 3.
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype next = i + (Cp932::isLeadByte(uchar(bytes[i])) ? 2 : 1);
        if (next > limit)
            break;
        i = next;
    }
    // A lone lead byte at the end counts as two and would step past the end.
    return std::min(i, bytes.size());
}

class Writer
{
  public:
    QByteArray bytes;

    template <class T> bool operator()(const T& value)
    {
        if constexpr (std::is_same_v<T, QString>) {
            QByteArray text = Cp932::encode(value);
            if (text.size() > 0xFFFF)
                text.truncate(characterBoundary(text, 0xFFFF));
            // The count is in encoded bytes, not characters: "あ" has count 2.
            put(uint16_t(text.size()));
            bytes += text;
        } else if constexpr (std::is_same_v<T, std::array<int32_t, SettingsRecord::kCustomColorCount>>) {
            // Arrays carry no count of their own; their length is fixed by the type.
            for (int32_t color : value)
                put(color);
        } else if constexpr (std::is_same_v<T, std::array<CellRecord, SettingsRecord::kCellCount>>) {
            for (const CellRecord& cell : value) {
                put(cell.Shift);
                put(cell.ZeroMode);
                put(cell.FillZero);
            }
        } else {
            put(value);
        }
        return true;
    }

  private:
    template <class N> void put(N value)
    {
        // The width follows the member's type: an int16_t 70 becomes the bytes 46 00 in
        // hexadecimal.
        char raw[sizeof(N)];
        qToLittleEndian(value, raw);
        bytes.append(raw, sizeof(N));
    }
};

class Reader
{
  public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    template <class T> bool operator()(T& value)
    {
        if constexpr (std::is_same_v<T, QString>) {
            uint16_t count = 0;
            // The count is consumed even when the text is cut short; that does no harm, as
            // visitFields stops at the refusal and value is still untouched.
            if (!take(count) || m_bytes.size() - m_pos < count)
                return false;
            value = Cp932::decode(m_bytes.sliced(m_pos, count).toByteArray());
            m_pos += count;
            return true;
        } else if constexpr (std::is_same_v<T, std::array<int32_t, SettingsRecord::kCustomColorCount>>) {
            // Checking all 17 colors (68 bytes) first keeps a cut-off array from being half
            // stored, and the single takes below cannot fail.
            if (m_bytes.size() - m_pos < qsizetype(sizeof(int32_t) * value.size()))
                return false;
            for (int32_t& color : value)
                take(color);
            return true;
        } else if constexpr (std::is_same_v<T, std::array<CellRecord, SettingsRecord::kCellCount>>) {
            // The same rule for the cells: 70 times three 16-bit numbers, 420 bytes, or none.
            if (m_bytes.size() - m_pos < qsizetype(3 * sizeof(int16_t) * value.size()))
                return false;
            for (CellRecord& cell : value) {
                take(cell.Shift);
                take(cell.ZeroMode);
                take(cell.FillZero);
            }
            return true;
        } else {
            return take(value);
        }
    }

  private:
    template <class N> bool take(N& value)
    {
        // m_pos never passes the end, so the difference is never negative.
        if (m_bytes.size() - m_pos < qsizetype(sizeof(N)))
            return false;
        value = qFromLittleEndian<N>(m_bytes.data() + m_pos);
        m_pos += sizeof(N);
        return true;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

} // namespace

QByteArray encodeSettings(const SettingsRecord& record)
{
    // The count is forced on a copy, leaving the caller's record as it was read.
    SettingsRecord out = record;
    out.cellRecordCount = SettingsRecord::kCellCount;
    Writer writer;
    visitFields(std::as_const(out), writer);
    return writer.bytes;
}

int decodeSettings(QByteArrayView bytes, SettingsRecord& record)
{
    Reader reader(bytes);
    return visitFields(record, reader);
}
