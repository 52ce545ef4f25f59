#include "readingdictionary.h"

#include "platform/encoding.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

constexpr qint64 MaxFileBytes = 1024 * 1024;

QString decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return Cp932::decode(bytes);
}

QString unquoted(QString field)
{
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
        field = field.mid(1, field.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return field;
}

} // namespace

bool ReadingDictionary::isKanaReading(const QString& reading)
{
    if (reading.trimmed().isEmpty())
        return false;
    return std::all_of(reading.begin(), reading.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3041 && u <= 0x309F)    // hiragana
               || (u >= 0x30A0 && u <= 0x30FF) // katakana, ー
               || u == u' ' || u == 0x3000 || u == 0x3001 || u == 0x3002;
    });
}

ReadingDictionary ReadingDictionary::parse(const QByteArray& bytes)
{
    ReadingDictionary dict;
    const QString text = decodeText(bytes);
    for (const QStringView rawLine : QStringView(text).split(u'\n')) {
        const QString line = rawLine.toString().remove(u'\r').trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype comma = line.indexOf(u',');
        if (comma <= 0)
            continue;
        const QString written = unquoted(line.left(comma));
        const QString reading = unquoted(line.mid(comma + 1));
        if (written.isEmpty() || !isKanaReading(reading))
            continue;
        dict.m_entries.removeIf([&](const Entry& e) { return e.written == written; });
        dict.m_entries << Entry{written, reading};
    }
    std::stable_sort(dict.m_entries.begin(), dict.m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.written.size() > b.written.size(); });
    return dict;
}

ReadingDictionary ReadingDictionary::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes)
        return {};
    return parse(file.readAll());
}

QString ReadingDictionary::apply(const QString& text) const
{
    if (m_entries.isEmpty())
        return text;
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const auto hit = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
            return QStringView(text).mid(i).startsWith(e.written);
        });
        if (hit != m_entries.end()) {
            out += hit->reading;
            i += hit->written.size();
        } else {
            out += text.at(i++);
        }
    }
    return out;
}
