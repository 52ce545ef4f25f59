/*
 * Reads and writes the trips of a route as CSV and picks trips by weekday or departure minute. A
 * file goes from read() to parse(), which hands the records one by one to a Parser that builds up
 * the Parsed result. The first record that is not blank settles the form, and with it the number
 * of fields a stop row must have. Stop rows go to the last trip begun, so their order in the file
 * matters. The first error ends the reading and leaves a message but no trips.
 */
#include "timetable.h"

#include "routetable.h"

#include "platform/csvreader.h"
#include "platform/datafile.h"

#include <QFile>

#include <algorithm>

#include <QCoreApplication>

namespace TimetableFile {

namespace {

const QString kMagic = QStringLiteral("nubara-timetable");
const QString kTrip = QStringLiteral("trip");

// An unknown date becomes an empty field, which tripLine() reads back as an invalid date.
QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// The days as seven digits, Monday first, as GTFS calendar.txt gives them.
QString daysText(uint8_t weekdays)
{
    // Bit 0 is written first, so Monday to Friday, 0x1F, gives "1111100".
    QString text;
    for (int day = 0; day < 7; ++day)
        text += weekdays & (1 << day) ? u'1' : u'0';
    return text;
}

// The reverse of daysText(): "0000011" sets bits 5 and 6 and gives 0x60. Text of another length or
// with another character gives nothing.
std::optional<uint8_t> parseDays(const QString& text)
{
    if (text.size() != 7)
        return std::nullopt;
    uint8_t days = 0;
    for (int day = 0; day < 7; ++day) {
        if (text[day] == u'1')
            days |= uint8_t(1 << day);
        else if (text[day] != u'0')
            return std::nullopt;
    }
    return days;
}

// A line of the file; line breaks inside a field would end the line.
QString csvLine(const QStringList& fields)
{
    QStringList out;
    for (QString field : fields) {
        field.replace(u'\r', u' ').replace(u'\n', u' ');
        out << Csv::quoted(field);
    }
    return out.join(u',') + QStringLiteral("\r\n");
}

// The state lies mostly in the Parsed it fills: version 0 means no record has been accepted yet,
// and the last entry of trips is the one still taking rows.
class Parser
{
  public:
    explicit Parser(Parsed* result) : m_result(result) {}

    // False with the error set.
    bool take(const Csv::Record& record)
    {
        m_line = record.line;
        if (!record.error.isEmpty())
            return fail(record.error);
        const QStringList& f = record.fields;
        // Without the magic word the first record is already a stop row. One trip with the default
        // weekdays is added for it, and the record goes on to rowLine() below.
        if (m_result->version == 0) {
            if (f[0].trimmed() != kMagic) {
                m_result->version = 1;
                m_result->trips.append(TimetableTrip{});
            } else {
                bool ok = false;
                const int version = f.size() == 2 ? f[1].toInt(&ok) : 0;
                // Version 1 is refused here because the first form has no header line.
                if (!ok || version < 2)
                    return fail(
                        QCoreApplication::translate("TimetableFile", "最初の行が「%1,%2」ではありません")
                            .arg(kMagic)
                            .arg(Version));
                if (version > Version)
                    return fail(
                        QCoreApplication::translate(
                            "TimetableFile", "ファイルの版 %1 はこのプログラムが読める版（%2）より新しいです")
                            .arg(version)
                            .arg(Version));
                m_result->version = version;
                return true;
            }
        }
        if (m_result->version >= 2 && f[0] == kTrip)
            return tripLine(f);
        if (m_result->version >= 2 && m_result->trips.isEmpty())
            return fail(QCoreApplication::translate("TimetableFile", "最初の trip の行より前に行があります"));
        return rowLine(f);
    }

    // Closes the trip that is open, both before the next trip line and at the end of the input. An
    // input without records has no trip to close and passes, leaving version 0 and no error.
    bool finish()
    {
        if (!m_result->trips.isEmpty() && m_result->trips.last().timetable.stops.isEmpty() &&
            m_result->version >= 2)
            return fail(QCoreApplication::translate("TimetableFile", "便「%1」に行がありません")
                            .arg(m_result->trips.last().tripId),
                        m_tripLine);
        return true;
    }

  private:
    bool fail(const QString& why, int line = 0)
    {
        m_result->trips.clear();
        m_result->error = Csv::atLine(line > 0 ? line : m_line, why);
        return false;
    }

    bool tripLine(const QStringList& f)
    {
        // The trip before must be closed first, while it is still the last one in the list.
        if (!finish())
            return false;
        if (f.size() != 6)
            return fail(
                QCoreApplication::translate(
                    "TimetableFile",
                    "欄が %1 あります（trip,trip_id,service_id,days,start_date,end_date の 6 つのはずです）")
                    .arg(f.size()));
        TimetableTrip trip;
        trip.tripId = f[1];
        trip.serviceId = f[2];
        const std::optional<uint8_t> days = parseDays(f[3].trimmed());
        if (!days)
            return fail(
                QCoreApplication::translate("TimetableFile", "曜日「%1」が 0 か 1 の 7 桁ではありません")
                    .arg(f[3]));
        trip.weekdays = *days;
        // An empty date is allowed and stays invalid, meaning not known; only text that does not
        // read as a date fails.
        for (int k : {4, 5}) {
            const QString text = f[k].trimmed();
            const QDate date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
            if (!text.isEmpty() && !date.isValid())
                return fail(
                    QCoreApplication::translate("TimetableFile", "日付「%1」が YYYYMMDD ではありません")
                        .arg(f[k]));
            (k == 4 ? trip.startDate : trip.endDate) = date;
        }
        m_tripLine = m_line;
        m_result->trips.append(trip);
        return true;
    }

