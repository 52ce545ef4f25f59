/*
 * Starts the editor: sets the application's identity and language, reads the command line, then
 * shows one window and runs Qt's event loop, whose exit code main returns. The language is
 * installed before the parser is built because the option texts are translated while it is being
 * filled. A file named on the command line is opened before the loop starts.
 */
#include "editorcaption.h"
#include "editorwindow.h"
#include "qteditorhooks.h"

#include "controls/japanesefaces.h"
#include "platform/uilanguage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nubara-editor"));
    QApplication::setOrganizationName(QStringLiteral("nubara"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("nubara")));
    installJapaneseFaceSubstitutes();
    const QString language = UiLanguage::chosen(argc, argv);
    if (!UiLanguage::install(app, language)) {
        UiLanguage::install(app, QString::fromUtf16(UiLanguage::japanese));
        QTextStream(stderr) << QCoreApplication::translate(
                                   "EditorWindow",
                                   "nubara-editor: 言語「%1」はありません。日本語で表示します。")
                                   .arg(language)
                            << Qt::endl;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(editorCaption());
    // Qt's own wording of the help option has no Japanese.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("EditorWindow", "この説明を表示します。"));
    parser.addOption(help);
    // Added so that the parser accepts and lists the option; the language itself was chosen from
    // argv above.
    parser.addOption({QStringLiteral("lang"),
                      QCoreApplication::translate("EditorWindow", "画面の言語: %1")
                          .arg(UiLanguage::available().join(QStringLiteral(", "))),
                      QStringLiteral("LANG")});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QCoreApplication::translate("EditorWindow", "運賃ファイル (.hy3)"));
    // Ends the program with an error on an unknown option. The help option is not Qt's built-in
    // one, so it needs the test below.
    parser.process(app);
    if (parser.isSet(help))
        parser.showHelp(0);

    // Declared before the window so that it is destroyed after it.
    QtEditorHooks hooks;
    EditorWindow window(hooks);
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.openFile(parser.positionalArguments().constFirst());
    return app.exec();
}
