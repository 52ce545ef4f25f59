/*
 * Turns the arguments into a StartOptions, or into nothing and a message at the first thing wrong.
 * parse() takes --fullscreen out by hand, lets QCommandLineParser split the rest, then checks
 * option by option, writing into one StartOptions that it returns at the end. The order matters:
 * --run is read before --speed and --trip, which need it, and a second broker address is refused
 * before applySecurity() picks the one that gets the CA and the password.
 */
#include "commandline.h"

#include "mirror/scaledboardview.h"
#include "platform/filereading.h"
#include "platform/uilanguage.h"
#include "protocol/mqttlink.h"

#include <QCommandLineParser>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstring>

// Compares whole raw arguments, so it works before any Qt application object exists. It knows
// nothing of option values: a "-h" meant as the value of another option counts as well.
bool StartOptions::asksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        for (const char* name : {"--help", "-h", "-?"})
            if (std::strcmp(argv[i], name) == 0)
                return true;
    return false;
}

namespace {

// Splits at the last colon, so an IPv6 address keeps its own: "[::1]:8080" gives host "::1" and
// port 8080. options is written only after both parts have passed, so a refused text changes
// nothing there.
bool parseListen(const QString& text, StartOptions* options, QString* error)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    QString host = colon < 0 ? options->listenHost : text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    // Without a colon lastIndexOf() gave -1, so mid(0) takes the whole text: "8080" is a port
    // alone, and the host stays the one already in options.
    const int port = text.mid(colon + 1).toInt(&ok);
    // QHostAddress reads literal addresses and looks up no names, so "localhost" is refused here.
    if (!ok || port < 1 || port > 65535 || QHostAddress(host).isNull()) {
        *error = StartOptions::tr("--listen は ADDR:PORT (例 127.0.0.1:%1) です: %2")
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
    // Points into options, so what is written below reaches the caller's object. parse() has
    // already refused more than one address, so the order of this choice decides nothing.
    MirrorAddress* address = options.mirror      ? &*options.mirror
                             : options.publish   ? &*options.publish
                             : options.webMirror ? &*options.webMirror
                                                 : nullptr;
    if (!ca && !passwordFile)
        return true;
    // Also ends the call when no broker address was given, so address is not null from here on.
    if (!address || !address->secure) {
        *error = StartOptions::tr("--mqtt-ca と --mqtt-password-file は mqtts:// のアドレスと使います。");
        return false;
    }
    if (ca) {
        // libmosquitto opens it on its own; a FIFO there would block the start. A missing file is
        // reported by the link as before.
        const FileRead::Status status = checkRegularFile(*ca, MqttLink::maxCaBytes);
        // Only these two results stop the start; with any other status the path is stored and the
        // link deals with the file.
        if (status == FileRead::NotRegular || status == FileRead::TooLarge) {
            *error = StartOptions::tr("認証局 (CA) のファイル: %1")
                         .arg(fileReadError(*ca, status, MqttLink::maxCaBytes));
            return false;
        }
        address->caFile = *ca;
    }
    if (!passwordFile)
        return true;
    if (address->user.isEmpty()) {
        *error = StartOptions::tr(
            "--mqtt-password-file にはアドレスのユーザー名 (mqtts://USER@HOST/NAME) が要ります。");
        return false;
    }
    QString warning;
    // A failure leaves its message in error and stops the start; a warning is only printed, and
    // the password is used all the same.
    const std::optional<QByteArray> password = readPasswordFile(*passwordFile, error, &warning);
    if (!password)
        return false;
    if (!warning.isEmpty())
        QTextStream(stderr) << warning << Qt::endl;
    address->password = *password;
    return true;
}

} // namespace