    // Appends the stop only after every check has passed, so the checks against stops.last()
    // compare with a good row.
    bool rowLine(const QStringList& f)
    {
        const bool versioned = m_result->version >= 2;
        const int fields = versioned ? 5 : 3;
        if (f.size() != fields)
            return fail(versioned
                            ? QCoreApplication::translate(
                                  "TimetableFile",
                                  "欄が %1 あります（行,到着,出発,stop_sequence,stop_id の 5 つのはずです）")
                                  .arg(f.size())
                            : QCoreApplication::translate("TimetableFile",
                                                          "欄が %1 あります（行,到着,出発の 3 つのはずです）")
                                  .arg(f.size()));
        // This refers into the last trip, which fail() clears. The messages below may still use it
        // because their arguments are built before fail() runs.
        QList<TimetableStop>& stops = m_result->trips.last().timetable.stops;
        bool ok = false;
        const int row = f[0].toInt(&ok);
        if (!ok || row < 1 || row > RouteTable::RowCount)
            return fail(
                QCoreApplication::translate("TimetableFile", "行「%1」は 1 から %2 までの整数ではありません")
                    .arg(f[0])
                    .arg(RouteTable::RowCount));
        // Rows must strictly increase, which also refuses a duplicate; gaps are fine, such as 1,
        // 2, 5.
        if (!stops.isEmpty() && row <= stops.last().row)
            return fail(QCoreApplication::translate("TimetableFile", "行 %1 が行 %2 の後に来ていません")
                            .arg(row)
                            .arg(stops.last().row));
        const std::optional<int> arrival = parseTime(f[1]);
        const std::optional<int> departure = parseTime(f[2]);
        for (int k : {1, 2}) {
            if (!(k == 1 ? arrival : departure))
                return fail(
                    QCoreApplication::translate("TimetableFile", "時刻「%1」が HH:MM:SS ではありません")
                        .arg(f[k]));
        }
        if (*departure < *arrival)
            return fail(QCoreApplication::translate("TimetableFile", "出発 %1 が到着 %2 より前です")
                            .arg(f[2].trimmed(), f[1].trimmed()));
        // Equal times pass: after a departure at 08:10:00 an arrival at 08:10:00 is taken, one at
        // 08:09:59 is not.
        if (!stops.isEmpty() && *arrival < stops.last().departure)
            return fail(QCoreApplication::translate("TimetableFile", "到着 %1 が行 %3 の出発 %2 より前です")
                            .arg(f[1].trimmed(), formatTime(stops.last().departure))
                            .arg(stops.last().row));
        TimetableStop stop{row, *arrival, *departure, -1, QString()};
        if (versioned) {
            const QString sequence = f[3].trimmed();
            // -1 marks an unknown sequence, so a negative number in the file is refused instead of
            // being mistaken for it.
            stop.stopSequence = sequence.isEmpty() ? -1 : sequence.toLongLong(&ok);
            if (!sequence.isEmpty() && (!ok || stop.stopSequence < 0))
                return fail(
                    QCoreApplication::translate("TimetableFile", "stop_sequence「%1」は整数ではありません")
                        .arg(f[3]));
            stop.stopId = f[4];
        }
        stops.append(stop);
        return true;
    }

