#include "timetable.h"

#include "routetable.h"

#include "platform/csvreader.h"

#include <QCoreApplication>

namespace TimetableFile {

std::optional<int> parseTime(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    const qsizetype hourDigits = t.size() - 6;
    if (hourDigits < 1 || hourDigits > 2 || t[hourDigits] != u':' || t[hourDigits + 3] != u':')
        return std::nullopt;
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
    if (csv.size() > MaxBytes) {
        result.error =
            QCoreApplication::translate("TimetableFile", "ファイルが %1 バイトを超えます").arg(MaxBytes);
        return result;
    }
    Csv::Reader reader(Csv::decodeText(csv), Csv::Dialect{.multilineQuotes = false, .trimBlanks = true});
    Csv::Record record;
    while (reader.next(&record)) {
        if (record.blank)
            continue;
        auto fail = [&](const QString& why) {
            result.timetable.stops.clear();
            result.error = Csv::atLine(record.line, why);
            return result;
        };
        if (!record.error.isEmpty())
            return fail(record.error);
        if (record.fields.size() != 3)
            return fail(QCoreApplication::translate("TimetableFile",
                                                    "欄が %1 あります（行,到着,出発の 3 つのはずです）")
                            .arg(record.fields.size()));
        bool ok = false;
        const int row = record.fields[0].toInt(&ok);
        if (!ok || row < 1 || row > RouteTable::RowCount)
            return fail(
                QCoreApplication::translate("TimetableFile", "行「%1」は 1 から %2 までの整数ではありません")
                    .arg(record.fields[0], QString::number(RouteTable::RowCount)));
        if (!result.timetable.stops.isEmpty() && row <= result.timetable.stops.last().row)
            return fail(QCoreApplication::translate("TimetableFile", "行 %1 が行 %2 の後に来ていません")
                            .arg(row)
                            .arg(result.timetable.stops.last().row));
        const std::optional<int> arrival = parseTime(record.fields[1]);
        const std::optional<int> departure = parseTime(record.fields[2]);
        for (int f : {1, 2}) {
            if (!(f == 1 ? arrival : departure))
                return fail(
                    QCoreApplication::translate("TimetableFile", "時刻「%1」が HH:MM:SS ではありません")
                        .arg(record.fields[f]));
        }
        if (*departure < *arrival)
            return fail(QCoreApplication::translate("TimetableFile", "出発 %1 が到着 %2 より前です")
                            .arg(record.fields[2].trimmed(), record.fields[1].trimmed()));
        result.timetable.stops.append({row, *arrival, *departure});
    }
    return result;
}

QByteArray write(const Timetable& timetable)
{
    QString out;
    for (const TimetableStop& stop : timetable.stops)
        out += QStringLiteral("%1,%2,%3\r\n")
                   .arg(stop.row)
                   .arg(formatTime(stop.arrival), formatTime(stop.departure));
    return out.toUtf8();
}

} // namespace TimetableFile
