#pragma once

#include <QList>
#include <QStringView>

// NW-7 (Codabar): start and stop characters A to D around digits and - $ : / . +
namespace Codabar {

// True when text is a whole symbol: a start character, data characters, a stop character.
bool isValidSymbol(QStringView text);

// The elements of the symbol from the first bar to the last, bars and spaces alternating (bar
// first), true for wide; characters are separated by a narrow space. Empty for no valid symbol.
QList<bool> symbolPattern(QStringView text);

// The seven elements of one character, narrow = false and wide = true; empty for other characters.
QList<bool> characterPattern(QChar c);

} // namespace Codabar