    Parsed* m_result;
    int m_line = 0;
    int m_tripLine = 0;
};

} // namespace

// Works back from the length: ":MM:SS" takes six characters, so what is left before it must be one
// or two hour digits. "8:05:30" has 7 characters, hence one hour digit, and gives 28800 + 300 + 30
// = 29130.
std::optional<int> parseTime(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    const qsizetype hourDigits = t.size() - 6;
    if (hourDigits < 1 || hourDigits > 2 || t[hourDigits] != u':' || t[hourDigits + 3] != u':')
        return std::nullopt;
    // Takes ASCII digits only; -1 marks anything else.
    const auto digit = [&](qsizetype at) {
        return t[at] >= u'0' && t[at] <= u'9' ? t[at].unicode() - u'0' : -1;
    };
    int hours = 0;
    for (qsizetype k = 0; k < hourDigits; ++k) {
        if (digit(k) < 0)
            return std::nullopt;
        hours = hours * 10 + digit(k);
    }
    const qsizetype m = hourDigits + 1;
    const qsizetype s = hourDigits + 4;
    for (qsizetype at : {m, m + 1, s, s + 1})
        if (digit(at) < 0)
            return std::nullopt;
    const int minutes = digit(m) * 10 + digit(m + 1);
    const int seconds = digit(s) * 10 + digit(s + 1);
    if (minutes > 59 || seconds > 59)
        return std::nullopt;
    // Hours are not held below 24, as a trip may run past midnight: "25:10:00" gives 90600.
    return hours * 3600 + minutes * 60 + seconds;
}

QString formatTime(int seconds)
{
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, zero)
        .arg(seconds / 60 % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}

Parsed parse(const QByteArray& csv)
{
    Parsed result;
    // Checked before decoding, so an oversized input costs no further work.
    if (csv.size() > MaxBytes) {
        result.error =
            QCoreApplication::translate("TimetableFile", "ファイルが %1 バイトを超えます").arg(MaxBytes);
        return result;
    }
    Csv::Reader reader(Csv::decodeText(csv), Csv::Dialect{.multilineQuotes = false, .trimBlanks = true});
    Csv::Record record;
    Parser parser(&result);
    // Blank records are skipped before the parser sees them, so they neither settle the form nor
    // count as rows. After a failure finish() must not run, and the result goes back as fail()
    // left it.
    while (reader.next(&record))
        if (!record.blank && !parser.take(record))
            return result;
    parser.finish();
    return result;
}

Parsed read(const QString& path)
{
    Parsed result;
    // Checked before opening, since opening something like a named pipe can block.
    if (!isRegularFile(path)) {
        result.error = QCoreApplication::translate("TimetableFile", "普通のファイルではありません");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    // One byte above the limit is enough for parse() to see that the file is too large, without
    // loading the rest.
    const QByteArray bytes = file.read(MaxBytes + 1);
    // A failed read can still return some bytes, so the error is asked for separately before they
    // are parsed.
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    return parse(bytes);
}

// Keeps only rows and times; stop ids and sequences are not written. These fields hold just digits
// and colons, so they need no quoting.
QByteArray write(const Timetable& timetable)
{
    QString out;
    for (const TimetableStop& stop : timetable.stops)
        out += QStringLiteral("%1,%2,%3\r\n")
                   .arg(stop.row)
                   .arg(formatTime(stop.arrival), formatTime(stop.departure));
    return out.toUtf8();
}

// Each trip needs at least one stop for parse() to accept the result, because finish() refuses an
// empty trip.
QByteArray write(const QList<TimetableTrip>& trips)
{
    QString out = QStringLiteral("%1,%2\r\n").arg(kMagic).arg(Version);
    for (const TimetableTrip& trip : trips) {
        out += csvLine({kTrip, trip.tripId, trip.serviceId, daysText(trip.weekdays), dateText(trip.startDate),
                        dateText(trip.endDate)});
        for (const TimetableStop& stop : trip.timetable.stops)
            out += csvLine({QString::number(stop.row), formatTime(stop.arrival), formatTime(stop.departure),
                            stop.stopSequence >= 0 ? QString::number(stop.stopSequence) : QString(),
                            stop.stopId});
    }
    return out.toUtf8();
}

// Cuts the seconds off without rounding: 08:05:59 becomes "08:05".
QString formatTripTime(int seconds)
{
    return formatTime(seconds).left(5);
}

// Sorts indices and leaves the trips where they are, so a result can be used directly on the same
// list. Trips without times are left out in both passes, so the result is empty when no trip has
// any.
QList<int> tripsOfDay(const QList<TimetableTrip>& trips, int dayOfWeek)
{
    QList<int> day;
    for (int k = 0; k < trips.size(); ++k)
        if (trips[k].runsOn(dayOfWeek) && trips[k].firstDeparture() >= 0)
            day << k;
    if (day.isEmpty())
        for (int k = 0; k < trips.size(); ++k)
            if (trips[k].firstDeparture() >= 0)
                day << k;
    // The stable sort keeps trips with the same first departure in list order.
    std::stable_sort(day.begin(), day.end(),
                     [&](int a, int b) { return trips[a].firstDeparture() < trips[b].firstDeparture(); });
    return day;
}

int tripAt(const QList<TimetableTrip>& trips, int minuteSeconds, int dayOfWeek)
{
    int found = -1;
    for (int k = 0; k < trips.size(); ++k) {
        const int first = trips[k].firstDeparture();
        // Whole minutes are compared, so a trip leaving at 08:05:30 matches 08:05:00: 29130 / 60
        // and 29100 / 60 are both 485.
        if (first < 0 || first / 60 != minuteSeconds / 60)
            continue;
        if (trips[k].runsOn(dayOfWeek))
            return k;
        // Remembers the first match of another day, used only when the search ends without one
        // that runs on dayOfWeek.
        if (found < 0)
            found = k;
    }
    return found;
}

} // namespace TimetableFile

// The range test comes first, so a day outside 1..7 gives false and never reaches the shift.
// Sunday, 7, tests bit 6.
bool TimetableTrip::runsOn(int dayOfWeek) const
{
    return dayOfWeek >= 1 && dayOfWeek <= 7 && (weekdays & (1 << (dayOfWeek - 1)));
}

// -1 cannot be a real time, so tripsOfDay() and tripAt() use it to pass over trips without stops.
int TimetableTrip::firstDeparture() const
{
    return timetable.stops.isEmpty() ? -1 : timetable.stops.first().departure;
}
