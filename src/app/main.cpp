#include "appicon.h"
#include "commandline.h"
#include "desktopstart.h"
#include "endsignals.h"
#include "mirrorprogram.h"
#include "program.h"

#include "controls/japanesefaces.h"
#include "platform/uilanguage.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

// The language asked for (else Japanese: an unknown one is reported by the command line's check), then
// the command line read in it. A bad one is reported on standard error and gives nothing.
std::optional<StartOptions> readCommandLine(QCoreApplication& app, int argc, char** argv)
{
    if (!UiLanguage::install(app, UiLanguage::chosen(argc, argv)))
        UiLanguage::install(app, QString::fromUtf16(UiLanguage::japanese));
    QString error;
    std::optional<StartOptions> options = StartOptions::parse(QCoreApplication::arguments(), &error);
    if (!options)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return options;
}

// Without a window: needs no display.
int runWebMirror(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nubara"));
    const std::optional<StartOptions> options = readCommandLine(app, argc, argv);
    if (!options)
        return 2;
    WebMirrorProgram web(*options);
    QString error;
    const QString url = web.start(&error);
    if (url.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(url));
    std::fflush(stdout);
    EndSignals ending;
    ending.arm([] { QCoreApplication::quit(); });
    return app.exec();
}

bool asksForWebMirror(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--web-mirror") == 0 || std::strncmp(argv[i], "--web-mirror=", 13) == 0)
            return true;
    }
    return false;
}

int printHelp(int argc, char** argv)
{
    QCoreApplication core(argc, argv);
    const std::optional<StartOptions> options = readCommandLine(core, argc, argv);
    if (!options)
        return 2;
    std::fputs(qPrintable(options->help), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    EndSignals::catchEarly();
    // The help needs no display.
    if (StartOptions::asksForHelp(argc, argv))
        return printHelp(argc, argv);

    if (asksForWebMirror(argc, argv))
        return runWebMirror(argc, argv);

    DesktopStart::guardDisplay();
    QApplication app(argc, argv);
    DesktopStart::displayOpened();
    QApplication::setApplicationName(QStringLiteral("nubara"));
    QApplication::setWindowIcon(appIcon());
    const std::optional<StartOptions> options = readCommandLine(app, argc, argv);
    if (!options)
        return 2;
    installJapaneseFaceSubstitutes();

    EndSignals ending;
    if (options->mirror) {
        MirrorProgram mirror(*options);
        mirror.start();
        // exit, not quit: quit asks the window to close, and a mirror's window answers with another quit.
        ending.arm([] { QCoreApplication::exit(0); });
        return app.exec();
    }

    Program program;
    program.start();
    program.arrangeScreens(*options);
    // Armed once the settings are loaded: an earlier signal waits, so it never saves over them.
    ending.arm([&program] { program.console().exitNow(); });
    if (options->runRoute)
        program.startRun(*options->runRoute, options->runSpeed, options->runTrip);
    DesktopStart::reportMissingFonts();
    return app.exec();
}
