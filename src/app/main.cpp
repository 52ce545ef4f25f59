#include "appicon.h"
#include "commandline.h"
#include "desktopstart.h"
#include "mirrorprogram.h"
#include "program.h"

#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "mirror/boardscreens.h"
#include "mirror/scaledboardview.h"
#include "mirror/screensettings.h"
#include "panel/consolekeys.h"
#include "panel/frmctl.h"

#include <QApplication>
#include <QMessageBox>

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
        return app.exec();
    }

    Program program;
    program.start();
    BoardScreens screens(program.board(), BoardScreens::Role::Console, ScreenSettings::defaultPath(),
                         BoardScreens::consoleGroup());
    QObject::connect(&screens, &BoardScreens::failed, &screens, [](const QString& reason) {
        QMessageBox::warning(nullptr, QStringLiteral("ヌバラ"), reason);
    });
    screens.start(options->zoom, options->fullScreenOn);
    ConsoleKeys keys(program.panel());
    keys.addWindow(&program.board());
    keys.addWindow(&screens.view());
    keys.setLeaveFullScreen([&screens] {
        if (!screens.isFullScreen())
            return false;
        screens.leaveFullScreen();
        return true;
    });
    if (options->publish)
        screens.publish(*options->publish);
    DesktopStart::reportMissingFonts();
    return app.exec();
}
