#include "settingscodec.h"

#include "platform/encoding.h"

#include <QtEndian>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

// Calls f on each field in file order until f returns false; returns how many fields f accepted.
template <class Record, class F> int visitFields(Record& r, F&& f)
{
    int count = 0;
    auto field = [&](auto& value) {
        if (!f(value))
            return false;
        ++count;
        return true;
    };
    (void)(field(r.fareFolder) && field(r.announcementFolder) && field(r.autoLabels) &&
           field(r.labelColorOff) && field(r.labelColorOn1) && field(r.labelColorOn2) &&
           field(r.labelScheme) && field(r.labelLeadingZero) && field(r.panelsAuto) &&
           field(r.panelsOneByOne) && field(r.offPanelBuiltIn) && field(r.offPanelUser) &&
           field(r.on1PanelBuiltIn) && field(r.on1PanelUser) && field(r.on2PanelBuiltIn) &&
           field(r.on2PanelUser) && field(r.offPanelFile) && field(r.on1PanelFile) && field(r.on2PanelFile) &&
           field(r.cellBackColor) && field(r.cellUnlitColor) && field(r.cellLitColor) &&
           field(r.showPosition) && field(r.positionCell) && field(r.positionFromZero) &&
           field(r.showTicketNumber) && field(r.ticketNumberCell) && field(r.showRouteNumber) &&
           field(r.routeNumberCell) && field(r.showDataColumn) && field(r.dataColumn) &&
           field(r.dataColumnCell) && field(r.chimeiBackColor) && field(r.chimeiTextColor) &&
           field(r.chimeiFont) && field(r.chimeiBold) && field(r.tsugiwaMode) && field(r.tsugiwaColor) &&
           field(r.tsugiwaFont) && field(r.tsugiwaBold) && field(r.routeSound) && field(r.resetSound) &&
           field(r.stepSoundAlways) && field(r.stepSoundByColumn) && field(r.stepSoundSync) &&
           field(r.stepSoundAsync) && field(r.stepSound) && field(r.stepSoundColumn) && field(r.stepSound1) &&
           field(r.stepSound2) && field(r.stepSound3) && field(r.preSoundAlways) && field(r.preSoundByFlag) &&
           field(r.preSoundSync) && field(r.preSoundAsync) && field(r.preSound) && field(r.preSound1) &&
           field(r.preSound2) && field(r.preSound3) && field(r.usePreview) && field(r.pluginFile) &&
           field(r.dateSystemEachPrint) && field(r.dateSystemAtRoute) && field(r.dateFixed) &&
           field(r.fixedDate) && field(r.entryPanel) && field(r.scrollSpeed) && field(r.scrollInterval) &&
           field(r.lateNight) && field(r.previewOpen) && field(r.panelLeft) && field(r.panelTop) &&
           field(r.boardLeft) && field(r.boardTop) && field(r.customColors) && field(r.cellRecordCount) &&
           field(r.cells));
    return count;
}

// The longest prefix of at most limit bytes that does not cut a double-byte character.
qsizetype characterBoundary(const QByteArray& bytes, qsizetype limit)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype next = i + (Cp932::isLeadByte(uchar(bytes[i])) ? 2 : 1);
        if (next > limit)
            break;
        i = next;
    }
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
            put(uint16_t(text.size()));
            bytes += text;
        } else if constexpr (std::is_same_v<T, std::array<int32_t, SettingsRecord::kCustomColorCount>>) {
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
            if (!take(count) || m_bytes.size() - m_pos < count)
                return false;
            value = Cp932::decode(m_bytes.sliced(m_pos, count).toByteArray());
            m_pos += count;
            return true;
        } else if constexpr (std::is_same_v<T, std::array<int32_t, SettingsRecord::kCustomColorCount>>) {
            if (m_bytes.size() - m_pos < qsizetype(sizeof(int32_t) * value.size()))
                return false;
            for (int32_t& color : value)
                take(color);
            return true;
        } else if constexpr (std::is_same_v<T, std::array<CellRecord, SettingsRecord::kCellCount>>) {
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
