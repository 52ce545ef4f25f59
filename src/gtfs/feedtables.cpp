#include "feedtables.h"

#include "platform/csvreader.h"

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
constexpr int RequiredFileCount = 6;

// One data row of a table, its fields in the order of the columns asked for.
class Row
{
  public:
    Row(const Csv::Record& record, const std::vector<int>& columns) : m_record(record), m_columns(columns) {}
    const QString& operator[](int k) const
    {
        static const QString none;
        const int at = m_columns[std::size_t(k)];
        return at >= 0 && at < m_record.fields.size() ? m_record.fields.at(at) : none;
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
    TableReader(const FeedFiles& files, QString* error) : m_files(files), m_error(error) {}

    // Reads the table's rows; the first requiredColumns of columns must be in the header.
    bool read(const QString& name, const QStringList& columns, int requiredColumns, const RowHandler& handle)
    {
        const auto file = m_files.constFind(name);
        if (file == m_files.constEnd())
            return fail(name, 0, QStringLiteral("missing from the feed"));
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(*file);
        if (utf8.hasError())
            return fail(name, 0, QStringLiteral("not UTF-8 text"));
        Csv::Reader reader(std::move(text), Csv::Dialect{.multilineQuotes = true, .trimBlanks = true});
        Csv::Record record;
        if (!reader.next(&record) || record.blank)
            return fail(name, 1, QStringLiteral("no header line"));
        if (!record.error.isEmpty())
            return fail(name, record.line, record.error);
        const QStringList header = record.fields;
        std::vector<int> at;
        for (qsizetype k = 0; k < columns.size(); ++k) {
            at.push_back(int(header.indexOf(columns[k])));
            if (k < requiredColumns && at.back() < 0)
                return fail(name, 1, QStringLiteral("no column %1").arg(columns[k]));
        }
        while (reader.next(&record)) {
            if (record.blank)
                continue;
            if (!record.error.isEmpty())
                return fail(name, record.line, record.error);
            if (record.fields.size() > header.size())
                return fail(name, record.line,
                            QStringLiteral("%1 fields where the header has %2")
                                .arg(record.fields.size())
                                .arg(header.size()));
            const QString why = handle(Row(record, at));
            if (!why.isEmpty())
                return fail(name, record.line, why);
        }
        return true;
    }

    bool fail(const QString& name, int line, const QString& why)
    {
        *m_error = line > 0 ? QStringLiteral("%1:%2: %3").arg(name).arg(line).arg(why)
                            : QStringLiteral("%1: %2").arg(name, why);
        return false;
    }

  private:
    const FeedFiles& m_files;
    QString* m_error;
};

QString emptyField(const QString& column)
{
    return QStringLiteral("%1 is empty").arg(column);
}

QString repeated(const QString& column, const QString& value, int firstLine)
{
    return QStringLiteral("%1 \"%2\" is already on line %3").arg(column, value).arg(firstLine);
}

bool readStops(TableReader& table, FeedTables& t)
{
    std::vector<QString> parents;
    const bool ok = table.read(StopsTxt,
                               {QStringLiteral("stop_id"), QStringLiteral("stop_name"),
                                QStringLiteral("zone_id"), QStringLiteral("parent_station")},
                               1, [&](const Row& row) {
                                   if (row[0].isEmpty())
                                       return emptyField(QStringLiteral("stop_id"));
                                   const auto known = t.stopIndex.constFind(row[0]);
                                   if (known != t.stopIndex.constEnd())
                                       return repeated(QStringLiteral("stop_id"), row[0],
                                                       t.stops[std::size_t(*known)].line);
                                   t.stopIndex.insert(row[0], int(t.stops.size()));
                                   t.stops.push_back(FeedStop{row[0], row[1], row[2], -1, row.line()});
                                   parents.push_back(row[3]);
                                   return QString();
                               });
    if (!ok)
        return false;
    for (std::size_t i = 0; i < t.stops.size(); ++i) {
        if (parents[i].isEmpty())
            continue;
        const int parent = t.stopIndex.value(parents[i], -1);
        if (parent < 0 || std::size_t(parent) == i)
            return table.fail(
                StopsTxt, t.stops[i].line,
                QStringLiteral("parent_station \"%1\" is no other stop of the file").arg(parents[i]));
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
                return QStringLiteral("route_id \"%1\" appears twice").arg(row[0]);
            t.routeIndex.insert(row[0], int(t.routes.size()));
            t.routes.push_back(FeedRoute{row[0], row[1], row[2], {}});
            return QString();
        });
}

bool readTrips(TableReader& table, FeedTables& t)
{
    return table.read(
        TripsTxt, {QStringLiteral("route_id"), QStringLiteral("trip_id"), QStringLiteral("trip_headsign")}, 2,
        [&](const Row& row) {
            const int route = t.routeIndex.value(row[0], -1);
            if (route < 0)
                return QStringLiteral("route_id \"%1\" is not in routes.txt").arg(row[0]);
            if (row[1].isEmpty())
                return emptyField(QStringLiteral("trip_id"));
            if (t.tripIndex.contains(row[1]))
                return QStringLiteral("trip_id \"%1\" appears twice").arg(row[1]);
            t.tripIndex.insert(row[1], int(t.trips.size()));
            t.routes[std::size_t(route)].trips.push_back(int(t.trips.size()));
            t.trips.push_back(FeedTrip{row[1], row[2], route, {}});
            return QString();
        });
}

