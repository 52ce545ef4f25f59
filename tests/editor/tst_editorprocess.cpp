#include "desktopsession.h"
#include "routefixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The program as users run it: on an X display under a window manager.
namespace {

const QString kCaption = QStringLiteral("ヌバラ・路線エディター");
const QString kRoute = kCaption + QStringLiteral(" - 12.hy3");

} // namespace

class TestEditorProcess : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void opensTheFileGivenAndQuits();
    void asksBeforeQuittingWithChanges();

  private:
    void startEditor(QProcess& editor);
    QString routePath() const { return m_dir.filePath(QStringLiteral("12.hy3")); }

    std::unique_ptr<DesktopSession> m_desktop;
    QTemporaryDir m_dir;
};

void TestEditorProcess::initTestCase()
{
    const QString missing = DesktopSession::missingTool();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing + QStringLiteral(" is not installed")));
    m_desktop = std::make_unique<DesktopSession>();
    QString error;
    QVERIFY2(m_desktop->start(&error), qPrintable(error));
    QVERIFY(writeBytes(routePath(), RouteFile::write(makeStops(15, distanceFare))));
}

void TestEditorProcess::startEditor(QProcess& editor)
{
    QProcessEnvironment env = m_desktop->environment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(NUBARA_EDITOR_PATH), {routePath()});
    QVERIFY(editor.waitForStarted(5000));
}

void TestEditorProcess::opensTheFileGivenAndQuits()
{
    QProcess editor;
    startEditor(editor);
    const std::optional<DesktopSession::Window> window = m_desktop->waitForWindow(kRoute);
    QVERIFY2(window, "the editor's window with the route's name in its caption");
    QVERIFY(window->viewable);
    QVERIFY(m_desktop->key(window->id, QStringLiteral("ctrl+q")));
    QVERIFY(editor.waitForFinished(5000));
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
    QVERIFY2(m_desktop->waitForWindow(kRoute + QLatin1Char('*')), "the caption marks the change");

    QVERIFY(m_desktop->key(window->id, QStringLiteral("ctrl+q")));
    const std::optional<DesktopSession::Window> question = m_desktop->waitForWindow(kCaption);
    QVERIFY2(question, "the question about the unsaved changes");
    QVERIFY(m_desktop->key(question->id, QStringLiteral("Escape")));
    QVERIFY(m_desktop->gone(kCaption));
    QVERIFY(!editor.waitForFinished(500)); // cancelled: still running, still changed
    QVERIFY(m_desktop->waitForWindow(kRoute + QLatin1Char('*')));
    editor.kill();
    QVERIFY(editor.waitForFinished(5000));
    QFile file(routePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), RouteFile::write(makeStops(15, distanceFare)));
}

QTEST_GUILESS_MAIN(TestEditorProcess)
#include "tst_editorprocess.moc"
