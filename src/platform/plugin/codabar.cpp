/*
 * Turns a text into the wide and narrow elements of a Codabar symbol by looking up each character
 * in a fixed table. symbolPattern first has the whole text checked by isValidSymbol, then joins
 * the characters' patterns. Nothing here knows about pixels; the caller chooses the widths.
 */
#include "codabar.h"

namespace Codabar {

namespace {

struct Entry
{
    char c;
    const char* wide; // "1" = wide, bar, space, bar, space, bar, space, bar
};

constexpr Entry kTable[] = {
    {'0', "0000011"}, {'1', "0000110"}, {'2', "0001001"}, {'3', "1100000"}, {'4', "0010010"},
    {'5', "1000010"}, {'6', "0100001"}, {'7', "0100100"}, {'8', "0110000"}, {'9', "1001000"},
    {'-', "0001100"}, {'$', "0011000"}, {':', "1000101"}, {'/', "1010001"}, {'.', "1010100"},
    {'+', "0010101"}, {'A', "0011010"}, {'B', "0101001"}, {'C', "0001011"}, {'D', "0001110"},
};

bool isStartStop(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('D');
}

} // namespace

QList<bool> characterPattern(QChar c)
{
    for (const Entry& e : kTable) {
        if (QLatin1Char(e.c) == c) {
            QList<bool> elements;
            for (const char* p = e.wide; *p; ++p)
                elements.append(*p == '1');
            return elements;
        }
    }
    return {};
}

bool isValidSymbol(QStringView text)
{
    if (text.size() < 2 || !isStartStop(text.front()) || !isStartStop(text.back()))
        return false;
    // The letters A to D are in the table too, so they need their own refusal inside the symbol:
    // "A1B2C" fails at the B.
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (isStartStop(text[i]) || characterPattern(text[i]).isEmpty())
            return false;
    return true;
}

QList<bool> symbolPattern(QStringView text)
{
    if (!isValidSymbol(text))
        return {};
    QList<bool> elements;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Seven elements end on a bar, so one space between characters keeps the alternation:
        // "A1B" gives 7 + 1 + 7 + 1 + 7 = 23 elements, with the bars at even indexes.
        if (i > 0)
            elements.append(false); // gap between characters
        elements += characterPattern(text[i]);
    }
    return elements;
}

} // namespace Codabar
