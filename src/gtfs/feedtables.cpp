/*
 * Turns the CSV files of a feed into the linked FeedTables, with rows referring to each other by
 * index instead of by id. parseFeedTables runs one reader function per file, in an order that
 * matters: a row can only be checked against tables already filled. Each reader function passes
 * its columns and a row handler to TableReader, which streams the file, matches the header,
 * reports progress and turns the first bad row into an error with file and line. Large stop times
 * may be left out of memory; the public readStopTimes then reads the file again for chosen trips.
 */
#include "feedtables.h"

#include "csvstream.h"

#include "core/timetable.h"
#include "platform/csvreader.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <functional>

namespace Gtfs {

namespace {

const QString StopsTxt = QStringLiteral("stops.txt");
const QString RoutesTxt = QStringLiteral("routes.txt");
const QString TripsTxt = QStringLiteral("trips.txt");
const QString StopTimesTxt = QStringLiteral("stop_times.txt");
const QString FareAttributesTxt = QStringLiteral("fare_attributes.txt");
const QString FareRulesTxt = QStringLiteral("fare_rules.txt");
const QString TranslationsTxt = QStringLiteral("translations.txt");
const QString CalendarTxt = QStringLiteral("calendar.txt");
const QString RoutesJpTxt = QStringLiteral("routes_jp.txt");
// Counts the leading names of feedFileNames() that a feed must have; the order of that list and
// this number have to change together.
constexpr int RequiredFileCount = 6;

QString missingText()
{
    return QCoreApplication::translate("FeedTables", "フィードにありません");
}

QString noHeaderText()
{
    return QCoreApplication::translate("FeedTables", "見出しの行がありません");
}

QString noColumnText(const QString& column)
{
    return QCoreApplication::translate("FeedTables", "列 %1 がありません").arg(column);
}

QString fieldCountText(qsizetype fields, qsizetype headerFields)
{
    return QCoreApplication::translate("FeedTables", "欄が %1 あります（見出しは %2）")
        .arg(fields)
        .arg(headerFields);
}

const QString& noField()
{
    // Row::operator[] returns a reference, so the empty text needs an object that outlives the
    // call.
    static const QString none;
    return none;
}

// One data row of a table, its fields in the order of the columns asked for.
class Row
{
  public:
    // Holds references to the record and the column positions, so a Row is valid only during the
    // handler call and a handler must copy what it keeps.
    Row(const Csv::Record& record, const std::vector<int>& columns) : m_record(record), m_columns(columns) {}
    const QString& operator[](int k) const
    {
        // k counts the columns asked for, not those of the file. With the header
        // "stop_name,stop_id" and stop_id asked for first, row[0] reads field 1. A column missing
        // from the header (-1) and a row too short to reach it both give an empty text.
        const int at = m_columns[std::size_t(k)];
        return at >= 0 && at < m_record.fields.size() ? m_record.fields.at(at) : noField();
    }
    int line() const { return m_record.line; }

  private:
    const Csv::Record& m_record;
    const std::vector<int>& m_columns;
};

// Returns the reason a row is bad, or an empty text.
using RowHandler = std::function<QString(const Row&)>;

class TableReader
{
  public:
    TableReader(const FeedArchive& archive, const FeedProgress& progress, QString* error)
        : m_archive(archive), m_progress(progress), m_error(error)
    {
        // The total covers every file of the feed, with 0 for an absent one, so a single reader
        // used for all tables gives progress that runs on from file to file.
        for (const QString& name : feedFileNames())
            m_total += archive.size(name);
    }

