/*
 * Converts between text, QVariant and numbers by fixed rules that do not depend on the locale.
 * Strings go through scanNumber(), which finds how far a number reaches: numericValue() takes that
 * leading part, whereas readsAsNumber() demands that it is the whole text. toInt16() and
 * zeroFilled() both round with nearbyint().
 */
#include "vbvalue.h"

#include "vberror.h"

#include <cmath>

namespace Vb {

namespace {

// Length of the number at the start of text (after blanks), or 0 when there is none.
qsizetype scanNumber(const QString& text, qsizetype from, bool* hasDigits)
{
    qsizetype i = from;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    bool point = false;
    // There is no exponent: "1e5" stops at the "e" and reads as 1. "1.2.3" stops at the second
    // point and reads as 1.2.
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    *hasDigits = digits;
    // A lone sign or point is counted too: "-" gives 1 with hasDigits false, so callers must test
    // the flag.
    return i - from;
}

qsizetype skipBlanks(const QString& text, qsizetype i)
{
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    return i;
}

} // namespace

double numericValue(const QString& text)
{
    const qsizetype from = skipBlanks(text, 0);
    bool hasDigits = false;
    const qsizetype len = scanNumber(text, from, &hasDigits);
    if (!hasDigits)
        return 0;
    return text.mid(from, len).toDouble();
}

bool readsAsNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool hasDigits = false;
    return scanNumber(t, 0, &hasDigits) == t.size() && hasDigits;
}

bool readsAsNumber(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return readsAsNumber(value.toString());
    return value.isValid() && !value.isNull();
}

double toNumber(const QVariant& value)
{
    // numericValue() keeps the 12 of "12a", where QVariant's own conversion would give 0.
    if (value.typeId() == QMetaType::QString)
        return numericValue(value.toString());
    return value.toDouble();
}

int16_t toInt16(double value)
{
    const double r = std::nearbyint(value); // the default rounding mode is half to even
    // Tested after rounding: 32767.4 passes as 32767, but 32767.5 becomes 32768 and throws. The
    // negated test also catches NaN.
    if (!(r >= -32768.0 && r <= 32767.0))
        throw VbError(VbError::Overflow);
    return int16_t(r);
}

int16_t toInt16(const QVariant& value)
{
    return toInt16(toNumber(value));
}

QString zeroFilled(double number, int digits)
{
    const double r = std::nearbyint(number);
    const QString magnitude = QString::number(std::fabs(r), 'f', 0);
    const QString padded = magnitude.rightJustified(digits, QLatin1Char('0'));
    // The sign is added after the padding: -7 with 3 digits becomes "007", then "-007". -0.4
    // rounds to zero and gets no sign.
    return r < 0 ? QLatin1Char('-') + padded : padded;
}

QString toText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Double:
        // 15 significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3".
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.isValid() ? QString::number(value.toLongLong()) : QString();
    }
}

} // namespace Vb
