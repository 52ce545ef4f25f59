/*
 * Turns the bytes of an announcement file into entries, all or nothing. The path overload opens
 * the file, the device overload reads a bounded amount, and the byte overload decodes, splits and
 * checks the records. The first bad record ends the reading with an error naming its line, and the
 * entries before it are dropped.
 */
#include "announcementfile.h"

#include "platform/csvreader.h"
#include "platform/encoding.h"

#include <QFile>
#include <QIODevice>

#include <limits>
#include <optional>

namespace {

constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;

// Empty or blank input gives 0, while a lone sign, a non-digit or a number out of range gives
// nullopt.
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
        // Checked after each digit, so a long run of digits cannot overflow. 32768 itself must
        // pass here because "-32768" is valid; "32768" is turned down below, once the sign is
        // known.
        if (value > 32768)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(value);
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
    AnnouncementFileResult result;
    Csv::Reader reader(Cp932::decode(bytes), Csv::Dialect{.multilineQuotes = false, .trimBlanks = true});
    Csv::Record line;
    while (reader.next(&line)) {
        const QString where = QStringLiteral("line %1: ").arg(line.line);
        if (!line.error.isEmpty())
            return failure(where + line.error);
        const QStringList& fields = line.fields;
        if (fields.size() > 3)
            return failure(where + QStringLiteral("more than three fields"));
        AnnouncementEntry entry;
        entry.text = fields.at(0);
        // An absent field becomes an empty view and so 0: a line with only a text gives 0 and 0.
        const auto step = wholeNumber(fields.size() > 1 ? QStringView(fields.at(1)) : QStringView());
        const auto flag = wholeNumber(fields.size() > 2 ? QStringView(fields.at(2)) : QStringView());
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
    // One byte above the limit is enough for the byte overload to notice an oversized file, also
    // on a sequential device whose size was not checked.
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
