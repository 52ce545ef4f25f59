/*
 * Runs the built editor as a separate process on a desktop session that initTestCase starts, and
 * watches it from outside by window captions, key presses, exit codes and standard output.
 * startEditor opens the route file with a config folder inside m_dir. This process stores the
 * language in the same folder, which is how a stored choice reaches the editor. The command-line
 * help is tested without a window or a route file. Windows are found by caption, so a test ends
 * its editor before the next one starts.
 */
#include "desktopsession.h"
#include "routefixture.h"

#include "platform/uilanguage.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The program as users run it: on an X display under a window manager.
namespace {

// On its own this is the caption of the question about unsaved changes; the main window's caption
// goes on with the file name, and with a star once the route is changed.
const QString kCaption = QStringLiteral("ヌバラ・路線エディター");
const QString kRoute = kCaption + QStringLiteral(" - 12.hy3");
const QString kEnglishCaption = QStringLiteral("Nubara Route Editor");

} // namespace

class TestEditorProcess : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void opensTheFileGivenAndQuits();
    void asksBeforeQuittingWithChanges();
    void startsInTheChosenLanguage_data();
    void startsInTheChosenLanguage();
    void helpInTheChosenLanguage_data();
    void helpInTheChosenLanguage();

  private:
    void startEditor(QProcess& editor, const QStringList& options = {});
    QString routePath() const { return m_dir.filePath(QStringLiteral("12.hy3")); }

    // Made only after the tools it needs are known to be installed; it stays null when the tests
    // are skipped.
    std::unique_ptr<DesktopSession> m_desktop;
    QTemporaryDir m_dir;
};

void TestEditorProcess::initTestCase()
{
    // A skip in initTestCase skips every test of the class, so a machine without the tools reports
    // no failure.
    const QString missing = DesktopSession::missingTool();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing + QStringLiteral(" is not installed")));
    // The language the editor finds stored is the one these tests store.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    m_desktop = std::make_unique<DesktopSession>();
    QString error;
    QVERIFY2(m_desktop->start(&error), qPrintable(error));
    QVERIFY(writeBytes(routePath(), RouteFile::write(makeStops(15, distanceFare))));
}

void TestEditorProcess::startEditor(QProcess& editor, const QStringList& options)
{
    QProcessEnvironment env = m_desktop->environment();
    // setProcessEnvironment replaces the whole environment of the child, so the config folder is
    // put into the session's environment here and does not depend on the qputenv in initTestCase.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(NUBARA_EDITOR_PATH), options + QStringList{routePath()});
    // A failed check returns from this helper only. The test then goes on and fails where it waits
    // for the window.
    QVERIFY(editor.waitForStarted(60000));
}

void TestEditorProcess::opensTheFileGivenAndQuits()
{
    QProcess editor;
    startEditor(editor);
    const std::optional<DesktopSession::Window> window = m_desktop->waitForWindow(kRoute);
    QVERIFY2(window, "the editor's window with the route's name in its caption");
    QVERIFY(window->viewable);
    QVERIFY(m_desktop->key(window->id, QStringLiteral("ctrl+q")));
    QVERIFY(editor.waitForFinished(60000));
    // Checked before the exit code, which means something only when the process ended normally.
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
}

