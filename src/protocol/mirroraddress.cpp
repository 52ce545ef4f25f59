#include "mirroraddress.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

#include "platform/filereading.h"

#include <sys/stat.h>

std::optional<MirrorAddress> MirrorAddress::parse(const QString& text, QString* error)
{
    auto fail = [error](const QString& reason) -> std::optional<MirrorAddress> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    const QUrl url(text, QUrl::StrictMode);
    const bool secure = url.scheme() == QLatin1String("mqtts");
    if (!url.isValid() || (!secure && url.scheme() != QLatin1String("mqtt")))
        return fail(
            QCoreApplication::translate(
                "MirrorAddress",
                "「%1」は mqtt://HOST[:PORT]/NAME か mqtts://[USER@]HOST[:PORT]/NAME の形ではありません。")
                .arg(text));
    if (url.host().isEmpty())
        return fail(QCoreApplication::translate("MirrorAddress", "「%1」にホスト名がありません。").arg(text));
    if (!url.password().isEmpty())
        return fail(
            QCoreApplication::translate(
                "MirrorAddress", "「%1」にパスワードは書けません。--mqtt-password-file で渡してください。")
                .arg(text));
    if (!url.userName().isEmpty() && !secure)
        return fail(QCoreApplication::translate("MirrorAddress",
                                                "「%1」: ユーザー名は mqtts:// (TLS) でだけ使えます。")
                        .arg(text));
    if (url.hasQuery() || url.hasFragment())
        return fail(
            QCoreApplication::translate("MirrorAddress", "「%1」に使えない部分があります。").arg(text));
    const int port = url.port(secure ? defaultSecurePort : defaultPort);
    if (port < 1 || port > 65535)
        return fail(QCoreApplication::translate("MirrorAddress", "「%1」のポート番号が不正です。").arg(text));
    QString name = url.path(QUrl::FullyDecoded);
    if (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    if (name.isEmpty() || name.endsWith(QLatin1Char('/')) || name.contains(QLatin1Char('+')) ||
        name.contains(QLatin1Char('#')) || name.contains(QChar(0)) || name.toUtf8().size() > 200)
        return fail(
            QCoreApplication::translate("MirrorAddress", "「%1」の名前 (NAME) が不正です。").arg(text));
    MirrorAddress address;
    address.secure = secure;
    address.user = url.userName(QUrl::FullyDecoded);
    address.host = url.host();
    address.port = port;
    address.name = name;
    return address;
}

QString MirrorAddress::toString() const
{
    QUrl url;
    url.setScheme(secure ? QStringLiteral("mqtts") : QStringLiteral("mqtt"));
    url.setUserName(user);
    url.setHost(host);
    url.setPort(port);
    url.setPath(QLatin1Char('/') + name);
    return url.toString();
}

QByteArray passwordLine(const QByteArray& bytes)
{
    constexpr qsizetype maxLine = 4096;
    QByteArray line = bytes.left(maxLine + 4);
    // Editors on Windows begin a UTF-8 file with a byte order mark, which is no part of the password.
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    const qsizetype end = line.indexOf('\n');
    if (end >= 0)
        line.truncate(end);
    if (line.endsWith('\r'))
        line.chop(1);
    return line.size() > maxLine ? QByteArray() : line;
}

std::optional<QByteArray> readPasswordFile(const QString& path, QString* error, QString* warning)
{
    constexpr qint64 maxFile = 64 * 1024;
    FileRead read = readRegularFile(path, maxFile);
    if (!read.ok()) {
        *error = QCoreApplication::translate("MirrorAddress", "パスワードファイル: %1")
                     .arg(fileReadError(path, read, maxFile));
        return std::nullopt;
    }
    const QByteArray line = passwordLine(read.bytes);
    if (line.isEmpty()) {
        *error = QCoreApplication::translate("MirrorAddress",
                                             "パスワードファイル %1 の 1 行目にパスワードがありません。")
                     .arg(path);
        return std::nullopt;
    }
    struct stat st;
    if (warning && ::stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & 077) != 0)
        *warning =
            QCoreApplication::translate(
                "MirrorAddress",
                "パスワードファイル %1 はほかのユーザーも読めます（chmod 600 %1 で自分だけにしてください）。")
                .arg(path);
    return line;
}
