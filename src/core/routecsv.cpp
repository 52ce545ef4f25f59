/*
 * Turns stop records into CSV text and back. dump writes name, number and fares in column order;
 * parse builds one record per non-blank row and adds it only after its fields have passed. The
 * first bad row ends the parse with an empty list and an error naming its line, so a caller never
 * gets half a route.
 */
#include "routecsv.h"

#include "routetable.h"

#include "platform/csvreader.h"
#include "platform/encoding.h"

#include <QCoreApplication>

#include <limits>

namespace RouteCsv {

namespace {

bool toInt16(const QString& text, int16_t* out)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // The range is tested on the int, since the cast would wrap 40000 to a negative fare; *out is
    // left alone on failure.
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
            result.error = Csv::atLine(row.line, why);
        };
        if (!row.error.isEmpty()) {
            fail(row.error);
            return result;
        }
        if (int(result.stops.size()) == RouteTable::RowCount) {
            fail(QCoreApplication::translate("RouteCsv", "停留所が %1 を超えます").arg(RouteTable::RowCount));
            return result;
        }
        StopRecord stop;
        stop.Chimei = row.fields.value(0);
        if (!Cp932::canEncode(stop.Chimei)) {
            fail(QCoreApplication::translate("RouteCsv", "停留所名をコードページ 932 で書けません"));
            return result;
        }
        // The fare file stores the name's length in 16 unsigned bits, counted in CP932 bytes, not
        // characters.
        if (Cp932::encode(stop.Chimei).size() > 0xFFFF) {
            fail(QCoreApplication::translate("RouteCsv", "停留所名が %1 バイトを超えます").arg(0xFFFF));
            return result;
        }
        if (row.fields.size() > 2 + StopRecord::FareCount) {
            fail(QCoreApplication::translate("RouteCsv", "運賃が %1 を超えます").arg(StopRecord::FareCount));
            return result;
        }
        // Field 1 is SeiriNum and field 2 is Fare(1), hence the f - 1 below. An empty field is not
        // a number and fails the row; only fares missing at the end of a row are tolerated.
        for (qsizetype f = 1; f < row.fields.size(); ++f) {
            int16_t value = 0;
            if (!toInt16(row.fields[f], &value)) {
                fail(QCoreApplication::translate("RouteCsv",
                                                 "%1 番目の欄「%2」は %3 から %4 までの整数ではありません")
                         .arg(QString::number(f + 1), row.fields[f],
                              QString::number(std::numeric_limits<int16_t>::min()),
                              QString::number(std::numeric_limits<int16_t>::max())));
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
