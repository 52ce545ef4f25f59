#pragma once

#include <QRegularExpression>
#include <QString>

// Kana, kanji, ideographic punctuation and the full- and half-width forms: the marks of a text left in
// Japanese.
inline bool hasJapanese(const QString& text)
{
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}\\x{ff01}-\\x{ffef}]"));
    return text.contains(japanese);
}
