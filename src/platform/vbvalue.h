#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// The numeric rules of the Basic-era runtime the stored files and the cells were made for.
namespace Vb {

// Leading blanks, an optional sign, digits and a decimal point up to the first other character;
// no digits gives 0 ("00012" is 12, "12a" is 12, "" is 0).
double numericValue(const QString& text);

// The whole text, blanks trimmed, is a number: "0" and "-1" are, "" and " " are not.
bool readsAsNumber(const QString& text);
bool readsAsNumber(const QVariant& value);
// The number a value stands for; call only when readsAsNumber is true.
double toNumber(const QVariant& value);

// Rounds half to even; outside -32768..32767 raises the overflow error.
int16_t toInt16(double value);
int16_t toInt16(const QVariant& value);

// Formatted with a pattern of digits "0"s: at least that many digits, the sign in front.
QString zeroFilled(double number, int digits);

// The plain decimal text of a number or the text itself.
QString toText(const QVariant& value);

} // namespace Vb