    // Reads the table's rows; the first requiredColumns of columns must be in the header.
    bool read(const QString& name, const QStringList& columns, int requiredColumns, const RowHandler& handle)
    {
        if (!m_archive.contains(name))
            return fail(name, 0, missingText());
        // The callback below sees header and data records alike; this flag is true until the first
        // record arrives and then stays false.
        bool header = true;
        QStringList headerFields;
        std::vector<int> at;
        QString why;
        int line = 0;
        CsvStream stream(Csv::Dialect{.multilineQuotes = true, .trimBlanks = true},
                         [&](const Csv::Record& record) {
                             // Kept outside the callback because the error is put together after
                             // the archive's read has returned, when the record is gone.
                             line = record.line;
                             if (header) {
                                 header = false;
                                 if (record.blank) {
                                     why = noHeaderText();
                                     return false;
                                 }
                                 if (!record.error.isEmpty()) {
                                     why = record.error;
                                     return false;
                                 }
                                 headerFields = record.fields;
                                 for (qsizetype k = 0; k < columns.size(); ++k) {
                                     // An optional column that is absent is stored as -1 and later
                                     // reads as empty; only the first requiredColumns of the list
                                     // stop the file. For readStops that is 1, so stop_id must be
                                     // there while zone_id may be missing.
                                     at.push_back(int(headerFields.indexOf(columns[k])));
                                     if (k < requiredColumns && at.back() < 0) {
                                         why = noColumnText(columns[k]);
                                         return false;
                                     }
                                 }
                                 return true;
                             }
                             if (record.blank)
                                 return true;
                             // A row with fewer fields than the header is accepted, its last
                             // columns reading as empty. One with more is refused, since the
                             // surplus belongs to no column: 5 fields under a header of 4 is an
                             // error.
                             if (!record.error.isEmpty())
                                 why = record.error;
                             else if (record.fields.size() > headerFields.size())
                                 why = fieldCountText(record.fields.size(), headerFields.size());
                             else
                                 why = handle(Row(record, at));
                             // The first reason given ends the stream, so at most one error is
                             // reported per file and no later row reaches the handler.
                             return why.isEmpty();
                         });
        bool cancelled = false;
        const bool read = m_archive.read(
            name,
            [&](QByteArrayView piece) {
                // Counts the piece before it is parsed, and goes on from the files read earlier,
                // as m_done is not reset between tables.
                m_done += piece.size();
                if (m_progress && !m_progress(m_done, m_total)) {
                    cancelled = true;
                    return false;
                }
                return stream.add(piece);
            },
            m_error);
        // Tested before anything else: the archive has cleared the error by now, and a cancelled
        // read must not look like a bad file.
        if (cancelled) {
            *m_error = cancelledText();
            return false;
        }
        if (read && stream.finish() && header)
            return fail(name, 1, noHeaderText());
        // A handler's reason takes precedence over the stream's own error. When neither is set and
        // read is false, the text the archive wrote to m_error stands.
        if (!why.isEmpty())
            return fail(name, line, why);
        if (!stream.error().isEmpty())
            return fail(name, stream.errorLine(), stream.error());
        return read;
    }

    bool fail(const QString& name, int line, const QString& why)
    {
        *m_error = line > 0 ? QStringLiteral("%1:%2: %3").arg(name).arg(line).arg(why)
                            : QStringLiteral("%1: %2").arg(name, why);
        return false;
    }

  private:
    const FeedArchive& m_archive;
    FeedProgress m_progress;
    QString* m_error;
    qint64 m_total = 0;
    qint64 m_done = 0;
};

// The key of an id, looked up again only when the id is not the one before.
class LastKey
{
  public:
    explicit LastKey(std::function<int(const QString&)> lookUp) : m_lookUp(std::move(lookUp)) {}
    int operator()(const QString& id)
    {
        // m_known makes the first call ask the lookup even for an empty id, which would otherwise
        // equal the initial m_id.
        if (!m_known || id != m_id) {
            m_id = id;
            m_key = m_lookUp(id);
            m_known = true;
        }
        return m_key;
    }

