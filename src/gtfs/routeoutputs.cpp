/*
 * Turns an imported route into the contents of its timetable, announcement and readings files.
 * Each function returns the bytes of a whole file, the announcements in code page 932 and the
 * readings in UTF-8. Only the readings depend on what was there before: mergeReadings takes the
 * old file's bytes and returns the lines it keeps, followed by the route's own entries.
 */
#include "gtfsimport.h"

#include "core/timetable.h"

#include "platform/csvreader.h"
#include "platform/encoding.h"

#include <QSet>

namespace Gtfs {

QByteArray timetableFile(const ImportedRoute& route)
{
    return TimetableFile::write(route.trips);
}

QByteArray announcementFile(const ImportedRoute& route)
{
    QString text;
    const int count = int(route.stops.size());
    // The first stop gets no announcement. With three stops, n = 1 gives the plain sentence and n
    // = 2, the last, the one with 終点; a route of one stop or none gives an empty file.
    for (int n = 1; n < count; ++n) {
        // An announcement is one line.
        QString name = route.stops[std::size_t(n)].Chimei;
        name.replace(u'\r', u' ').replace(u'\n', u' ');
        const QString line = n + 1 < count ? QStringLiteral("次は、%1です。").arg(name)
                                           : QStringLiteral("次は、終点、%1です。").arg(name);
        text += Csv::quoted(line) + QStringLiteral(",1,1\r\n");
    }
    return Cp932::encode(text);
}

QByteArray mergeReadings(const QByteArray& existingReadingsCsv, const ImportedRoute& route)
{
    // readings.csv holds one entry per line.
    const auto oneLine = [](const QString& text) { return !text.contains(u'\r') && !text.contains(u'\n'); };
    QList<std::pair<QString, QString>> readings;
    QSet<QString> replaced;
    // An entry with a line break is skipped whole and not marked as replaced, so an existing line
    // for the same text stays.
    for (const auto& entry : route.readings)
        if (oneLine(entry.first) && oneLine(entry.second)) {
            readings << entry;
            replaced.insert(entry.first);
        }
    QString out;
    const QString existing = Csv::decodeText(existingReadingsCsv);
    // Every line of the file is kept as it is but for the entries the route gives a new reading.
    qsizetype start = 0;
    while (start < existing.size()) {
        qsizetype end = start;
        while (end < existing.size() && existing.at(end) != u'\r' && existing.at(end) != u'\n')
            ++end;
        const QString line = existing.mid(start, end - start);
        // A \r\n pair is one line end, as is a lone \r or \n. After a last line without one, start
        // lands past the size and the loop ends.
        start = end + (existing.mid(end, 2) == QStringLiteral("\r\n") ? 2 : 1);
        Csv::Reader reader(line,
                           Csv::Dialect{.multilineQuotes = false, .trimBlanks = true, .comments = true});
        Csv::Record record;
        // Only a line that reads cleanly as two fields can be dropped; one with an error or
        // another field count is copied. Copied lines all end in \r\n, whatever they ended in
        // before.
        if (reader.next(&record) && record.error.isEmpty() && record.fields.size() == 2 &&
            replaced.contains(record.fields.at(0)))
            continue;
        out += line + QStringLiteral("\r\n");
    }
    for (const auto& [written, reading] : readings)
        out += Csv::quoted(written) + u',' + Csv::quoted(reading) + QStringLiteral("\r\n");
    return out.toUtf8();
}

} // namespace Gtfs