void TestEditorProcess::asksBeforeQuittingWithChanges()
{
    QProcess editor;
    startEditor(editor);
    const std::optional<DesktopSession::Window> window = m_desktop->waitForWindow(kRoute);
    QVERIFY(window);
    QVERIFY(m_desktop->key(window->id, QStringLiteral("ctrl+Insert")));
    // Waiting for the star makes sure the change has arrived before quitting is tried.
    QVERIFY2(m_desktop->waitForWindow(kRoute + QLatin1Char('*')), "the caption marks the change");

    QVERIFY(m_desktop->key(window->id, QStringLiteral("ctrl+q")));
    const std::optional<DesktopSession::Window> question = m_desktop->waitForWindow(kCaption);
    QVERIFY2(question, "the question about the unsaved changes");
    // The key goes to the question's window and not to the main one, which is blocked while the
    // question is open.
    QVERIFY(m_desktop->key(question->id, QStringLiteral("Escape")));
    QVERIFY(m_desktop->gone(kCaption));
    QVERIFY(!editor.waitForFinished(500)); // cancelled: still running, still changed
    QVERIFY(m_desktop->waitForWindow(kRoute + QLatin1Char('*')));
    // Asking it to quit would bring the question up again, so the process is killed.
    editor.kill();
    QVERIFY(editor.waitForFinished(60000));
    QFile file(routePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // makeStops gives the same route each time, so equal bytes show that neither the edit nor the
    // cancelled quit touched the file.
    QCOMPARE(file.readAll(), RouteFile::write(makeStops(15, distanceFare)));
}

void TestEditorProcess::startsInTheChosenLanguage_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("caption");
    // An empty stored value means that no language has been chosen. The option outranks the stored
    // language, and an unknown one ends in Japanese.
    QTest::newRow("asked for") << QStringList{QStringLiteral("--lang"), QStringLiteral("en")} << QString()
                               << kEnglishCaption;
    QTest::newRow("stored") << QStringList{} << QStringLiteral("en") << kEnglishCaption;
    QTest::newRow("asked over the stored")
        << QStringList{QStringLiteral("--lang=ja")} << QStringLiteral("en") << kCaption;
    QTest::newRow("unknown language")
        << QStringList{QStringLiteral("--lang"), QStringLiteral("xx")} << QString() << kCaption;
}

void TestEditorProcess::startsInTheChosenLanguage()
{
    QFETCH(QStringList, options);
    QFETCH(QString, stored);
    QFETCH(QString, caption);
    // Has to be written before the process starts, as the editor looks for its language while
    // starting.
    QVERIFY(UiLanguage::store(stored));
    QProcess editor;
    startEditor(editor, options);
    const std::optional<DesktopSession::Window> window =
        m_desktop->waitForWindow(caption + QStringLiteral(" - 12.hy3"));
    QVERIFY2(window, qPrintable(caption));
    QVERIFY(m_desktop->key(window->id, QStringLiteral("ctrl+q")));
    QVERIFY(editor.waitForFinished(60000));
    QCOMPARE(editor.exitCode(), 0);
    // Leaves no choice behind for whatever runs next; each row stores its own value first.
    QVERIFY(UiLanguage::store(QString()));
}

void TestEditorProcess::helpInTheChosenLanguage_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("argument");
    QTest::newRow("Japanese") << QStringList{QStringLiteral("--help")}
                              << QStringLiteral("運賃ファイル (.hy3)");
    QTest::newRow("English") << QStringList{QStringLiteral("--lang"), QStringLiteral("en"),
                                            QStringLiteral("-h")}
                             << QStringLiteral("fare file (.hy3)");
}

void TestEditorProcess::helpInTheChosenLanguage()
{
    QFETCH(QStringList, options);
    QFETCH(QString, argument);
    QProcess editor;
    QProcessEnvironment env = m_desktop->environment();
    // The offscreen platform needs no display, so no window can appear on the session's desktop.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(NUBARA_EDITOR_PATH), options);
    QVERIFY(editor.waitForFinished(60000));
    QCOMPARE(editor.exitCode(), 0);
    const QString help = QString::fromUtf8(editor.readAllStandardOutput());
    QVERIFY2(help.contains(argument) && help.contains(QStringLiteral("--lang <LANG>")), qPrintable(help));
    // Japanese throughout, or none at all.
    const bool english = argument.startsWith(u'f');
    // Covers Japanese punctuation, hiragana and katakana (3000 to 30ff) and the common kanji (4e00
    // to 9fff).
    static const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));
    QCOMPARE(help.contains(japanese), !english);
    // Two neighbouring lower-case words of three or more letters, such as "fare file", are taken
    // as a sentence left in English. Option names and <LANG> do not match.
    if (!english)
        QVERIFY2(!help.contains(QRegularExpression(QStringLiteral("[a-z]{3,} [a-z]{3,}"))), qPrintable(help));
}

// This process shows no widgets itself, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestEditorProcess)
#include "tst_editorprocess.moc"
