#include "appicon.h"
#include "commandline.h"
#include "desktopstart.h"
#include "mirrorprogram.h"
#include "platform/endsignals.h"
#include "program.h"

#include "controls/japanesefaces.h"
#include "platform/uilanguage.h"

#include <QApplication>
#include <QUrl>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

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

// Hands the process over to nubara-webmirror, beside this executable or else on the PATH, with the
// same arguments; returns only when neither can start.
void handOverToWebMirror(char** argv)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const char* name = "nubara-webmirror";
    argv[0] = const_cast<char*>(name);
    if (n > 0) {
        std::string path(self, size_t(n));
        path = path.substr(0, path.rfind('/') + 1) + name;
        execv(path.c_str(), argv);
    }
    execvp(name, argv);
}

// Without a window: needs no display.
int runWebMirror(int argc, char** argv)
{
    {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("nubara"));
        if (!readCommandLine(app, argc, argv))
            return 2;
    }
    handOverToWebMirror(argv);
    // No nubara-webmirror installed: the same mirror in this process.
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
    QString error;
    if (options->live.serveAddress) {
        const LiveOptions& live = options->live;
        const quint16 port = program.live().serve(*live.serveAddress, live.servePort, live.serveTls, &error);
        if (port == 0) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // Where the feeds are, the port bound included, for whoever started the console.
        QUrl url;
        url.setScheme(live.serveTls.enabled() ? QStringLiteral("https") : QStringLiteral("http"));
        url.setHost(live.serveAddress->toString());
        url.setPort(port);
        std::printf("%s\n", qPrintable(url.toString()));
        std::fflush(stdout);
    }
    if (options->live.follow && !program.startFollowing(*options->live.follow, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    DesktopStart::reportMissingFonts();
    return app.exec();
}
