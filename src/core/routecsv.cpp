/*
 * Converts stops to CSV text and back, wholly in memory. dump writes each record in full, while
 * parse holds every row to the limits of the route table and the binary fare file before it keeps
 * it. The first bad row ends the parse and empties the stops, so the caller gets either a complete
 * route or an error.
 */
#include "routecsv.h"

#include "routetable.h"

#include "platform/csvreader.h"
#include "platform/encoding.h"

namespace RouteCsv {

namespace {

bool toInt16(const QString& text, int16_t* out)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // The range is tested on the wider int, so 32768 is refused instead of wrapping to -32768. An
    // empty field also fails, and out is then left as it was.
    if (!ok || v < -32768 || v > 32767)
        return false;
    *out = int16_t(v);
    return true;
}

} // namespace

QByteArray dump(const std::vector<StopRecord>& stops)
{
    QString out;
    for (const StopRecord& stop : stops) {
        out += Csv::quoted(stop.Chimei);
        out += QLatin1Char(',') + QString::number(stop.SeiriNum);
        for (int16_t fare : stop.fares)
            out += QLatin1Char(',') + QString::number(fare);
        out += QLatin1String("\r\n");
    }
    return out.toUtf8();
}

Parsed parse(const QByteArray& csv)
{
    Parsed result;
    Csv::Reader reader(QString::fromUtf8(csv));
    Csv::Record row;
    while (reader.next(&row)) {
        if (row.blank)
            continue;
        auto fail = [&](const QString& why) {
            result.stops.clear();
            result.error = QStringLiteral("line %1: %2").arg(row.line).arg(why);
        };
        if (!row.error.isEmpty()) {
            fail(row.error);
            return result;
        }
        // Tested before the row is added, so 301 stops pass and the next row that is not blank
        // fails.
        if (int(result.stops.size()) == RouteTable::RowCount) {
            fail(QStringLiteral("more than %1 stops").arg(RouteTable::RowCount));
            return result;
        }
        StopRecord stop;
        stop.Chimei = row.fields.value(0);
        if (!Cp932::canEncode(stop.Chimei)) {
            fail(QStringLiteral("the stop name cannot be written in code page 932"));
            return result;
        }
        // The encoded bytes count here, not the characters, because the fare file keeps this
        // length in 16 bits.
        if (Cp932::encode(stop.Chimei).size() > 0xFFFF) {
            fail(QStringLiteral("the stop name is longer than 65535 bytes"));
            return result;
        }
        if (row.fields.size() > 2 + StopRecord::FareCount) {
            fail(QStringLiteral("more than %1 fares").arg(StopRecord::FareCount));
            return result;
        }
        // Field index 1 is SeiriNum, 2 is Fare(1) and 151 is Fare(150); messages number the fields
        // from 1, hence f + 1.
        for (qsizetype f = 1; f < row.fields.size(); ++f) {
            int16_t value = 0;
            if (!toInt16(row.fields[f], &value)) {
                fail(QStringLiteral("field %1 (\"%2\") is no whole number from -32768 to 32767")
                         .arg(f + 1)
                         .arg(row.fields[f]));
                return result;
            }
            if (f == 1)
                stop.SeiriNum = value;
            else
                stop.Fare(int(f - 1)) = value;
        }
        result.stops.push_back(std::move(stop));
    }
    return result;
}

} // namespace RouteCsv