  private:
    std::function<int(const QString&)> m_lookUp;
    QString m_id;
    int m_key = -1;
    bool m_known = false;
};

int timeOf(const QString& text)
{
    // An empty time and one that does not parse both become -1; neither makes the row bad.
    return text.isEmpty() ? -1 : TimetableFile::parseTime(text).value_or(-1);
}

QString sequenceTwice(qint64 sequence, const QString& trip)
{
    return QCoreApplication::translate("FeedTables", "便「%2」の stop_sequence %1 が 2 度あります")
        .arg(QString::number(sequence), trip);
}

QString emptyField(const QString& column)
{
    return QCoreApplication::translate("FeedTables", "%1 が空です").arg(column);
}

QString repeated(const QString& column, const QString& value, int firstLine)
{
    return QCoreApplication::translate("FeedTables", "%1「%2」はすでに %3 行目にあります")
        .arg(column, value, QString::number(firstLine));
}

QString twice(const QString& column, const QString& value)
{
    return QCoreApplication::translate("FeedTables", "%1「%2」が 2 度あります").arg(column, value);
}

QString notIn(const QString& column, const QString& value, const QString& file)
{
    return QCoreApplication::translate("FeedTables", "%1「%2」は %3 にありません").arg(column, value, file);
}

QString noAmount(const QString& price)
{
    return QCoreApplication::translate("FeedTables", "price「%1」は金額ではありません").arg(price);
}

bool readStops(TableReader& table, FeedTables& t)
{
    // The parent ids wait here until all stops are known, since a station may be listed after its
    // platforms. Entry i belongs to t.stops[i], so both vectors grow in the same step.
    std::vector<QString> parents;
    const bool ok = table.read(
        StopsTxt,
        {QStringLiteral("stop_id"), QStringLiteral("stop_name"), QStringLiteral("zone_id"),
         QStringLiteral("parent_station")},
        1, [&](const Row& row) {
            if (row[0].isEmpty())
                return emptyField(QStringLiteral("stop_id"));
            const auto known = t.stopIndex.constFind(row[0]);
            if (known != t.stopIndex.constEnd())
                return repeated(QStringLiteral("stop_id"), row[0], t.stops[std::size_t(*known)].line);
            t.stopIndex.insert(row[0], int(t.stops.size()));
            // The zone becomes a number through t.key, the same numbering the fare rules use, so
            // zones and rules can be compared as integers. An empty zone gives -1.
            t.stops.push_back(FeedStop{row[0], row[1], row[2], t.key(row[2]), -1, row.line()});
            parents.push_back(row[3]);
            return QString();
        });
    if (!ok)
        return false;
    for (std::size_t i = 0; i < t.stops.size(); ++i) {
        if (parents[i].isEmpty())
            continue;
        // An unknown id and a stop naming itself are both refused. The row handler has long
        // finished, so the error takes its line from the stop.
        const int parent = t.stopIndex.value(parents[i], -1);
        if (parent < 0 || std::size_t(parent) == i)
            return table.fail(
                StopsTxt, t.stops[i].line,
                QCoreApplication::translate("FeedTables",
                                            "parent_station「%1」はこのファイルのほかの停留所ではありません")
                    .arg(parents[i]));
        t.stops[i].parent = parent;
    }
    return true;
}

bool readRoutes(TableReader& table, FeedTables& t)
{
    return table.read(
        RoutesTxt,
        {QStringLiteral("route_id"), QStringLiteral("route_short_name"), QStringLiteral("route_long_name")},
        1, [&](const Row& row) {
            if (row[0].isEmpty())
                return emptyField(QStringLiteral("route_id"));
            if (t.routeIndex.contains(row[0]))
                return twice(QStringLiteral("route_id"), row[0]);
            // The index is taken from the size before the push, so it is the position the new
            // route is about to get.
            t.routeIndex.insert(row[0], int(t.routes.size()));
            t.routes.push_back(FeedRoute{row[0], row[1], row[2], {}, {}});
            return QString();
        });
}

bool readTrips(TableReader& table, FeedTables& t)
{
    return table.read(TripsTxt,
                      {QStringLiteral("route_id"), QStringLiteral("trip_id"), QStringLiteral("trip_headsign"),
                       QStringLiteral("service_id")},
                      2, [&](const Row& row) {
                          // Needs the finished route table; this is why readRoutes comes before
                          // readTrips.
                          const int route = t.routeIndex.value(row[0], -1);
                          if (route < 0)
                              return notIn(QStringLiteral("route_id"), row[0], RoutesTxt);
                          if (row[1].isEmpty())
                              return emptyField(QStringLiteral("trip_id"));
                          if (t.tripIndex.contains(row[1]))
                              return twice(QStringLiteral("trip_id"), row[1]);
                          t.tripIndex.insert(row[1], int(t.trips.size()));
                          // The trip is linked both ways: the route lists the trip's index and the
                          // trip stores its route. Both use the size before the push below.
                          t.routes[std::size_t(route)].trips.push_back(int(t.trips.size()));
                          t.trips.push_back(FeedTrip{row[1], row[2], {}, route, row[3]});
                          return QString();
                      });
}

const QStringList& stopTimeColumns()
{
    // Shared by the two functions that read stop_times.txt, because the handlers and readStopTime
    // address these columns by position. The first three are required.
    static const QStringList columns{QStringLiteral("trip_id"),        QStringLiteral("stop_id"),
                                     QStringLiteral("stop_sequence"),  QStringLiteral("arrival_time"),
                                     QStringLiteral("departure_time"), QStringLiteral("shape_dist_traveled"),
                                     QStringLiteral("stop_headsign")};
    return columns;
}

// The row of stop_times.txt whose trip is known; the reason it is bad, or an empty text.
QString readStopTime(const Row& row, const FeedTables& t, FeedStopTime* time)
{
    time->stop = t.stopIndex.value(row[1], -1);
    // Stop and sequence must be good, or the row is refused; times and distance are optional and
    // fall back to -1.
    if (time->stop < 0)
        return notIn(QStringLiteral("stop_id"), row[1], StopsTxt);
    bool number = false;
    time->sequence = row[2].toLongLong(&number);
    if (!number || time->sequence < 0)
        return QCoreApplication::translate("FeedTables", "stop_sequence「%1」は 0 以上の整数ではありません")
            .arg(row[2]);
    time->line = row.line();
    time->arrival = timeOf(row[3]);
    time->departure = timeOf(row[4]);
    bool isDistance = false;
    const double distance = row[5].toDouble(&isDistance);
    // Text that is no number, a negative value and a NaN all become -1, so any distance of 0 or
    // more is a real one.
    time->distance = isDistance && distance >= 0 ? distance : -1;
    return QString();
}

// Puts the trip's rows in stop_sequence order; false when a sequence is given twice.
bool sortStopTimes(TableReader& table, const FeedTrip& trip, std::vector<FeedStopTime>& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FeedStopTime& a, const FeedStopTime& b) { return a.sequence < b.sequence; });
    const auto twice = std::adjacent_find(
        rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.sequence == b.sequence; });
    if (twice == rows.end())
        return true;
    return table.fail(StopTimesTxt, std::max(twice->line, std::next(twice)->line),
                      sequenceTwice(twice->sequence, trip.id));
}

