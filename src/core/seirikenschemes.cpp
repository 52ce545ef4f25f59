/*
 * Builds the scheme list from a fixed array; an item's position is its scheme number, so the order
 * matters.
 */
#include "seirikenschemes.h"

#include <QCoreApplication>

QStringList seirikenSchemeItems()
{
    static const char16_t* const prefixes[] = {
        u"1,2,3...",           u"0,1,2...",           u"「なし」、1,2...",   u"「なし」、2,3...",
        u"「無券」、1,2...",   u"「無券」、2,3...",   u"「券なし」、1,2...", u"「券なし」、2,3...",
        u"「券無し」、1,2...", u"「券無し」、2,3...", u"(無地)、1,2...",     u"(無地)、2,3...",
    };
    QStringList items;
    for (int scheme = 0; scheme < 12; ++scheme) {
        // Every scheme comes to 70 labels: 1..70, 0..69, a word followed by 1..69, or a word
        // followed by 2..70.
        const int highest = scheme == 0 || (scheme >= 3 && scheme % 2 == 1) ? 70 : 69;
        QString item = QString::fromUtf16(prefixes[scheme]) + QLatin1Char(' ') + QString::number(highest);
        if (scheme == 0)
            item += QCoreApplication::translate("SeirikenSchemes", " （既定の表示）");
        items << item;
    }
    return items;
}
