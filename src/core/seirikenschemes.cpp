/*
 * Builds the twelve list entries in scheme order, each from a prefix showing its first labels and
 * the highest ticket number it reaches.
 */
#include "seirikenschemes.h"

#include <QCoreApplication>

QStringList seirikenSchemeItems()
{
    // The first label's word as the board shows it, in every language; the plain label has none.
    static const char16_t* const words[] = {u"「なし」", u"「無券」", u"「券なし」", u"「券無し」"};
    QStringList items;
    for (int scheme = 0; scheme < 12; ++scheme) {
        // Scheme 0 and the odd schemes from 3 up reach 70, the others 69.
        const int highest = scheme == 0 || (scheme >= 3 && scheme % 2 == 1) ? 70 : 69;
        QString prefix;
        if (scheme < 2) {
            prefix = scheme == 0 ? QStringLiteral("1,2,3...") : QStringLiteral("0,1,2...");
        } else {
            // Schemes 2 to 9 share the four words in pairs: scheme 5 takes words[1] and, being
            // odd, reads 「無券」、2,3... 70.
            const QString word = scheme >= 10 ? QCoreApplication::translate("SeirikenSchemes", "(無地)")
                                              : QString::fromUtf16(words[(scheme - 2) / 2]);
            prefix = word + QCoreApplication::translate("SeirikenSchemes", "、") +
                     (scheme % 2 == 0 ? QStringLiteral("1,2...") : QStringLiteral("2,3..."));
        }
        QString item = prefix + QLatin1Char(' ') + QString::number(highest);
        if (scheme == 0)
            item += QCoreApplication::translate("SeirikenSchemes", " （既定の表示）");
        items << item;
    }
    return items;
}
