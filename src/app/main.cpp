#include "appicon.h"
#include "commandline.h"
#include "desktopstart.h"
#include "endsignals.h"
#include "mirrorprogram.h"
#include "program.h"

#include "controls/japanesefaces.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    DesktopStart::guardDisplay();
    QApplication app(argc, argv);
    DesktopStart::displayOpened();
    QApplication::setApplicationName(QStringLiteral("nubara"));
    QApplication::setWindowIcon(appIcon());
    DesktopStart::useJapanese(app);
    installJapaneseFaceSubstitutes();

    QString error;
    const std::optional<StartOptions> options = StartOptions::parse(QApplication::arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

    if (options->mirror) {
        MirrorProgram mirror(*options);
        mirror.start();
        const EndSignals ending([] { QCoreApplication::quit(); });
        return app.exec();
    }

    Program program;
    program.start();
    program.arrangeScreens(*options);
    // Installed once the settings are loaded, so that an early signal never saves over them.
    const EndSignals ending([&program] { program.console().exitNow(); });
    DesktopStart::reportMissingFonts();
    return app.exec();
}
