#include "commandline.h"

#include "mirror/scaledboardview.h"

#include <QCommandLineParser>
#include <QHostAddress>
#include <QRegularExpression>

#include <cstring>

bool StartOptions::asksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        for (const char* name : {"--help", "-h", "-?"})
            if (std::strcmp(argv[i], name) == 0)
                return true;
    return false;
}

namespace {

bool parseListen(const QString& text, StartOptions* options, QString* error)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    QString host = colon < 0 ? options->listenHost : text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const int port = text.mid(colon + 1).toInt(&ok);
    if (!ok || port < 1 || port > 65535 || QHostAddress(host).isNull()) {
        *error = QStringLiteral("--listen は ADDR:PORT (例 127.0.0.1:%1) です: %2")
                     .arg(StartOptions::defaultListenPort)
                     .arg(text);
        return false;
    }
    options->listenHost = host;
    options->listenPort = port;
    return true;
}

// The CA and the password go to the one broker address given; both need mqtts://, the password a user.
bool applySecurity(StartOptions& options, const std::optional<QString>& ca,
                   const std::optional<QString>& passwordFile, QString* error)
{
    MirrorAddress* address = options.mirror      ? &*options.mirror
                             : options.publish   ? &*options.publish
                             : options.webMirror ? &*options.webMirror
                                                 : nullptr;
    if (!ca && !passwordFile)
        return true;
    if (!address || !address->secure) {
        *error = QStringLiteral("--mqtt-ca と --mqtt-password-file は mqtts:// のアドレスと使います。");
        return false;
    }
    if (ca)
        address->caFile = *ca;
    if (!passwordFile)
        return true;
    if (address->user.isEmpty()) {
        *error = QStringLiteral(
            "--mqtt-password-file にはアドレスのユーザー名 (mqtts://USER@HOST/NAME) が要ります。");
        return false;
    }
    const std::optional<QByteArray> password = readPasswordFile(*passwordFile, error);
    if (!password)
        return false;
    address->password = *password;
    return true;
}

} // namespace

std::optional<StartOptions> StartOptions::parse(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    const QCommandLineOption zoom(QStringLiteral("zoom"), QStringLiteral("Board zoom, 1 to 4."),
                                  QStringLiteral("N"));
    const QCommandLineOption mirror(QStringLiteral("mirror"),
                                    QStringLiteral("Open only a board that follows mqtt://HOST[:PORT]/NAME."),
                                    QStringLiteral("URL"));
    const QCommandLineOption publish(QStringLiteral("publish"),
                                     QStringLiteral("Publish the board to mqtt://HOST[:PORT]/NAME."),
                                     QStringLiteral("URL"));
    const QCommandLineOption run(QStringLiteral("run"),
                                 QStringLiteral("Reset ROUTE at section 1 and run it by its timetable."),
                                 QStringLiteral("ROUTE"));
    const QCommandLineOption speed(QStringLiteral("speed"), QStringLiteral("The run's speed: 1, 10 or 60."),
                                   QStringLiteral("N"));
    const QCommandLineOption webMirror(
        QStringLiteral("web-mirror"),
        QStringLiteral("Serve a web page of the board published at mqtt[s]://.../NAME; no window."),
        QStringLiteral("URL"));
    const QCommandLineOption listen(
        QStringLiteral("listen"),
        QStringLiteral("Where the web page is served, [ADDR:]PORT (127.0.0.1:%1).").arg(defaultListenPort),
        QStringLiteral("ADDR:PORT"));
    const QCommandLineOption ca(
        QStringLiteral("mqtt-ca"),
        QStringLiteral("Certificate authority of an mqtts:// broker (else the system's)."),
        QStringLiteral("FILE"));
    const QCommandLineOption passwordFile(
        QStringLiteral("mqtt-password-file"),
        QStringLiteral("The mqtts:// user's password: the file's first line."), QStringLiteral("FILE"));
    parser.addOptions({zoom, mirror, publish, webMirror, listen, ca, passwordFile, run, speed});
    parser.addHelpOption();

    // --fullscreen takes an optional value, which QCommandLineParser cannot say; it is taken out first.
    StartOptions options;
    QStringList rest;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--fullscreen")) {
            options.fullScreenOn = -1;
        } else if (argument.startsWith(QLatin1String("--fullscreen="))) {
            bool ok = false;
            const int screen = argument.mid(13).toInt(&ok);
            if (!ok || screen < 0) {
                *error = QStringLiteral("--fullscreen の画面番号が不正です: %1").arg(argument.mid(13));
                return std::nullopt;
            }
            options.fullScreenOn = screen;
        } else {
            rest << argument;
        }
    }
    if (!parser.parse(rest)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        options.help =
            parser.helpText() + QStringLiteral("  --fullscreen[=SCREEN]  Full screen on screen SCREEN.\n");
        return options;
    }
    if (parser.isSet(zoom)) {
        bool ok = false;
        const int n = parser.value(zoom).toInt(&ok);
        if (!ok || n < 1 || n > ScaledBoardView::maxZoom) {
            *error = QStringLiteral("--zoom は 1 から %1 です: %2")
                         .arg(ScaledBoardView::maxZoom)
                         .arg(parser.value(zoom));
            return std::nullopt;
        }
        options.zoom = n;
    }
    for (const auto& [option, target] :
         {std::pair{&mirror, &options.mirror}, std::pair{&publish, &options.publish},
          std::pair{&webMirror, &options.webMirror}}) {
        if (!parser.isSet(*option))
            continue;
        const std::optional<MirrorAddress> address = MirrorAddress::parse(parser.value(*option), error);
        if (!address)
            return std::nullopt;
        *target = address;
    }
    if (parser.isSet(run)) {
        static const QRegularExpression route(QStringLiteral("^[0-9]{1,5}$"));
        if (!route.match(parser.value(run)).hasMatch()) {
            *error = QStringLiteral("--run の系統は 5 桁までの数字です: %1").arg(parser.value(run));
            return std::nullopt;
        }
        options.runRoute = parser.value(run);
    }
    if (parser.isSet(speed)) {
        const QString value = parser.value(speed);
        if (!options.runRoute ||
            (value != QLatin1String("1") && value != QLatin1String("10") && value != QLatin1String("60"))) {
            *error = QStringLiteral("--speed は --run とともに 1, 10, 60 のどれかです: %1").arg(value);
            return std::nullopt;
        }
        options.runSpeed = value.toInt();
    }
    if (options.runRoute && (options.mirror || options.webMirror)) {
        *error = QStringLiteral("--run と --mirror は同時に使えません。");
        return std::nullopt;
    }
    if (int(bool(options.mirror)) + int(bool(options.publish)) + int(bool(options.webMirror)) > 1) {
        *error = QStringLiteral("--mirror、--publish、--web-mirror は同時に使えません。");
        return std::nullopt;
    }
    if (parser.isSet(listen) && !options.webMirror) {
        *error = QStringLiteral("--listen は --web-mirror と使います。");
        return std::nullopt;
    }
    if (parser.isSet(listen) && !parseListen(parser.value(listen), &options, error))
        return std::nullopt;
    if (!applySecurity(options, parser.isSet(ca) ? std::optional(parser.value(ca)) : std::nullopt,
                       parser.isSet(passwordFile) ? std::optional(parser.value(passwordFile)) : std::nullopt,
                       error))
        return std::nullopt;
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("不明な引数: %1").arg(parser.positionalArguments().join(QLatin1Char(' ')));
        return std::nullopt;
    }
    return options;
}