bool readStopTimes(TableReader& table, const FeedArchive& archive, qint64 keptBytes, FeedTables& t)
{
    // Decides by the file's size whether rows are kept. With a limit of 1000 bytes, a file of 1000
    // is kept; at 1001 only the summary in each trip is filled in and stopTimes stays empty.
    t.stopTimesKept = archive.size(StopTimesTxt) <= keptBytes;
    if (t.stopTimesKept)
        t.stopTimes.resize(t.trips.size());
    // A trip's rows usually follow one another.
    LastKey tripOf([&](const QString& id) { return t.tripIndex.value(id, -1); });
    const bool ok = table.read(StopTimesTxt, stopTimeColumns(), 3, [&](const Row& row) {
        const int trip = tripOf(row[0]);
        if (trip < 0)
            return notIn(QStringLiteral("trip_id"), row[0], TripsTxt);
        FeedStopTime time;
        const QString why = readStopTime(row, t, &time);
        if (!why.isEmpty())
            return why;
        // A sequence given twice in a row is found here, any other when the trip's rows are sorted.
        FeedTrip& feedTrip = t.trips[std::size_t(trip)];
        // lastSequence means something only once a row has been counted, hence the test of
        // stopCount.
        if (feedTrip.stopCount > 0 && feedTrip.lastSequence == time.sequence)
            return sequenceTwice(time.sequence, feedTrip.id);
        feedTrip.lastSequence = time.sequence;
        // The headsign comes from the row with the lowest sequence, not from the first one in the
        // file. For sequences 5, 2, 9 it is taken from 5, replaced by that of 2 and then left
        // alone.
        if (feedTrip.stopCount == 0 || time.sequence < feedTrip.firstSequence) {
            feedTrip.firstSequence = time.sequence;
            feedTrip.stopHeadsign = row[6];
        }
        ++feedTrip.stopCount;
        if (t.stopTimesKept)
            t.stopTimes[std::size_t(trip)].push_back(time);
        return QString();
    });
    if (!ok)
        return false;
    // Does nothing when the rows were not kept, as stopTimes is then empty. Otherwise entry i
    // holds the rows of t.trips[i], thanks to the resize above.
    for (std::size_t trip = 0; trip < t.stopTimes.size(); ++trip) {
        if (!sortStopTimes(table, t.trips[trip], t.stopTimes[trip]))
            return false;
        t.stopTimes[trip].shrink_to_fit();
    }
    return true;
}

