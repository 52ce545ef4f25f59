#include "routefixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kCaption = QStringLiteral("ヌバラ・路線エディター");

// Xvfb on a display number of its own choosing, with openbox managing its windows.
class Desktop
{
  public:
    ~Desktop()
    {
        for (QProcess* process : {&m_windowManager, &m_server}) {
            process->terminate();
            process->waitForFinished(3000);
        }
    }

    QString start()
    {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForReadyRead(10000))
            return QStringLiteral("Xvfb gave no display number");
        m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readAllStandardOutput()).trimmed();
        m_windowManager.setProcessEnvironment(environment());
        m_windowManager.start(QStringLiteral("openbox"), {});
        for (int tries = 0; tries < 100; ++tries) {
            if (run(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QStringLiteral("window id")))
                return {};
            QTest::qWait(100);
        }
        return QStringLiteral("openbox did not start");
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    QString run(const QString& tool, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(tool, arguments);
        process.waitForFinished(10000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // The window whose whole caption is caption, or empty after a few seconds.
    QString waitForWindow(const QString& caption) const
    {
        const QString pattern = QLatin1Char('^') + QRegularExpression::escape(caption) + QLatin1Char('$');
        for (int tries = 0; tries < 100; ++tries) {
            const QString found =
                run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), pattern});
            if (!found.isEmpty())
                return found.split(QLatin1Char('\n')).last();
            QTest::qWait(100);
        }
        return {};
    }

    bool windowGone(const QString& caption) const
    {
        const QString pattern = QLatin1Char('^') + QRegularExpression::escape(caption) + QLatin1Char('$');
        for (int tries = 0; tries < 50; ++tries) {
            if (run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), pattern})
                    .isEmpty())
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    void keys(const QString& window, const QString& keys) const
    {
        run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    }

  private:
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
};

} // namespace

// The installed program as users run it: on an X display under a window manager.
class TestEditorProcess : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void opensTheFileGivenAndQuits();
    void asksBeforeQuittingWithChanges();

  private:
    void startEditor(QProcess& editor, const QString& file);

    std::unique_ptr<Desktop> m_desktop;
    QTemporaryDir m_dir;
};

void TestEditorProcess::initTestCase()
{
    m_desktop = std::make_unique<Desktop>();
    const QString problem = m_desktop->start();
    if (!problem.isEmpty())
        QSKIP(qPrintable(problem));
    QVERIFY(
        writeBytes(m_dir.filePath(QStringLiteral("12.hy3")), RouteFile::write(makeStops(15, distanceFare))));
}

void TestEditorProcess::startEditor(QProcess& editor, const QString& file)
{
    QProcessEnvironment env = m_desktop->environment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(NUBARA_EDITOR_PATH), {file});
    QVERIFY(editor.waitForStarted(5000));
}

void TestEditorProcess::opensTheFileGivenAndQuits()
{
    QProcess editor;
    startEditor(editor, m_dir.filePath(QStringLiteral("12.hy3")));
    const QString window = m_desktop->waitForWindow(kCaption + QStringLiteral(" - 12.hy3"));
    QVERIFY2(!window.isEmpty(), "the editor's window with the route's name in its caption");
    QCOMPARE(m_desktop->run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}),
             kCaption + QStringLiteral(" - 12.hy3"));
    m_desktop->keys(window, QStringLiteral("ctrl+q"));
    QVERIFY(editor.waitForFinished(5000));
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
}

void TestEditorProcess::asksBeforeQuittingWithChanges()
{
    QProcess editor;
    startEditor(editor, m_dir.filePath(QStringLiteral("12.hy3")));
    const QString window = m_desktop->waitForWindow(kCaption + QStringLiteral(" - 12.hy3"));
    QVERIFY(!window.isEmpty());
    m_desktop->keys(window, QStringLiteral("ctrl+Insert"));
    QVERIFY(!m_desktop->waitForWindow(kCaption + QStringLiteral(" - 12.hy3*")).isEmpty());

    m_desktop->keys(window, QStringLiteral("ctrl+q"));
    const QString question = m_desktop->waitForWindow(kCaption);
    QVERIFY2(!question.isEmpty(), "the question about the unsaved changes");
    m_desktop->keys(question, QStringLiteral("Escape"));
    QVERIFY(m_desktop->windowGone(kCaption));
    QVERIFY(!editor.waitForFinished(500)); // cancelled: still running, still changed
    QVERIFY(!m_desktop->waitForWindow(kCaption + QStringLiteral(" - 12.hy3*")).isEmpty());
    editor.terminate();
    QVERIFY(editor.waitForFinished(5000));
    // The file on disk was left as it was.
    QFile file(m_dir.filePath(QStringLiteral("12.hy3")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), RouteFile::write(makeStops(15, distanceFare)));
}

QTEST_GUILESS_MAIN(TestEditorProcess)
#include "tst_editorprocess.moc"
