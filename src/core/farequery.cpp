/*
 * Answers fare questions from the stop rows passed in, keeping no state. findStop turns typed text
 * into a 1-based row, between uses two such rows to read a fare, and childFare halves the result.
 * A failure comes back as text, not as an exception.
 */
#include "farequery.h"

#include <QCoreApplication>

namespace FareQuery {

int16_t childFare(int16_t fare, int unit)
{
    if (fare <= 0 || unit < 1)
        return fare;
    // Both divisions round up: fare 210 with unit 10 gives 105, then 110.
    const int half = (int(fare) + 1) / 2;
    return int16_t((half + unit - 1) / unit * unit);
}

int findStop(const std::vector<StopRecord>& stops, const QString& text, int after, QString* error)
{
    const QString wanted = text.trimmed();
    const int count = int(stops.size());
    // Names are tried over the whole range before numbers, so a stop named 5 wins over row 5.
    for (int row = after + 1; row <= count; ++row)
        if (stops[std::size_t(row - 1)].Chimei == wanted)
            return row;
    bool number = false;
    const int row = wanted.toInt(&number);
    if (number && row > after && row <= count)
        return row;
    *error = after > 0 ? QCoreApplication::translate("FareQuery", "停留所 %2 より後に「%1」はありません")
                             .arg(wanted, QString::number(after))
                       : QCoreApplication::translate("FareQuery", "停留所「%1」はありません").arg(wanted);
    return 0;
}

Answer between(const std::vector<StopRecord>& stops, int from, int to, int childUnit)
{
    Answer answer;
    const int count = int(stops.size());
    if (from < 1 || to > count || from >= to) {
        answer.error = QCoreApplication::translate("FareQuery", "降車は乗車より後の停留所です");
        return answer;
    }
    answer.ticket = stops[std::size_t(from - 1)].SeiriNum;
    if (answer.ticket < 1 || answer.ticket > StopRecord::FareCount) {
        answer.error = QCoreApplication::translate("FareQuery", "整理券番号 %1 には運賃の列がありません")
                           .arg(answer.ticket);
        return answer;
    }
    // The boarding stop gives the column and the alighting stop the row: ticket 3 to row 8 reads
    // Fare(3) of row 8.
    answer.fare = stops[std::size_t(to - 1)].Fare(answer.ticket);
    answer.child = childFare(answer.fare, childUnit);
    return answer;
}

} // namespace FareQuery
