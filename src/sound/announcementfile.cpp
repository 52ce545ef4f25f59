#include "announcementfile.h"

#include "platform/encoding.h"

#include <QFile>
#include <QIODevice>

#include <limits>
#include <optional>

namespace {

constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

std::optional<int16_t> wholeNumber(QStringView field)
{
    field = field.trimmed();
    if (field.isEmpty())
        return int16_t(0);
    qsizetype i = 0;
    const bool negative = field.front() == u'-';
    if (negative || field.front() == u'+')
        ++i;
    if (i == field.size())
        return std::nullopt;
    long long value = 0;
    for (; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 32768)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(value);
}

// Splits one line into fields; nothing when a quote is not closed or text follows a closing quote.
std::optional<QStringList> splitFields(QStringView line)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        while (i < n && isBlank(line.at(i)))
            ++i;
        QString field;
        if (i < n && line.at(i) == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line.at(i) == u'"') {
                    if (i + 1 < n && line.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field += line.at(i++);
            }
            if (!closed)
                return std::nullopt;
            while (i < n && isBlank(line.at(i)))
                ++i;
            if (i < n && line.at(i) != u',')
                return std::nullopt;
        } else {
            const qsizetype start = i;
            while (i < n && line.at(i) != u',')
                ++i;
            field = line.mid(start, i - start).trimmed().toString();
        }
        fields << field;
        if (i >= n)
            return fields;
        ++i; // the comma
    }
}

QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'\r' && text.at(i) != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

AnnouncementFileResult failure(QString error)
{
    AnnouncementFileResult r;
    r.error = std::move(error);
    return r;
}

} // namespace

AnnouncementFileResult readAnnouncementFile(const QByteArray& bytes)
{
    if (bytes.size() > MaxFileBytes)
        return failure(QStringLiteral("file too large"));
    const QString text = Cp932::decode(bytes);
    AnnouncementFileResult result;
    const QList<QStringView> lines = splitLines(text);
    result.entries.reserve(lines.size());
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        const auto fields = splitFields(lines.at(n));
        if (!fields)
            return failure(where + QStringLiteral("unterminated or misplaced quote"));
        if (fields->size() > 3)
            return failure(where + QStringLiteral("more than three fields"));
        AnnouncementEntry entry;
        entry.text = fields->at(0);
        const auto step = wholeNumber(fields->size() > 1 ? QStringView(fields->at(1)) : QStringView());
        const auto flag = wholeNumber(fields->size() > 2 ? QStringView(fields->at(2)) : QStringView());
        if (!step || !flag)
            return failure(where + QStringLiteral("not a whole number of -32768..32767"));
        entry.stepLink = *step;
        entry.soundFlag = *flag;
        result.entries << entry;
    }
    result.ok = true;
    return result;
}

AnnouncementFileResult readAnnouncementFile(QIODevice& device)
{
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly))
        return failure(device.errorString());
    if (!device.isSequential() && device.size() > MaxFileBytes)
        return failure(QStringLiteral("file too large"));
    const QByteArray bytes = device.read(MaxFileBytes + 1);
    return readAnnouncementFile(bytes);
}

AnnouncementFileResult readAnnouncementFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString());
    return readAnnouncementFile(file);
}
