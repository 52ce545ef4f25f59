#include "oddfiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The program as a process: it starts with no settings file and a signal ends it as its exit does; without a
// display or without Japanese fonts it says so.
class TestAppProcess : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void noDisplayIsOneLineAndExitCode1_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("DISPLAY unset") << QString();
        QTest::newRow("DISPLAY of no server") << QStringLiteral(":65001");
    }
    void noDisplayIsOneLineAndExitCode1()
    {
#ifndef Q_OS_UNIX
        QSKIP("X11 only");
#endif
        QFETCH(QString, display);
        QTemporaryDir dir;
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DISPLAY"));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(NUBARA_APP_PATH), {});
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 1);
        const QString error = QString::fromUtf8(app.readAllStandardError());
        QCOMPARE(error.count(QLatin1Char('\n')), 1);
        QVERIFY2(error.contains(QStringLiteral("cannot open a display")) &&
                     error.contains(QStringLiteral("画面")),
                 qPrintable(error));
    }

    void missingJapaneseFontsAreNamed()
    {
        QTemporaryDir dir;
        QFile config(dir.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // A font configuration that finds no font at all.
        config.write("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig><dir>" +
                     dir.path().toUtf8() + "/none</dir><cachedir>" + dir.path().toUtf8() +
                     "/cache</cachedir></fontconfig>");
        config.close();
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(dir.path());
        app.start(QStringLiteral(NUBARA_APP_PATH), {});
        QVERIFY(app.waitForStarted(60000));
        QByteArray error;
        QDeadlineTimer deadline(10000);
        while (!error.contains("fonts-ipafont-mincho") && !deadline.hasExpired() &&
               app.state() == QProcess::Running) {
            app.waitForReadyRead(100);
            error += app.readAllStandardError();
        }
        app.kill();
        app.waitForFinished(5000);
        QVERIFY2(error.contains("apt-get install fonts-ipafont-gothic fonts-ipafont-mincho"),
                 error.constData());
    }

    // A signal from outside (Ctrl+C, a logout) ends the program as the exit question's Yes does.
    void endSignalsSaveAndEnd_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void endSignalsSaveAndEnd()
    {
        QFETCH(int, signal);
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("482"));
        QVERIFY(QFile::copy(QStringLiteral(NUBARA_APP_PATH), exe));
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(dir.path());
        app.start(exe, {});
        QVERIFY(app.waitForStarted(60000));
        // Still running: started without a message. A signal that arrives before the settings are
        // loaded waits for them.
        QVERIFY(!app.waitForFinished(1500));
        QCOMPARE(::kill(pid_t(app.processId()), signal), 0);
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("482.in4"))));
    }

    // A mirror has no settings to save; a signal ends it at once, also while its broker is out of reach.
    void endSignalsEndAMirror_data()
    {
        endSignalsSaveAndEnd_data();
    }
    void endSignalsEndAMirror()
    {
        QFETCH(int, signal);
        QTemporaryDir dir;
        QProcess mirror;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        mirror.setProcessEnvironment(env);
        mirror.start(QStringLiteral(NUBARA_APP_PATH),
                     {QStringLiteral("--mirror"), QStringLiteral("mqtt://127.0.0.1:1/bus")});
        QVERIFY(mirror.waitForStarted(60000));
        QVERIFY(!mirror.waitForFinished(1500));
        QCOMPARE(::kill(pid_t(mirror.processId()), signal), 0);
        const bool ended = mirror.waitForFinished(60000);
        if (!ended)
            mirror.kill();
        QVERIFY(ended);
        QCOMPARE(mirror.exitStatus(), QProcess::NormalExit);
        QCOMPARE(mirror.exitCode(), 0);
    }

    void fifoAsSettingsFileIsNotOpened()
    {
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("482"));
        QVERIFY(QFile::copy(QStringLiteral(NUBARA_APP_PATH), exe));
        const QString fifo = OddFiles::make(OddFiles::Fifo, dir.filePath(QStringLiteral("482.in4")));
        QVERIFY(!fifo.isEmpty());
        OddFiles::FifoGuard guard(OddFiles::Fifo, fifo);
        QProcess app;
        app.setWorkingDirectory(dir.path());
        app.start(exe, {});
        QVERIFY(app.waitForStarted(60000));
        QVERIFY(!app.waitForFinished(2500));
        app.kill();
        app.waitForFinished(5000);
        QVERIFY2(!guard.finish(), "the start opened the FIFO and would wait there for a writer");
    }

    // The program's own INI files in the configuration folder go by the rule of every file read: the
    // start neither waits on a FIFO, nor reads a device or a huge file without end.
    void oddIniFilesAreNotRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        for (const char* name : {"language.ini", "run.ini", "voice.ini", "board-screens.ini", "fares.ini"}) {
            QTest::addRow("%s as a FIFO", name) << QString::fromLatin1(name) << int(OddFiles::Fifo);
            QTest::addRow("%s as /dev/zero", name) << QString::fromLatin1(name) << int(OddFiles::DeviceLink);
            QTest::addRow("%s of 1 GB", name) << QString::fromLatin1(name) << -1;
        }
    }
    void oddIniFilesAreNotRead()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("482"));
        QVERIFY(QFile::copy(QStringLiteral(NUBARA_APP_PATH), exe));
        const QString folder = dir.filePath(QStringLiteral("config/nubara"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(name);
        if (kind == OddFiles::DeviceLink) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == OddFiles::Fifo) {
            QVERIFY(!OddFiles::make(kind, path).isEmpty());
        } else {
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 30));
        }
        OddFiles::FifoGuard guard(kind, path);
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(dir.path());
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        app.start(exe, {});
        QVERIFY(app.waitForStarted(5000));
        // Up and ending at SIGTERM as at any start, having saved its settings beside it.
        QVERIFY(!app.waitForFinished(2000));
        // A file read whole would show in the peak; the console alone stays near 80 MB.
        QFile status(QStringLiteral("/proc/%1/status").arg(app.processId()));
        QVERIFY(status.open(QIODevice::ReadOnly));
        const QRegularExpression peak(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
        const qint64 peakKb = peak.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
        QVERIFY2(peakKb > 0 && peakKb < 300 * 1024, qPrintable(QString::number(peakKb)));
        QCOMPARE(::kill(pid_t(app.processId()), SIGTERM), 0);
        const bool ended = app.waitForFinished(20000);
        if (!ended)
            app.kill();
        QVERIFY(ended);
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("482.in4"))));
        QVERIFY2(!guard.finish(), "the start opened the FIFO and would wait there for a writer");
        // Not replaced by the program's own settings either.
        QVERIFY(QFileInfo(path).isSymLink() || !QFileInfo(path).isFile() ||
                QFileInfo(path).size() == qint64(1) << 30);
    }

    // The web mirror's credential files: refused at once with a message, never waited on.
    void oddCredentialFilesAreRefused_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("kind");
        for (const char* option : {"--mqtt-password-file", "--mqtt-ca"}) {
            QTest::addRow("%s FIFO", option) << QString::fromLatin1(option) << int(OddFiles::Fifo);
            QTest::addRow("%s /dev/zero", option) << QString::fromLatin1(option) << int(OddFiles::DeviceLink);
            QTest::addRow("%s of 1 GB", option) << QString::fromLatin1(option) << -1;
        }
    }
    void oddCredentialFilesAreRefused()
    {
        QFETCH(QString, option);
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("credential"));
        if (kind == OddFiles::DeviceLink) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == OddFiles::Fifo) {
            QVERIFY(!OddFiles::make(kind, path).isEmpty());
        } else {
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 30));
        }
        OddFiles::FifoGuard guard(kind, path);
        QProcess web;
        web.start(QStringLiteral(NUBARA_APP_PATH),
                  {QStringLiteral("--web-mirror"), QStringLiteral("mqtts://viewer@127.0.0.1:1/bus"), option,
                   path, QStringLiteral("--listen"), QStringLiteral("127.0.0.1:1")});
        QVERIFY(web.waitForStarted(5000));
        const bool ended = web.waitForFinished(5000);
        if (!ended)
            web.kill();
        QVERIFY(ended);
        QCOMPARE(web.exitCode(), 2);
        const QString err = QString::fromUtf8(web.readAllStandardError());
        QVERIFY2(err.contains(path), qPrintable(err));
        QVERIFY2(!guard.finish(), "the FIFO was opened");
    }

    // Asked for, the help goes to standard output with exit 0, with or without a display.
    void helpGoesToStandardOutput_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("display");
        QTest::newRow("--help") << QStringLiteral("--help") << true;
        QTest::newRow("-h, no display") << QStringLiteral("-h") << false;
    }
    void helpGoesToStandardOutput()
    {
        QFETCH(QString, option);
        QFETCH(bool, display);
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!display) {
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        }
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(NUBARA_APP_PATH), {option});
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(app.readAllStandardOutput());
        for (const char* named : {"--zoom", "--fullscreen", "--mirror", "--publish"})
            QVERIFY2(out.contains(QLatin1String(named)), qPrintable(out));
        QCOMPARE(app.readAllStandardError(), QByteArray());
    }

    // The help and the command line's errors speak the language asked for, else the stored one, else
    // Japanese.
    void theCommandLineSpeaksTheChosenLanguage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("stored"); // in the program's own settings; empty: none
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("text"); // on the standard output at 0, else on the standard error
        QTest::addColumn<bool>("japanese");
        const QStringList help{QStringLiteral("--help")};
        QTest::newRow("help") << help << "" << 0 << "盤面の倍率" << true;
        QTest::newRow("help, --lang en") << help + QStringList{QStringLiteral("--lang"), QStringLiteral("en")}
                                         << "" << 0 << "Board zoom, 1 to 4." << false;
        QTest::newRow("help, en stored") << help << "en" << 0 << "Full screen on screen SCREEN." << false;
        QTest::newRow("help, --lang ja over en stored")
            << help + QStringList{QStringLiteral("--lang=ja")} << "en" << 0 << "盤面の倍率" << true;
        QTest::newRow("error, --lang en") << QStringList{QStringLiteral("--lang"), QStringLiteral("en"),
                                                         QStringLiteral("--zoom"), QStringLiteral("9")}
                                          << "" << 2 << "--zoom is 1 to 4: 9" << false;
        QTest::newRow("a language without a catalog")
            << QStringList{QStringLiteral("--lang"), QStringLiteral("xx")} << "" << 2 << "ja, en" << true;
    }
    void theCommandLineSpeaksTheChosenLanguage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, stored);
        QFETCH(int, exitCode);
        QFETCH(QString, text);
        QFETCH(bool, japanese);
        QTemporaryDir dir;
        if (!stored.isEmpty())
            QSettings(dir.filePath(QStringLiteral("nubara/language.ini")), QSettings::IniFormat)
                .setValue(QStringLiteral("language"), stored);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        QProcess app;
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(dir.path());
        app.start(QStringLiteral(NUBARA_APP_PATH), arguments);
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitCode(), exitCode);
        const QString out =
            QString::fromUtf8(exitCode == 0 ? app.readAllStandardOutput() : app.readAllStandardError());
        QVERIFY2(out.contains(text), qPrintable(out));
        static const QRegularExpression kana(QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}]"));
        QVERIFY2(out.contains(kana) == japanese, qPrintable(out));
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
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitCode(), 2);
        QVERIFY2(QString::fromLocal8Bit(app.readAllStandardError()).contains(message), qPrintable(message));
    }

    void theZoomIsKeptApartFromTheSettingsFile()
    {
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("482"));
        QVERIFY(QFile::copy(QStringLiteral(NUBARA_APP_PATH), exe));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        // A screen that holds zoom 2.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=" NUBARA_SCREENS));
        QProcess app;
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(dir.path());
        app.start(exe, {QStringLiteral("--zoom"), QStringLiteral("2")});
        QVERIFY(app.waitForStarted(60000));
        QVERIFY(!app.waitForFinished(1500));
        app.kill(); // no exit: the zoom was saved when it was chosen
        QVERIFY(app.waitForFinished(60000));
        QSettings screens(dir.filePath(QStringLiteral("config/nubara/board-screens.ini")),
                          QSettings::IniFormat);
        QCOMPARE(screens.value(QStringLiteral("console/zoom")).toInt(), 2);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("482.in4"))));
    }
};

// The test itself needs no display: this main creates a QCoreApplication only.
QTEST_GUILESS_MAIN(TestAppProcess)
#include "tst_appprocess.moc"