bool readFares(TableReader& table, FeedTables& t)
{
    const bool ok = table.read(FareAttributesTxt, {QStringLiteral("fare_id"), QStringLiteral("price")}, 2,
                               [&](const Row& row) {
                                   if (row[0].isEmpty())
                                       return emptyField(QStringLiteral("fare_id"));
                                   if (t.fareIndex.contains(row[0]))
                                       return twice(QStringLiteral("fare_id"), row[0]);
                                   bool number = false;
                                   const double price = row[1].toDouble(&number);
                                   // Written as a negation so that a NaN, which fails every
                                   // comparison, is refused along with negative prices.
                                   if (!number || !(price >= 0))
                                       return noAmount(row[1]);
                                   t.fareIndex.insert(row[0], int(t.fares.size()));
                                   t.fares.push_back(FeedFare{row[0], price, row.line()});
                                   return QString();
                               });
    if (!ok)
        return false;
    // Rules of one fare, one route or one origin usually follow one another.
    LastKey fareOf([&](const QString& id) { return t.fareIndex.value(id, -1); });
    LastKey routeOf([&](const QString& id) { return t.key(id); });
    LastKey originOf([&](const QString& id) { return t.key(id); });
    return table.read(FareRulesTxt,
                      {QStringLiteral("fare_id"), QStringLiteral("route_id"), QStringLiteral("origin_id"),
                       QStringLiteral("destination_id"), QStringLiteral("contains_id")},
                      1, [&](const Row& row) {
                          const int fare = fareOf(row[0]);
                          if (fare < 0)
                              return notIn(QStringLiteral("fare_id"), row[0], FareAttributesTxt);
                          // A rule with a contains_id is not stored, though its fare_id has been
                          // checked like the others. In a stored rule an empty route, origin or
                          // destination has the key -1.
                          if (row[4].isEmpty())
                              t.fareRules.push_back(FeedFareRule{fare, routeOf(row[1]), originOf(row[2]),
                                                                 t.key(row[3]), row.line()});
                          return QString();
                      });
}

// The route's origin, via and destination stops, for a route without a name of its own. Only names
// come of it, so a file that cannot be read gives none and the feed is read all the same.
bool readRoutesJp(TableReader& table, const FeedArchive& archive, FeedTables& t, QString* error)
{
    if (!archive.contains(RoutesJpTxt))
        return true;
    const bool ok = table.read(RoutesJpTxt,
                               {QStringLiteral("route_id"), QStringLiteral("origin_stop"),
                                QStringLiteral("via_stop"), QStringLiteral("destination_stop")},
                               1, [&](const Row& row) {
                                   const int route = t.routeIndex.value(row[0], -1);
                                   // A row for an unknown route, or without both ends, is passed
                                   // over without an error, since it could not yield a name.
                                   if (route < 0 || row[1].isEmpty() || row[3].isEmpty())
                                       return QString();
                                   t.routes[std::size_t(route)].jpName =
                                       row[2].isEmpty()
                                           ? QStringLiteral("%1〜%2").arg(row[1], row[3])
                                           : QStringLiteral("%1〜%2〜%3").arg(row[1], row[2], row[3]);
                                   return QString();
                               });
    // A cancellation must still end the whole load, and its text is the only sign of it. So error
    // has to be the same string the TableReader writes to, as parseFeedTables sees to.
    if (ok || *error == cancelledText())
        return ok;
    // Rows before the bad one have already set names; they are removed so that a broken file gives
    // no names rather than some.
    for (FeedRoute& route : t.routes)
        route.jpName.clear();
    error->clear();
    return true;
}

bool isReadingLanguage(const QString& language)
{
    return language.compare(QLatin1String("ja-Hrkt"), Qt::CaseInsensitive) == 0;
}