std::optional<StartOptions> StartOptions::parse(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    const QCommandLineOption zoom(QStringLiteral("zoom"), tr("盤面の倍率、1 から 4。"), QStringLiteral("N"));
    const QCommandLineOption mirror(QStringLiteral("mirror"),
                                    tr("mqtt[s]://[USER@]HOST[:PORT]/NAME の盤面を映す盤面だけを開きます。"),
                                    QStringLiteral("URL"));
    const QCommandLineOption publish(QStringLiteral("publish"),
                                     tr("盤面を mqtt[s]://[USER@]HOST[:PORT]/NAME へ配信します。"),
                                     QStringLiteral("URL"));
    const QCommandLineOption run(QStringLiteral("run"),
                                 tr("系統 ROUTE を区間 1 でリセットし、時刻表で運行します。"),
                                 QStringLiteral("ROUTE"));
    const QCommandLineOption speed(QStringLiteral("speed"), tr("運行の速さ: 1、10、60 のどれか。"),
                                   QStringLiteral("N"));
    const QCommandLineOption webMirror(
        QStringLiteral("web-mirror"),
        tr("mqtt[s]://.../NAME に配信された盤面をウェブページで見せます。ウィンドウは開きません。"),
        QStringLiteral("URL"));
    const QCommandLineOption listen(
        QStringLiteral("listen"),
        tr("ウェブページを出す場所 [ADDR:]PORT (既定 127.0.0.1:%1)。").arg(defaultListenPort),
        QStringLiteral("ADDR:PORT"));
    const QCommandLineOption ca(QStringLiteral("mqtt-ca"),
                                tr("mqtts:// のブローカーの認証局 (なければシステムのもの)。"),
                                QStringLiteral("FILE"));
    const QCommandLineOption passwordFile(QStringLiteral("mqtt-password-file"),
                                          tr("mqtts:// のユーザーのパスワード: ファイルの 1 行目。"),
                                          QStringLiteral("FILE"));
    const QStringList languages = UiLanguage::available();
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  tr("画面の言語: %1。").arg(languages.join(QStringLiteral(", "))),
                                  QStringLiteral("LANGUAGE"));
    // Qt's own wording of the help option has no Japanese.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")},
                                  tr("この説明を表示します。"));
    const QCommandLineOption trip(QStringLiteral("trip"), tr("運行する便: 始発の時刻 HH:MM。"),
                                  QStringLiteral("HH:MM"));
    // The help text lists options in the order they are added, so the live options stand between
    // --trip and --lang.
    parser.addOptions({zoom, mirror, publish, webMirror, listen, ca, passwordFile, run, speed, trip});
    parser.addOptions(LiveOptions::options());
    parser.addOptions({lang, help});

    // --fullscreen takes an optional value, which QCommandLineParser cannot say; it is taken out first.
    StartOptions options;
    // Keeps the program name as its first entry, which the parser skips.
    QStringList rest;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--fullscreen")) {
            options.fullScreenOn = -1;
        } else if (argument.startsWith(QLatin1String("--fullscreen="))) {
            bool ok = false;
            // "--fullscreen=" is 13 characters long, so "--fullscreen=1" leaves "1". Screens count
            // from 0; a negative number is refused, which also keeps -1 free for its own meaning.
            const int screen = argument.mid(13).toInt(&ok);
            if (!ok || screen < 0) {
                *error = tr("--fullscreen の画面番号が不正です: %1").arg(argument.mid(13));
                return std::nullopt;
            }
            options.fullScreenOn = screen;
        } else {
            // A number after a space is not joined to the option: with "--fullscreen 1" the "1"
            // lands here and is refused at the end as an unknown argument.
            rest << argument;
        }
    }
    // parse() only reports an unknown option or a missing value, where process() would print the
    // message and end the program itself.
    if (!parser.parse(rest)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Help comes before the checks of the values below, so "--help --zoom x" still gives the text.
    if (parser.isSet(help)) {
        // In the column of the parser's own descriptions.
        const QString text = parser.helpText();
        static const QRegularExpression zoomLine(QStringLiteral("\n(  --zoom <N> +)"));
        // The group reaches from the start of the zoom line to its description, so its length is
        // the column. If the line is not found the length is 0 and 25 applies, which leaves two
        // spaces after the 23 characters of the --fullscreen entry.
        const qsizetype column = std::max<qsizetype>(zoomLine.match(text).capturedLength(1), 25);
        options.help = text + QStringLiteral("  --fullscreen[=SCREEN]").leftJustified(column) +
                       tr("画面 SCREEN に全画面で表示します。") + QLatin1Char('\n');
        return options;
    }
    if (parser.isSet(lang)) {
        if (!languages.contains(parser.value(lang))) {
            *error = tr("--lang の言語 %1 はありません。使える言語: %2")
                         .arg(parser.value(lang), languages.join(QStringLiteral(", ")));
            return std::nullopt;
        }
        options.language = parser.value(lang);
    }
    if (parser.isSet(zoom)) {
        bool ok = false;
        const int n = parser.value(zoom).toInt(&ok);
        if (!ok || n < 1 || n > ScaledBoardView::maxZoom) {
            *error = tr("--zoom は 1 から %1 です: %2").arg(ScaledBoardView::maxZoom).arg(parser.value(zoom));
            return std::nullopt;
        }
        options.zoom = n;
    }
    // Each pair joins an option to the member it fills, so the three addresses go through the same
    // parsing. MirrorAddress::parse() is handed error for its own message.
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
        // The route stays text, so leading zeros survive: "007" is kept as "007".
        static const QRegularExpression route(QStringLiteral("^[0-9]{1,5}$"));
        if (!route.match(parser.value(run)).hasMatch()) {
            *error = tr("--run の系統は 5 桁までの数字です: %1").arg(parser.value(run));
            return std::nullopt;
        }
        options.runRoute = parser.value(run);
    }
    if (parser.isSet(speed)) {
        const QString value = parser.value(speed);
        // Compared as text, so "010" is refused although toInt() would read it as 10.
        if (!options.runRoute ||
            (value != QLatin1String("1") && value != QLatin1String("10") && value != QLatin1String("60"))) {
            *error = tr("--speed は --run とともに 1, 10, 60 のどれかです: %1").arg(value);
            return std::nullopt;
        }
        options.runSpeed = value.toInt();
    }
    if (parser.isSet(trip)) {
        const QString value = parser.value(trip);
        // Hours run to 29, so a departure after midnight can be written as "25:10"; "30:00" and
        // "9:5" are refused.
        static const QRegularExpression time(QStringLiteral("^([01]?[0-9]|2[0-9]):[0-5][0-9]$"));
        if (!options.runRoute || !time.match(value).hasMatch()) {
            *error = tr("--trip は --run とともに始発の時刻 HH:MM です: %1").arg(value);
            return std::nullopt;
        }
        options.runTrip = value;
    }
    // --publish is left out of this test: a board that runs a route may publish it.
    if (options.runRoute && (options.mirror || options.webMirror)) {
        *error = tr("--run と --mirror は同時に使えません。");
        return std::nullopt;
    }
    if (int(bool(options.mirror)) + int(bool(options.publish)) + int(bool(options.webMirror)) > 1) {
        *error = tr("--mirror、--publish、--web-mirror は同時に使えません。");
        return std::nullopt;
    }
    // Has to come before the next test, which looks at the follow and serveAddress read here.
    if (!options.live.read(parser, bool(options.runRoute), error))
        return std::nullopt;
    if ((options.live.follow || options.live.serveAddress) && (options.mirror || options.webMirror)) {
        *error = tr("--follow と --gtfs-rt は --mirror、--web-mirror と同時に使えません。");
        return std::nullopt;
    }
    if (parser.isSet(listen) && !options.webMirror) {
        *error = tr("--listen は --web-mirror と使います。");
        return std::nullopt;
    }
    if (parser.isSet(listen) && !parseListen(parser.value(listen), &options, error))
        return std::nullopt;
    if (!applySecurity(options, parser.isSet(ca) ? std::optional(parser.value(ca)) : std::nullopt,
                       parser.isSet(passwordFile) ? std::optional(parser.value(passwordFile)) : std::nullopt,
                       error))
        return std::nullopt;
    // Tested last, so a bad option is reported before a stray argument.
    if (!parser.positionalArguments().isEmpty()) {
        *error = tr("不明な引数: %1").arg(parser.positionalArguments().join(QLatin1Char(' ')));
        return std::nullopt;
    }
    return options;
}
