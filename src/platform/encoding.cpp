#include "encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Cp932 {

namespace {
constexpr const char* kName = "CP932";
}

QByteArray encode(const QString& text)
{
    QStringEncoder encoder(kName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QStringEncoder one(kName, QStringConverter::Flag::Stateless);
        const QByteArray piece = one.encode(QStringView(text).mid(i, len));
        bytes += one.hasError() ? QByteArray("?") : piece;
        i += len;
    }
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    // A lead byte at the very end would be dropped silently; a line feed after it makes it show.
    QStringDecoder decoder(kName, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes + '\n');
    return text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text;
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
