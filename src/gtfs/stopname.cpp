/*
 * Makes a stop name encodable in CP932, replacing characters one by one and noting each
 * replacement.
 */
#include "stopname.h"

#include "platform/encoding.h"

namespace Gtfs {

StopName toCp932Name(const QString& name)
{
    StopName out;
    if (Cp932::canEncode(name)) {
        out.text = name;
        return out;
    }
    for (qsizetype i = 0; i < name.size();) {
        // A surrogate pair is taken as one character, since its halves mean nothing alone.
        const qsizetype length = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString character = name.mid(i, length);
        i += length;
        if (Cp932::canEncode(character)) {
            out.text += character;
            continue;
        }
        QString replacement = character.normalized(QString::NormalizationForm_KC);
        // The compatibility form can be several characters long; the question mark stands in when
        // that form is no help.
        if (replacement.isEmpty() || replacement == character || !Cp932::canEncode(replacement))
            replacement = QStringLiteral("？");
        out.text += replacement;
        out.replaced << QStringLiteral("\"%1\" -> \"%2\"").arg(character, replacement);
    }
    return out;
}

} // namespace Gtfs
