#include "encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace Cp932 {

namespace {

constexpr const char* kName = "CP932";

// ICU's table for this code page swaps the control codes 1A, 1C and 7F the IBM way; Windows keeps
// them as they are. None of them is ever a trail byte.
bool isSwappedControl(char c)
{
    return c == '\x1A' || c == '\x1C' || c == '\x7F';
}

QByteArray unswapControls(QByteArray bytes)
{
    for (char& c : bytes) {
        if (c == '\x7F')
            c = '\x1A';
        else if (c == '\x1A')
            c = '\x1C';
        else if (c == '\x1C')
            c = '\x7F';
    }
    return bytes;
}

// Decodes bytes holding none of the swapped control codes; the converter's U+001A marks bad bytes.
QString decodePiece(QByteArrayView bytes)
{
    // A lead byte at the very end would be dropped silently; a line feed after it makes it show.
    QStringDecoder decoder(kName, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes.toByteArray() + '\n');
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.replace(QChar(0x1A), QChar::ReplacementCharacter);
}

} // namespace

QByteArray encode(const QString& text)
{
    QStringEncoder encoder(kName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        // The converter writes FC FC, a code the page leaves unassigned, for each character it cannot
        // hold (a surrogate pair counts as one).
        QByteArray marked;
        marked.reserve(bytes.size());
        for (qsizetype i = 0; i < bytes.size();) {
            const bool pair = i + 1 < bytes.size() && isLeadByte(uchar(bytes[i]));
            if (pair && bytes[i] == '\xFC' && bytes[i + 1] == '\xFC')
                marked += '?';
            else
                marked += bytes.mid(i, pair ? 2 : 1);
            i += pair ? 2 : 1;
        }
        bytes = marked;
    }
    return unswapControls(bytes);
}

QString decode(const QByteArray& bytes)
{
    if (std::none_of(bytes.begin(), bytes.end(), isSwappedControl))
        return decodePiece(bytes);
    QString text;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && !isSwappedControl(bytes[i]))
            continue;
        text += decodePiece(QByteArrayView(bytes).sliced(from, i - from));
        if (i < bytes.size())
            text += QChar(char16_t(uchar(bytes[i])));
        from = i + 1;
    }
    return text;
}

bool canEncode(const QString& text)
{
    QStringEncoder encoder(kName, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text); // the conversion runs only when assigned
    Q_UNUSED(bytes);
    return !encoder.hasError();
}

} // namespace Cp932

int LenB_ASCII(const QString& text)
{
    return int(Cp932::encode(text).size());
}

QByteArray MidB_ASCII(const QString& text, int start, int length)
{
    const QByteArray bytes = Cp932::encode(text);
    if (start < 1 || length <= 0 || start > bytes.size())
        return {};
    return bytes.mid(start - 1, length);
}
