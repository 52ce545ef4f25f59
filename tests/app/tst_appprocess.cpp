#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program as a process: it starts with no settings file and a signal ends it.
class TestAppProcess : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void terminateEndsTheProgram()
    {
#ifndef Q_OS_UNIX
        QSKIP("terminate() asks a Windows program to close, which asks the exit question");
#endif
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("482"));
        QVERIFY(QFile::copy(QStringLiteral(NUBARA_APP_PATH), exe));
        QProcess app;
        app.setWorkingDirectory(dir.path());
        app.start(exe, {});
        QVERIFY(app.waitForStarted(5000));
        QVERIFY(!app.waitForFinished(1500)); // still running: started without a message
        app.terminate();
        QVERIFY(app.waitForFinished(5000));
        QCOMPARE(app.exitStatus(), QProcess::CrashExit);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("482.in4")))); // only the confirmed exit saves
    }
};

QTEST_GUILESS_MAIN(TestAppProcess)
#include "tst_appprocess.moc"
