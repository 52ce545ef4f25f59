#include "appicon.h"
#include "program.h"

#include "controls/japanesefaces.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nubara"));
    QApplication::setApplicationDisplayName(QStringLiteral("ヌバラ"));
    QApplication::setWindowIcon(appIcon());
    installJapaneseFaceSubstitutes();

    Program program;
    program.start();
    return app.exec();
}
