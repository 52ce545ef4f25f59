/*
 * Cuts a text to the length that is spoken.
 */
#include "speechengine.h"

QString SpeechEngine::spokenPart(const QString& text)
{
    if (text.size() <= MaxTextLength)
        return text;
    qsizetype end = MaxTextLength;
    // With a pair at indexes 499 and 500 the cut would split it, so 499 characters are kept.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}
