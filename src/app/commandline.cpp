#include "commandline.h"

#include "mirror/scaledboardview.h"

#include <QCommandLineParser>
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
    parser.addOption(run);
    parser.addOption(speed);
    parser.addOption(zoom);
    parser.addOption(mirror);
    parser.addOption(publish);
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
         {std::pair{&mirror, &options.mirror}, std::pair{&publish, &options.publish}}) {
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
    if (options.runRoute && options.mirror) {
        *error = QStringLiteral("--run と --mirror は同時に使えません。");
        return std::nullopt;
    }
    if (options.mirror && options.publish) {
        *error = QStringLiteral("--mirror と --publish は同時に使えません。");
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("不明な引数: %1").arg(parser.positionalArguments().join(QLatin1Char(' ')));
        return std::nullopt;
    }
    return options;
}
