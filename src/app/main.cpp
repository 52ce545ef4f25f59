#include "appicon.h"
#include "desktopstart.h"
#include "program.h"

#include "controls/japanesefaces.h"

#include <QApplication>

int main(int argc, char** argv)
{
    DesktopStart::guardDisplay();
    QApplication app(argc, argv);
    DesktopStart::displayOpened();
    QApplication::setApplicationName(QStringLiteral("nubara"));
    QApplication::setWindowIcon(appIcon());
    DesktopStart::useJapanese(app);
    installJapaneseFaceSubstitutes();

    Program program;
    program.start();
    DesktopStart::reportMissingFonts();
    return app.exec();
}
