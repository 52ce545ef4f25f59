/*
 * Fills the placeholders in a ticket's text patterns. Both public functions go through split,
 * which cuts a pattern into literal and placeholder pieces or reports a fault: checkPlaceholders
 * keeps only the fault, expandPlaceholders walks the pieces and appends a value for each. Date and
 * time parts come from clockOf, which takes the date and time texts apart, and numbers are written
 * by number. The pieces are built anew on each call, so no state is carried from one expansion to
 * the next.
 */
#include "ticketfields.h"

#include "platform/vbvalue.h"

#include <QRegularExpression>

#include <optional>

namespace {

// One run of a split pattern: either literal text with an empty name, or a placeholder. "No.
// {ticket:4}" gives the literal "No. " and then the name "ticket" with digits 4.
struct Piece
{
    QString literal; // when name is empty
    QString name;
    // 0 means that no digit count was given, and the number is written without padding.
    int digits = 0;
};

// Numeric names may carry a digit count, those in isText may not. A new placeholder needs an entry
// in one of the two lists and a branch in expandPlaceholders; without the branch it would pass the
// check and print nothing.
bool isNumeric(const QString& name)
{
    static const QStringList numeric = {
        QStringLiteral("route"), QStringLiteral("ticket"), QStringLiteral("position"),
        QStringLiteral("year"),  QStringLiteral("month"),  QStringLiteral("day"),
        QStringLiteral("hour"),  QStringLiteral("minute"), QStringLiteral("second")};
    return numeric.contains(name);
}

bool isText(const QString& name)
{
    static const QStringList text = {QStringLiteral("stop"), QStringLiteral("date"), QStringLiteral("time"),
                                     QStringLiteral("company"), QStringLiteral("companycode")};
    return text.contains(name);
}

// Splits pattern into literal text and placeholders; error set on the first fault.
QList<Piece> split(const QString& pattern, QString* error)
{
    QList<Piece> pieces;
    QString literal;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // Doubled signs are handled first, so "{{" is never taken for the start of a placeholder.
        // The extra step of i skips the second sign.
        if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && i + 1 < pattern.size() &&
            pattern[i + 1] == c) {
            literal += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            *error = QStringLiteral("a lone \"}\" (write \"}}\")");
            return {};
        }
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        // The body runs to the nearest "}", so doubled signs have no special meaning inside a
        // placeholder.
        const qsizetype end = pattern.indexOf(QLatin1Char('}'), i + 1);
        if (end < 0) {
            *error = QStringLiteral("a \"{\" without its \"}\" (write \"{{\" for the sign itself)");
            return {};
        }
        const QString body = pattern.mid(i + 1, end - i - 1);
        Piece piece;
        piece.name = body.section(QLatin1Char(':'), 0, 0);
        // Tells "{route:}" from "{route}": the first has a colon but no number, so the conversion
        // below fails and the pattern is refused.
        const bool hasDigits = body.contains(QLatin1Char(':'));
        if (!isNumeric(piece.name) && !isText(piece.name)) {
            *error = QStringLiteral("unknown placeholder {%1}").arg(body);
            return {};
        }
        if (hasDigits) {
            bool ok = false;
            piece.digits = body.section(QLatin1Char(':'), 1).toInt(&ok);
            if (!isNumeric(piece.name) || !ok || piece.digits < 1 || piece.digits > 10) {
                *error = QStringLiteral("{%1}: only numbers take a digit count from 1 to 10").arg(body);
                return {};
            }
        }
        // Literal text gathered so far must go out before the placeholder to keep the pattern's
        // order.
        if (!literal.isEmpty())
            pieces.append({literal, {}, 0});
        literal.clear();
        pieces.append(piece);
        // Continues at the closing "}", which the loop's own step then passes.
        i = end;
    }
    if (!literal.isEmpty())
        pieces.append({literal, {}, 0});
    return pieces;
}

// The parts are optional so that an unreadable date or time prints as nothing instead of as 0.
struct Clock
{
    std::optional<int> year, month, day, hour, minute, second;
};

// Date "mm-dd-yyyy" or "yyyy/mm/dd" and time "hh:mm:ss"; what does not match stays empty.
Clock clockOf(const QString& date, const QString& time)
{
    static const QRegularExpression us(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    static const QRegularExpression hms(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    Clock clock;
    // The separators decide the order of the parts: "03-25-2024" is month, day, year, while
    // "2024/03/25" is year, month, day.
    if (const auto m = us.match(date.trimmed()); m.hasMatch()) {
        clock.year = m.captured(3).toInt();
        clock.month = m.captured(1).toInt();
        clock.day = m.captured(2).toInt();
    } else if (const auto m = iso.match(date.trimmed()); m.hasMatch()) {
        clock.year = m.captured(1).toInt();
        clock.month = m.captured(2).toInt();
        clock.day = m.captured(3).toInt();
    }
    if (const auto m = hms.match(time.trimmed()); m.hasMatch()) {
        clock.hour = m.captured(1).toInt();
        clock.minute = m.captured(2).toInt();
        // The pattern takes "9:05" as well, and then second stays empty.
        if (m.hasCaptured(3))
            clock.second = m.captured(3).toInt();
    }
    return clock;
}

// A missing value gives an empty text whatever the digit count. The 32-bit and 16-bit values
// passed here fit a double exactly.
QString number(std::optional<double> value, int digits)
{
    if (!value)
        return {};
    return digits > 0 ? Vb::zeroFilled(*value, digits) : QString::number(qint64(*value));
}

} // namespace

QString checkPlaceholders(const QString& pattern)
{
    QString error;
    split(pattern, &error);
    return error;
}

QString expandPlaceholders(const QString& pattern, const TicketValues& values,
                           const QList<TicketCompany>& companies)
{
    QString error;
    const QList<Piece> pieces = split(pattern, &error);
    // A faulty pattern expands to nothing at all, not to its good part.
    if (!error.isEmpty())
        return {};
    TicketCompany company;
    // With two companies, index 1 picks the second, while -1 or 2 falls back to the first. With an
    // empty list name and code stay empty.
    if (values.company >= 0 && values.company < companies.size())
        company = companies[values.company];
    else if (!companies.isEmpty())
        company = companies.front();
    const Clock clock = clockOf(values.date, values.time);

    QString out;
    for (const Piece& p : pieces) {
        const QString& n = p.name;
        if (n.isEmpty())
            out += p.literal;
        else if (n == QLatin1String("stop"))
            out += values.stop;
        else if (n == QLatin1String("date"))
            out += values.date;
        else if (n == QLatin1String("time"))
            out += values.time;
        else if (n == QLatin1String("company"))
            out += company.name;
        else if (n == QLatin1String("companycode"))
            out += company.code;
        else if (n == QLatin1String("route"))
            out += number(values.route, p.digits);
        else if (n == QLatin1String("ticket"))
            out += number(values.ticket, p.digits);
        else if (n == QLatin1String("position"))
            out += number(values.position, p.digits);
        else if (n == QLatin1String("year"))
            out += number(clock.year, p.digits);
        else if (n == QLatin1String("month"))
            out += number(clock.month, p.digits);
        else if (n == QLatin1String("day"))
            out += number(clock.day, p.digits);
        else if (n == QLatin1String("hour"))
            out += number(clock.hour, p.digits);
        else if (n == QLatin1String("minute"))
            out += number(clock.minute, p.digits);
        else if (n == QLatin1String("second"))
            out += number(clock.second, p.digits);
    }
    return out;
}