// The first line of the file, split at commas.
QStringList headerOf(const FeedArchive& archive, const QString& name)
{
    QByteArray start;
    QString ignored;
    archive.read(
        name,
        [&](QByteArrayView piece) {
            // Collects at most 4096 bytes and then refuses further pieces, so only the start of a
            // large file is read. This goes to the archive directly and does not add to the
            // progress count.
            start += piece.first(std::min<qsizetype>(piece.size(), 4096 - start.size()));
            return start.size() < 4096;
        },
        &ignored);
    Csv::Reader headerReader(QString::fromUtf8(start));
    Csv::Record header;
    headerReader.next(&header);
    for (QString& column : header.fields)
        column = column.trimmed();
    return header.fields;
}

// The weekdays and dates of each service; a feed without calendar.txt runs its trips every day.
bool readCalendar(TableReader& table, const FeedArchive& archive, FeedTables& t)
{
    if (!archive.contains(CalendarTxt))
        return true;
    static const QStringList days{QStringLiteral("monday"),    QStringLiteral("tuesday"),
                                  QStringLiteral("wednesday"), QStringLiteral("thursday"),
                                  QStringLiteral("friday"),    QStringLiteral("saturday"),
                                  QStringLiteral("sunday")};
    return table.read(
        CalendarTxt,
        QStringList{QStringLiteral("service_id")} + days +
            QStringList{QStringLiteral("start_date"), QStringLiteral("end_date")},
        8, [&](const Row& row) {
            FeedService service;
            // Monday is bit 0 and Sunday bit 6, so 1,1,1,1,1,0,0 sets 1+2+4+8+16 = 31. Column 0 is
            // the service_id, hence day + 1. An empty field is refused like any other text that is
            // not 0 or 1.
            for (int day = 0; day < 7; ++day) {
                if (row[day + 1] == QLatin1String("1"))
                    service.weekdays |= uint8_t(1 << day);
                else if (row[day + 1] != QLatin1String("0"))
                    return QStringLiteral("%1 \"%2\" is neither 0 nor 1").arg(days[day], row[day + 1]);
            }
            // Neither date column is required; an absent or unreadable date gives a null QDate and
            // the row is still accepted.
            service.start = QDate::fromString(row[8], QStringLiteral("yyyyMMdd"));
            service.end = QDate::fromString(row[9], QStringLiteral("yyyyMMdd"));
            t.services.insert(row[0], service);
            return QString();
        });
}

bool readTranslations(TableReader& table, const FeedArchive& archive, FeedTables& t)
{
    if (!archive.contains(TranslationsTxt))
        return true;
    // The file comes in two layouts with different columns. TableReader must know the columns
    // before it starts, so the header is looked at in a separate short read.
    if (headerOf(archive, TranslationsTxt).contains(QLatin1String("trans_id")))
        return table.read(TranslationsTxt,
                          {QStringLiteral("trans_id"), QStringLiteral("lang"), QStringLiteral("translation")},
                          3, [&](const Row& row) {
                              // In this layout the translated text is itself the key. Other
                              // languages and incomplete rows are ignored, and the first reading
                              // of a text wins over later ones.
                              if (isReadingLanguage(row[1]) && !row[0].isEmpty() && !row[2].isEmpty() &&
                                  !t.readingByText.contains(row[0]))
                                  t.readingByText.insert(row[0], row[2]);
                              return QString();
                          });
    return table.read(
        TranslationsTxt,
        {QStringLiteral("table_name"), QStringLiteral("field_name"), QStringLiteral("language"),
         QStringLiteral("translation"), QStringLiteral("record_id"), QStringLiteral("field_value")},
        4, [&](const Row& row) {
            // Of all the tables and fields a translation can refer to, only readings of stop names
            // are used; the rest is skipped before the key columns are checked.
            if (row[0] != QLatin1String("stops") || row[1] != QLatin1String("stop_name") ||
                !isReadingLanguage(row[2]) || row[3].isEmpty())
                return QString();
            // A record_id ties the reading to one stop and takes precedence; field_value is used
            // only without it and applies to the text, whichever stop bears it. In both maps the
            // first reading stays.
            if (!row[4].isEmpty()) {
                if (!t.readingByStop.contains(row[4]))
                    t.readingByStop.insert(row[4], row[3]);
            } else if (!row[5].isEmpty()) {
                if (!t.readingByText.contains(row[5]))
                    t.readingByText.insert(row[5], row[3]);
            } else {
                return QCoreApplication::translate("FeedTables", "record_id も field_value もありません");
            }
            return QString();
        });
}

} // namespace

