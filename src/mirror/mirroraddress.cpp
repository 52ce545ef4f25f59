/*
 * Turns a typed address into host, port and name, and builds the text again from those fields.
 * parse() tests scheme, host, unwanted parts, port and name in that order; the first test that
 * fails fills the caller's error, if one was given, and returns nothing.
 */
#include "mirroraddress.h"

#include <QUrl>

std::optional<MirrorAddress> MirrorAddress::parse(const QString& text, QString* error)
{
    auto fail = [error](const QString& reason) -> std::optional<MirrorAddress> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("mqtt"))
        return fail(QStringLiteral("「%1」は mqtt://HOST[:PORT]/NAME の形ではありません。").arg(text));
    if (url.host().isEmpty())
        return fail(QStringLiteral("「%1」にホスト名がありません。").arg(text));
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return fail(QStringLiteral("「%1」に使えない部分があります。").arg(text));
    const int port = url.port(defaultPort);
    if (port < 1 || port > 65535)
        return fail(QStringLiteral("「%1」のポート番号が不正です。").arg(text));
    QString name = url.path(QUrl::FullyDecoded);
    if (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    // The name starts an MQTT topic, so the wildcards + and # and the null character are refused,
    // and a trailing slash would leave an empty level once topic() adds its own. The limit of 200
    // counts UTF-8 bytes, not characters.
    if (name.isEmpty() || name.endsWith(QLatin1Char('/')) || name.contains(QLatin1Char('+')) ||
        name.contains(QLatin1Char('#')) || name.contains(QChar(0)) || name.toUtf8().size() > 200)
        return fail(QStringLiteral("「%1」の名前 (NAME) が不正です。").arg(text));
    return MirrorAddress{url.host(), port, name};
}

QString MirrorAddress::toString() const
{
    QUrl url;
    url.setScheme(QStringLiteral("mqtt"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(QLatin1Char('/') + name);
    return url.toString();
}
