#include "webmirroroptions.h"

#include "platform/filereading.h"
#include "platform/uilanguage.h"
#include "protocol/mqttlink.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QTextStream>

namespace {

// The texts are 482's own, in its context, so both say the same in every language.
QString said(const char* text)
{
    return QCoreApplication::translate("StartOptions", text);
}

} // namespace

std::optional<WebMirrorOptions> WebMirrorOptions::parse(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    const QCommandLineOption webMirror(
        QStringLiteral("web-mirror"),
        said(QT_TRANSLATE_NOOP(
            "StartOptions",
            "mqtt[s]://.../NAME に配信された盤面をウェブページで見せます。ウィンドウは開きません。")),
        QStringLiteral("URL"));
    const QCommandLineOption listen(
        QStringLiteral("listen"),
        said(QT_TRANSLATE_NOOP("StartOptions", "ウェブページを出す場所 [ADDR:]PORT (既定 127.0.0.1:%1)。"))
            .arg(defaultListenPort),
        QStringLiteral("ADDR:PORT"));
    const QCommandLineOption ca(
        QStringLiteral("mqtt-ca"),
        said(QT_TRANSLATE_NOOP("StartOptions", "mqtts:// のブローカーの認証局 (なければシステムのもの)。")),
        QStringLiteral("FILE"));
    const QCommandLineOption passwordFile(
        QStringLiteral("mqtt-password-file"),
        said(QT_TRANSLATE_NOOP("StartOptions", "mqtts:// のユーザーのパスワード: ファイルの 1 行目。")),
        QStringLiteral("FILE"));
    const QStringList languages = UiLanguage::available();
    const QCommandLineOption lang(
        QStringLiteral("lang"),
        said(QT_TRANSLATE_NOOP("StartOptions", "画面の言語: %1。")).arg(languages.join(QStringLiteral(", "))),
        QStringLiteral("LANGUAGE"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")},
                                  said(QT_TRANSLATE_NOOP("StartOptions", "この説明を表示します。")));
    parser.addOptions({webMirror, listen, ca, passwordFile, lang, help});
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    WebMirrorOptions options;
    if (parser.isSet(help)) {
        options.help = parser.helpText();
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = said(QT_TRANSLATE_NOOP("StartOptions", "不明な引数: %1"))
                     .arg(parser.positionalArguments().join(QLatin1Char(' ')));
        return std::nullopt;
    }
    if (parser.isSet(lang) && !languages.contains(parser.value(lang))) {
        *error = said(QT_TRANSLATE_NOOP("StartOptions", "--lang の言語 %1 はありません。使える言語: %2"))
                     .arg(parser.value(lang), languages.join(QStringLiteral(", ")));
        return std::nullopt;
    }
    const std::optional<MirrorAddress> address = MirrorAddress::parse(parser.value(webMirror), error);
    if (!address)
        return std::nullopt;
    options.address = *address;
    if (parser.isSet(listen)) {
        const QString text = parser.value(listen);
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        QString host = colon < 0 ? options.listenHost : text.left(colon);
        if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
            host = host.mid(1, host.size() - 2);
        bool ok = false;
        const int port = text.mid(colon + 1).toInt(&ok);
        if (!ok || port < 1 || port > 65535 || QHostAddress(host).isNull()) {
            *error =
                said(QT_TRANSLATE_NOOP("StartOptions", "--listen は ADDR:PORT (例 127.0.0.1:%1) です: %2"))
                    .arg(defaultListenPort)
                    .arg(text);
            return std::nullopt;
        }
        options.listenHost = host;
        options.listenPort = port;
    }
    if (parser.isSet(ca) || parser.isSet(passwordFile)) {
        if (!options.address.secure) {
            *error = said(QT_TRANSLATE_NOOP(
                "StartOptions", "--mqtt-ca と --mqtt-password-file は mqtts:// のアドレスと使います。"));
            return std::nullopt;
        }
        if (parser.isSet(ca)) {
            // libmosquitto opens it on its own; a FIFO there would block the start. A missing file is
            // reported by the link.
            const QString caFile = parser.value(ca);
            const FileRead::Status status = checkRegularFile(caFile, MqttLink::maxCaBytes);
            if (status == FileRead::NotRegular || status == FileRead::TooLarge) {
                *error = said(QT_TRANSLATE_NOOP("StartOptions", "認証局 (CA) のファイル: %1"))
                             .arg(fileReadError(caFile, status, MqttLink::maxCaBytes));
                return std::nullopt;
            }
            options.address.caFile = caFile;
        }
        if (parser.isSet(passwordFile)) {
            if (options.address.user.isEmpty()) {
                *error = said(QT_TRANSLATE_NOOP(
                    "StartOptions",
                    "--mqtt-password-file にはアドレスのユーザー名 (mqtts://USER@HOST/NAME) が要ります。"));
                return std::nullopt;
            }
            QString warning;
            const std::optional<QByteArray> password =
                readPasswordFile(parser.value(passwordFile), error, &warning);
            if (!password)
                return std::nullopt;
            if (!warning.isEmpty())
                QTextStream(stderr) << warning << Qt::endl;
            options.address.password = *password;
        }
    }
    return options;
}