// Numbers ids in the order they first appear: "A" gets 0, "B" gets 1, and "A" again gives 0. Stop
// zones, rule routes and rule origins and destinations share this one numbering. An empty id is -1
// and takes no number.
int FeedTables::key(const QString& id)
{
    if (id.isEmpty())
        return -1;
    auto it = keyOf.constFind(id);
    if (it == keyOf.constEnd()) {
        // The new number is the size of idOfKey before the push, so idOfKey[key] leads back to the
        // id. The two containers must grow together.
        it = keyOf.insert(id, int(idOfKey.size()));
        idOfKey.push_back(id);
    }
    return *it;
}

// Reads the whole file again but keeps only the wanted trips, given as indexes into t.trips. A
// wanted trip without rows has no entry in the result; nullopt means an error, with its text in
// *error.
std::optional<QHash<int, std::vector<FeedStopTime>>>
readStopTimes(const FeedArchive& archive, const FeedTables& t, const QSet<int>& trips, QString* error)
{
    QHash<int, std::vector<FeedStopTime>> times;
    // The empty progress means that this read is neither reported nor can be cancelled.
    TableReader table(archive, {}, error);
    const bool ok = table.read(StopTimesTxt, stopTimeColumns(), 3, [&](const Row& row) {
        const int trip = t.tripIndex.value(row[0], -1);
        // Rows of other trips are dropped before they are examined, so a bad stop or sequence
        // there does not fail this call.
        if (!trips.contains(trip))
            return QString();
        FeedStopTime time;
        const QString why = readStopTime(row, t, &time);
        if (why.isEmpty())
            times[trip].push_back(time);
        return why;
    });
    if (!ok)
        return std::nullopt;
    // Rows were gathered in file order, so each trip is sorted here, and a repeated sequence is
    // found here even when its rows are far apart.
    for (auto it = times.begin(); it != times.end(); ++it)
        if (!sortStopTimes(table, t.trips[std::size_t(it.key())], it.value()))
            return std::nullopt;
    return times;
}

const QStringList& feedFileNames()
{
    // The first RequiredFileCount names are the files a feed cannot do without, in the order in
    // which a missing one is reported. The whole list also makes up the progress total.
    static const QStringList names{StopsTxt,        RoutesTxt,         TripsTxt,
                                   StopTimesTxt,    FareAttributesTxt, FareRulesTxt,
                                   TranslationsTxt, RoutesJpTxt,       CalendarTxt};
    return names;
}

QString cancelledText()
{
    return QCoreApplication::translate("FeedTables", "読み込みを中止しました");
}

std::unique_ptr<FeedTables> parseFeedTables(const FeedArchive& archive, const FeedProgress& progress,
                                            qint64 keptStopTimesBytes, QString* error)
{
    auto tables = std::make_unique<FeedTables>();
    TableReader table(archive, progress, error);
    // Reported in this order, so that a feed missing several files names the first of them.
    for (int k = 0; k < RequiredFileCount; ++k)
        if (!archive.contains(feedFileNames().at(k))) {
            table.fail(feedFileNames().at(k), 0, missingText());
            return nullptr;
        }
    // The order follows the references: trips need routes, stop times need stops and trips, and
    // routes_jp.txt needs routes. The chain stops at the first failure, which has already written
    // its error, and the half-filled tables are discarded.
    if (!readStops(table, *tables) || !readRoutes(table, *tables) || !readTrips(table, *tables) ||
        !readStopTimes(table, archive, keptStopTimesBytes, *tables) || !readFares(table, *tables) ||
        !readTranslations(table, archive, *tables) || !readRoutesJp(table, archive, *tables, error) ||
        !readCalendar(table, archive, *tables))
        return nullptr;
    // The tables are kept as long as the feed is open.
    tables->stops.shrink_to_fit();
    tables->trips.shrink_to_fit();
    return tables;
}

} // namespace Gtfs
