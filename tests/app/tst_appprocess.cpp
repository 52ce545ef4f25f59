#include <QProcess>
#include <QSettings>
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

    void badOptionsGiveAMessageAndNoWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("zoom 9") << QStringList{QStringLiteral("--zoom"), QStringLiteral("9")} << "--zoom";
        QTest::newRow("not mqtt") << QStringList{QStringLiteral("--mirror"), QStringLiteral("http://h/b")}
                                  << "mqtt://";
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")} << "frobnicate";
    }

    void badOptionsGiveAMessageAndNoWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QProcess app;
        app.setWorkingDirectory(dir.path());
        app.start(QStringLiteral(NUBARA_APP_PATH), arguments);
        QVERIFY(app.waitForFinished(5000));
        QCOMPARE(app.exitCode(), 2);
        QVERIFY2(QString::fromLocal8Bit(app.readAllStandardError()).contains(message), qPrintable(message));
    }

    void theZoomIsKeptApartFromTheSettingsFile()
    {
#ifndef Q_OS_UNIX
        QSKIP("terminate() asks a Windows program to close, which asks the exit question");
#endif
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("482"));
        QVERIFY(QFile::copy(QStringLiteral(NUBARA_APP_PATH), exe));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        QProcess app;
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(dir.path());
        app.start(exe, {QStringLiteral("--zoom"), QStringLiteral("3")});
        QVERIFY(app.waitForStarted(5000));
        QVERIFY(!app.waitForFinished(1500));
        app.terminate();
        QVERIFY(app.waitForFinished(5000));
        QSettings screens(dir.filePath(QStringLiteral("config/nubara/board-screens.ini")),
                          QSettings::IniFormat);
        QCOMPARE(screens.value(QStringLiteral("console/zoom")).toInt(), 3);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("482.in4"))));
    }
};

QTEST_GUILESS_MAIN(TestAppProcess)
#include "tst_appprocess.moc"
