#include "routecsv.h"

#include "routetable.h"

#include "platform/encoding.h"

#include <QStringList>

namespace RouteCsv {

namespace {

QString quoted(const QString& field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    QString out = field;
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

struct Row
{
    int line = 0;
    QStringList fields;
};

// Splits RFC 4180 text into rows; false with the line of an unterminated quote.
bool splitRows(const QString& text, std::vector<Row>* rows, int* badLine)
{
    int line = 1;
    Row row{1, {}};
    QString field;
    bool inQuotes = false;
    bool rowHasContent = false;
    auto endField = [&] {
        row.fields.append(field);
        field.clear();
    };
    auto endRow = [&] {
        if (rowHasContent)
            rows->push_back(row);
        row = Row{line, {}};
        rowHasContent = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            inQuotes = true;
            rowHasContent = true;
        } else if (c == QLatin1Char(',')) {
            endField();
            rowHasContent = true;
        } else if (c == QLatin1Char('\r')) {
            continue;
        } else if (c == QLatin1Char('\n')) {
            if (rowHasContent || !field.isEmpty())
                endField();
            ++line;
            endRow();
        } else {
            field += c;
            rowHasContent = true;
        }
    }
    if (inQuotes) {
        *badLine = row.line;
        return false;
    }
    if (rowHasContent || !field.isEmpty()) {
        endField();
        ++line;
        endRow();
    }
    return true;
}

bool toInt16(const QString& text, int16_t* out)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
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
        out += quoted(stop.Chimei);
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
    std::vector<Row> rows;
    int badLine = 0;
    QString text = QString::fromUtf8(csv);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (!splitRows(text, &rows, &badLine)) {
        result.error = QStringLiteral("line %1: unterminated quoted field").arg(badLine);
        return result;
    }
    for (const Row& row : rows) {
        auto fail = [&](const QString& why) {
            result.stops.clear();
            result.error = QStringLiteral("line %1: %2").arg(row.line).arg(why);
        };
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
        if (Cp932::encode(stop.Chimei).size() > 0xFFFF) {
            fail(QStringLiteral("the stop name is longer than 65535 bytes"));
            return result;
        }
        if (row.fields.size() > 2 + StopRecord::FareCount) {
            fail(QStringLiteral("more than %1 fares").arg(StopRecord::FareCount));
            return result;
        }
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