bool readStopTimes(TableReader& table, FeedTables& t)
{
    const bool ok = table.read(
        StopTimesTxt, {QStringLiteral("trip_id"), QStringLiteral("stop_id"), QStringLiteral("stop_sequence")},
        3, [&](const Row& row) {
            const int trip = t.tripIndex.value(row[0], -1);
            if (trip < 0)
                return QStringLiteral("trip_id \"%1\" is not in trips.txt").arg(row[0]);
            const int stop = t.stopIndex.value(row[1], -1);
            if (stop < 0)
                return QStringLiteral("stop_id \"%1\" is not in stops.txt").arg(row[1]);
            bool number = false;
            const qint64 sequence = row[2].toLongLong(&number);
            if (!number || sequence < 0)
                return QStringLiteral("stop_sequence \"%1\" is no whole number of 0 or more").arg(row[2]);
            t.trips[std::size_t(trip)].stopTimes.push_back(FeedStopTime{sequence, stop, row.line()});
            return QString();
        });
    if (!ok)
        return false;
    for (FeedTrip& trip : t.trips) {
        auto& times = trip.stopTimes;
        std::stable_sort(times.begin(), times.end(), [](const FeedStopTime& a, const FeedStopTime& b) {
            return a.sequence < b.sequence;
        });
        const auto twice = std::adjacent_find(times.begin(), times.end(), [](const auto& a, const auto& b) {
            return a.sequence == b.sequence;
        });
        if (twice != times.end())
            return table.fail(StopTimesTxt, std::max(twice->line, std::next(twice)->line),
                              QStringLiteral("stop_sequence %1 of trip \"%2\" appears twice")
                                  .arg(twice->sequence)
                                  .arg(trip.id));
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
                                       return QStringLiteral("fare_id \"%1\" appears twice").arg(row[0]);
                                   bool number = false;
                                   const double price = row[1].toDouble(&number);
                                   if (!number || !(price >= 0))
                                       return QStringLiteral("price \"%1\" is no amount").arg(row[1]);
                                   t.fareIndex.insert(row[0], int(t.fares.size()));
                                   t.fares.push_back(FeedFare{row[0], price, row.line()});
                                   return QString();
                               });
    if (!ok)
        return false;
    return table.read(
        FareRulesTxt,
        {QStringLiteral("fare_id"), QStringLiteral("route_id"), QStringLiteral("origin_id"),
         QStringLiteral("destination_id"), QStringLiteral("contains_id")},
        1, [&](const Row& row) {
            const int fare = t.fareIndex.value(row[0], -1);
            if (fare < 0)
                return QStringLiteral("fare_id \"%1\" is not in fare_attributes.txt").arg(row[0]);
            if (row[4].isEmpty())
                t.fareRules.push_back(FeedFareRule{fare, row[1], row[2], row[3], row.line()});
            return QString();
        });
}

bool isReadingLanguage(const QString& language)
{
    return language.compare(QLatin1String("ja-Hrkt"), Qt::CaseInsensitive) == 0;
}

bool readTranslations(TableReader& table, const FeedFiles& files, FeedTables& t)
{
    const auto file = files.constFind(TranslationsTxt);
    if (file == files.constEnd())
        return true;
    Csv::Reader headerReader(QString::fromUtf8(file->left(4096)));
    Csv::Record header;
    headerReader.next(&header);
    for (QString& column : header.fields)
        column = column.trimmed();
    if (header.fields.contains(QLatin1String("trans_id")))
        return table.read(TranslationsTxt,
                          {QStringLiteral("trans_id"), QStringLiteral("lang"), QStringLiteral("translation")},
                          3, [&](const Row& row) {
                              if (isReadingLanguage(row[1]) && !row[0].isEmpty() && !row[2].isEmpty() &&
                                  !t.readingByText.contains(row[0]))
                                  t.readingByText.insert(row[0], row[2]);
                              return QString();
                          });
    return table.read(TranslationsTxt,
                      {QStringLiteral("table_name"), QStringLiteral("field_name"), QStringLiteral("language"),
                       QStringLiteral("translation"), QStringLiteral("record_id"),
                       QStringLiteral("field_value")},
                      4, [&](const Row& row) {
                          if (row[0] != QLatin1String("stops") || row[1] != QLatin1String("stop_name") ||
                              !isReadingLanguage(row[2]) || row[3].isEmpty())
                              return QString();
                          if (!row[4].isEmpty()) {
                              if (!t.readingByStop.contains(row[4]))
                                  t.readingByStop.insert(row[4], row[3]);
                          } else if (!row[5].isEmpty()) {
                              if (!t.readingByText.contains(row[5]))
                                  t.readingByText.insert(row[5], row[3]);
                          } else {
                              return QStringLiteral("neither record_id nor field_value is given");
                          }
                          return QString();
                      });
}

} // namespace

const QStringList& feedFileNames()
{
    static const QStringList names{StopsTxt,          RoutesTxt,    TripsTxt,       StopTimesTxt,
                                   FareAttributesTxt, FareRulesTxt, TranslationsTxt};
    return names;
}

std::unique_ptr<FeedTables> parseFeedTables(const FeedFiles& files, QString* error)
{
    auto tables = std::make_unique<FeedTables>();
    TableReader table(files, error);
    // Reported in this order, so that a feed missing several files names the first of them.
    for (int k = 0; k < RequiredFileCount; ++k)
        if (!files.contains(feedFileNames().at(k))) {
            table.fail(feedFileNames().at(k), 0, QStringLiteral("missing from the feed"));
            return nullptr;
        }
    if (!readStops(table, *tables) || !readRoutes(table, *tables) || !readTrips(table, *tables) ||
        !readStopTimes(table, *tables) || !readFares(table, *tables) ||
        !readTranslations(table, files, *tables))
        return nullptr;
    return tables;
}

} // namespace Gtfs
