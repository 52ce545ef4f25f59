/*
 * Parses a table of readings into a list without duplicates, longest written form first, and
 * builds two indexes from it: a hash from written form to reading and the distinct lengths of the
 * written forms. Substitution then walks the text once, probing the hash by those lengths. The
 * indexes are filled last, so they match the final list.
 */
#include "readingdictionary.h"

#include "platform/csvreader.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 MaxReadingsFileBytes = 1024 * 1024;

// The first length characters of text (all of a shorter one), one fewer where that would end inside
// a pair.
QString cutAt(const QString& text, qsizetype length)
{
    // A text that fits is still shortened when it ends in a lone high surrogate.
    if (length >= text.size() && (text.isEmpty() || !text.back().isHighSurrogate()))
        return text;
    length = std::min(length, text.size());
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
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
    Csv::Reader reader(Csv::decodeText(bytes),
                       Csv::Dialect{.multilineQuotes = false, .trimBlanks = true, .comments = true});
    Csv::Record line;
    while (reader.next(&line)) {
        if (!line.error.isEmpty() || line.fields.size() != 2)
            continue;
        const QString& written = line.fields.at(0);
        const QString& reading = line.fields.at(1);
        if (written.isEmpty() || !isKanaReading(reading))
            continue;
        dict.m_entries << Entry{written, reading};
    }
    // Keep the last line of each written form, in the order of those lines.
    QSet<QString> seen;
    seen.reserve(dict.m_entries.size());
    qsizetype kept = dict.m_entries.size();
    // Going backwards, the first sight of a written form is its last line; the entries to keep are
    // packed at the tail, from kept on. With A, B, B2 (B2 a second line for B), B2 stays at 2, B
    // is skipped, A moves to 1, and removing one entry from the front leaves A, B2.
    for (qsizetype i = dict.m_entries.size() - 1; i >= 0; --i) {
        if (seen.contains(dict.m_entries.at(i).written))
            continue;
        seen.insert(dict.m_entries.at(i).written);
        if (--kept != i)
            dict.m_entries[kept] = std::move(dict.m_entries[i]);
    }
    dict.m_entries.remove(0, kept);
    std::stable_sort(dict.m_entries.begin(), dict.m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.written.size() > b.written.size(); });
    dict.m_readingOf.reserve(dict.m_entries.size());
    // Sorting has put equal lengths side by side, so comparing with the last one is enough: sizes
    // 4, 2, 2 give the lengths 4, 2.
    for (const Entry& e : std::as_const(dict.m_entries)) {
        dict.m_readingOf.insert(e.written, e.reading);
        if (dict.m_lengths.isEmpty() || dict.m_lengths.last() != e.written.size())
            dict.m_lengths << e.written.size();
    }
    return dict;
}

ReadingDictionary ReadingDictionary::load(const QString& path)
{
    QFile file(path);
    // A file over 1 MiB also gives an empty dictionary, without being read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxReadingsFileBytes)
        return {};
    return parse(file.readAll());
}

QString ReadingDictionary::apply(const QString& text, qsizetype maxLength) const
{
    const qsizetype limit = maxLength < 0 ? std::numeric_limits<qsizetype>::max() : maxLength;
    if (m_entries.isEmpty())
        return text.size() <= limit ? text : cutAt(text, limit);
    QString out;
    qsizetype i = 0;
    while (i < text.size() && out.size() < limit) {
        // The longest written form at i: one look-up for each length there is.
        const QString* reading = nullptr;
        qsizetype length = 0;
        for (const qsizetype l : m_lengths) {
            if (l > text.size() - i)
                continue;
            const auto hit = m_readingOf.constFind(text.mid(i, l));
            if (hit != m_readingOf.constEnd()) {
                reading = &hit.value();
                length = l;
                break;
            }
        }
        if (reading != nullptr) {
            out += QStringView(*reading).left(limit - out.size() + 1);
            // Steps over the whole written form, so an inserted reading is not itself searched for
            // written forms.
            i += length;
        } else {
            out += text.at(i++);
        }
    }
    // Unmatched text is copied one UTF-16 unit at a time, so the limit can fall inside a pair:
    // with limit 5 and a high surrogate as the fifth unit, 4 are returned.
    return out.size() < limit ? out : cutAt(out, limit);
}
