#include "editorcaption.h"
#include "editorwindow.h"

#include "controls/japanesefaces.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nubara-editor"));
    QApplication::setOrganizationName(QStringLiteral("nubara"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("nubara")));
    installJapaneseFaceSubstitutes();
    // The texts of Qt's own dialogs and buttons in Japanese, like the rest of the window.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    QCommandLineParser parser;
    parser.setApplicationDescription(editorCaption());
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QCoreApplication::translate("EditorWindow", "運賃ファイル (.hy3)"));
    parser.process(app);

    EditorWindow window;
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.openFile(parser.positionalArguments().constFirst());
    return app.exec();
}
