/*
 * Supplies the system clock and filters text for display.
 */
#include "realtimefeed.h"

#include <QDateTime>

RealtimeClock systemClock()
{
    return [] { return QDateTime::currentSecsSinceEpoch(); };
}

QString printableText(const QString& text, int maxChars)
{
    QString out;
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            continue;
        // Tested only when another kept character follows: with maxChars 3, "abc" stays whole and
        // "abcd" becomes "abc…".
        if (out.size() == maxChars)
            return out + QChar(0x2026);
        out += c;
    }
    return out;
}
