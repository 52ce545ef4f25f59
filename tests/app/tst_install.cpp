/*
 * Installs the built program once into a temporary prefix and checks that one copy through
 * separate processes. The light tests look at the files there, run its tools and decode its
 * starting settings; the last one drives the real windows on a desktop session of its own and
 * follows the settings from first exit to second start. The tests share the prefix, so they depend
 * on the install step having succeeded, and the window test can change the permissions of the bin
 * folder.
 */
#include "desktopsession.h"
#include "toolrun.h"

#include "settings/record/settingscodec.h"
#include "settings/record/settingsrecord.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// The installed copy as a new user meets it: `cmake --install` into a prefix of its own, run by a
// user who cannot write there, with a home folder of its own.
namespace {

// These titles are how the window test finds the program's windows from outside its process, so
// they must match what the program shows in Japanese.
const QString kBoard = QStringLiteral("ヌバラ・システム - 型番:482");
const QString kConsole = QStringLiteral("集中操作盤");
const QString kQuestion = QStringLiteral("ヌバラの終了確認");
// The account the program runs under when the test itself runs as root; created on demand and left
// in place afterwards.
const QString kUser = QStringLiteral("nubara-test");

struct Result
{
    int code = -1;
    QString output; // standard output, then standard error
};

// Blocks until the tool ends or the timeout is reached. Both streams come back as one text, so a
// failure message shows the errors too, and a check for empty output covers both.
Result run(const QString& program, const QStringList& args, int timeoutMs = 10000)
{
    QByteArray out, err;
    const int code = runTool(program, args, &out, &err, timeoutMs);
    return {code, QString::fromUtf8(out + err)};
}

// Centre of a control inside the console, from its place in twips (Frame1(1) lies at 30, -60).
QPoint keypad(int left, int top, int width, int height)
{
    // There are 15 twips to a pixel. For keypad(810, 1815, 450, 390), x is (30 + 810 + 225) / 15 =
    // 71 and y is (-60 + 1815 + 195) / 15 = 130.
    return QPoint((30 + left + width / 2) / 15, (-60 + top + height / 2) / 15);
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

  private:
    // Both folders live as long as the test object, so every test sees the same installation; they
    // are removed with it.
    QTemporaryDir m_prefix;
    QTemporaryDir m_config;

    QString installed(const QString& path) const { return QDir(m_prefix.path()).filePath(path); }

  private Q_SLOTS:
    // Qt Test calls this once before the other tests and runs none of them if it fails.
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        // No language stored by the user's own runs.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        // Other users must reach the installed files, as under /usr/local.
        QVERIFY(QFile::setPermissions(
            m_prefix.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                 QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        // The install gets two minutes instead of the usual ten seconds, since it copies the whole
        // program. It needs a build folder that is already built.
        const Result install = run(QStringLiteral(NUBARA_CMAKE),
                                   {QStringLiteral("--install"), QStringLiteral(NUBARA_BUILD_DIR),
                                    QStringLiteral("--prefix"), m_prefix.path()},
                                   120000);
        QVERIFY2(install.code == 0, qPrintable(install.output));
    }

    // One row per path, named after it, so a missing file is reported by name and the others are
    // still checked.
    void installedFiles_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* path :
             {"bin/482", "bin/hy3tool", "share/applications/nubara.desktop",
              "share/icons/hicolor/scalable/apps/nubara.svg", "share/nubara/482.in4",
              "share/nubara/samples/12.hy3", "share/nubara/samples/7.hy3", "share/nubara/samples/2.hy3",
              "share/nubara/samples/12tp.csv", "share/nubara/samples/readings.csv",
              "share/nubara/samples/click.wav", "share/nubara/samples/step.wav",
              "share/nubara/samples/chime.wav", "share/nubara/samples/jingle.mid",
              "share/nubara/samples/seiriken_basic.4SP", "share/nubara/samples/seiriken_barcode.4SP",
              "share/nubara/translations/nubara_en.qm", "share/nubara/gtfs-realtime.proto"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void installedFiles()
    {
        QFETCH(QString, path);
        QVERIFY2(QFileInfo(installed(path)).isFile(), qPrintable(path));
    }

    void installedRouteToolReadsTheSamples()
    {
        const Result dump =
            run(installed(QStringLiteral("bin/hy3tool")),
                {QStringLiteral("dump"), installed(QStringLiteral("share/nubara/samples/12.hy3"))});
        QCOMPARE(dump.code, 0);
        // Counts line ends, so the last stop's line must end in one too. Standard error is part of
        // the output, and a warning there would upset the count.
        QCOMPARE(dump.output.count(QLatin1Char('\n')), 15); // route 12 has 15 stops
    }

    // The installed copy finds its catalogs: English on request, Japanese otherwise.
    void installedHelpSpeaksTheChosenLanguage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("text");
        // No language is named here, so this row relies on the empty configuration folder set in
        // initTestCase.
        QTest::newRow("ja") << QStringList{QStringLiteral("--help")} << "盤面の倍率";
        QTest::newRow("en") << QStringList{QStringLiteral("--help"), QStringLiteral("--lang"),
                                           QStringLiteral("en")}
                            << "Board zoom, 1 to 4.";
    }
    void installedHelpSpeaksTheChosenLanguage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, text);
        const Result help = run(installed(QStringLiteral("bin/482")), arguments);
        QCOMPARE(help.code, 0);
        QVERIFY2(help.output.contains(text), qPrintable(help.output));
    }

    void startingSettingsPointIntoTheSamples()
    {
        QFile file(installed(QStringLiteral("share/nubara/482.in4")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        SettingsRecord record;
        // The same result is expected later from the file the program saves itself.
        QCOMPARE(decodeSettings(file.readAll(), record), 77);
        const QString samples = installed(QStringLiteral("share/nubara/samples"));
        // The prefix is a new temporary folder in each run, so these paths can be right only if
        // they were written at install time.
        QCOMPARE(record.fareFolder, samples);
        QCOMPARE(record.announcementFolder, samples);
        QVERIFY(record.scrollSpeed > 1); // a long name moves visibly
    }

    void desktopEntriesValidate_data()
    {
        QTest::addColumn<QString>("entry");
        const QDir data(QStringLiteral(NUBARA_SOURCE_DIR "/data"));
        // The source entries are checked beside the installed one, each as its own row.
        for (const QString& name : data.entryList({QStringLiteral("*.desktop")}, QDir::Files))
            QTest::newRow(qPrintable(name)) << data.filePath(name);
        QTest::newRow("installed") << installed(QStringLiteral("share/applications/nubara.desktop"));
    }
    void desktopEntriesValidate()
    {
        QFETCH(QString, entry);
        if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
            QSKIP("desktop-file-validate is not installed (desktop-file-utils)");
        const Result check = run(QStringLiteral("desktop-file-validate"), {entry});
        // Empty output is required as well as exit code 0, so a mere warning fails the test.
        QVERIFY2(check.code == 0 && check.output.isEmpty(), qPrintable(check.output));
    }

    // A user who cannot write beside the installed program: its settings go to its own configuration
    // folder at exit and come back at the next start.
    void normalUserKeepsItsSettings()
    {
        if (const QString tool = DesktopSession::missingTool(); !tool.isEmpty())
            QSKIP(qPrintable(tool + QStringLiteral(" is not installed")));
        // Permission bits do not stop root from writing, so as root the program has to run under
        // another account.
        const bool root = geteuid() == 0;
        if (root) {
            if (QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty())
                QSKIP("runuser is not installed");
            // id fails for an unknown user, and only then is the account created.
            if (run(QStringLiteral("id"), {kUser}).code != 0)
                QVERIFY(run(QStringLiteral("useradd"), {QStringLiteral("-m"), kUser}).code == 0);
        } else {
            // Already a normal user: the installed bin folder is made read-only as a system one is.
            QVERIFY(QFile::setPermissions(installed(QStringLiteral("bin")),
                                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                              QFile::ExeOther));
        }
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // A temporary folder is open to its owner alone, so the test account must own it to use it
        // as home.
        if (root)
            QCOMPARE(run(QStringLiteral("chown"), {kUser, home.path()}).code, 0);

        const QSize screen(1600, 1200);
        DesktopSession desk(screen);
        QString error;
        QVERIFY2(desk.start(&error), qPrintable(error));
        // Only launches the program; the caller waits for its windows. XDG_CONFIG_HOME is removed
        // because initTestCase set it for this process, and with it the settings would not land
        // under HOME. As root, env sets HOME once more after runuser has switched the user.
        const auto start = [&](QProcess& app) {
            QProcessEnvironment env = desk.environment();
            env.insert(QStringLiteral("HOME"), home.path());
            env.remove(QStringLiteral("XDG_CONFIG_HOME"));
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            app.setProcessEnvironment(env);
            app.setWorkingDirectory(home.path());
            const QString exe = installed(QStringLiteral("bin/482"));
            if (root)
                app.start(QStringLiteral("runuser"),
                          {QStringLiteral("-u"), kUser, QStringLiteral("--"), QStringLiteral("env"),
                           QStringLiteral("HOME=") + home.path(), exe});
            else
                app.start(exe, {});
        };
        // The steps must come in this order: close the console, answer the question, then wait for
        // a clean exit. The settings are written at exit, so the saved file may be read only after
        // this returns true.
        const auto exitWithYes = [&](QProcess& app, const DesktopSession::Window& console) {
            return desk.closeAndAnswer(console.id, kQuestion, QStringLiteral("y")) &&
                   app.waitForFinished(60000) && app.exitCode() == 0;
        };
        const QString settings = QDir(home.path()).filePath(QStringLiteral(".config/nubara/482.in4"));

        // Kept outside the block below because the second start is compared with it after the
        // first process is gone.
        DesktopSession::Window firstConsole;
        {
            QProcess app;
            start(app);
            const auto board = desk.waitForWindow(kBoard);
            const auto console = desk.waitForWindow(kConsole);
            QVERIFY(board && console);
            firstConsole = *console;
            QCOMPARE(console->outer.width(), 9000 / 15); // the starting settings open the ticket preview
            // The first start: the board top-left, the console bottom-right.
            QCOMPARE(board->outer.topLeft(), QPoint(0, 0));
            // QRect counts the last pixel as inside, so on a 1600 x 1200 screen the corner is
            // (1599, 1199).
            QCOMPARE(console->outer.bottomRight(), QPoint(screen.width() - 1, screen.height() - 1));
            // Taken before any key is pressed; it is the picture every later one is compared with.
            const QString before = home.filePath(QStringLiteral("before.png"));
            QVERIFY(desk.screenshot(before));

            // 系統 1 2, 区間 1, リセット on the keypad.
            for (const QPoint& key :
                 {keypad(810, 1815, 450, 390), keypad(330, 1395, 450, 390), keypad(810, 1395, 450, 390),
                  keypad(1290, 1815, 450, 390), keypad(330, 1395, 450, 390), keypad(330, 2250, 1380, 315)})
                QVERIFY(desk.click(console->id, key));
            // The lamp test ends as データ送り at 2730, 495 twips (690 x 750) comes on; then fare cell 1
            // at 735, 1905 twips (780 x 300) shows the first stop's fare.
            const QRect cell = QRect(49, 127, 52, 20).translated(board->outer.topLeft());
            // Twips over 15 again: 2730, 495, 690 and 750 give 182, 33, 46 and 50. This place
            // counts from the console's client area, without its frame.
            const QRect forward = QRect(182, 33, 46, 50).translated(console->client.topLeft());
            const QString after = home.filePath(QStringLiteral("after.png"));
            // Loads both pictures anew at each call, since the later one is overwritten at every
            // poll. A single differing pixel is enough.
            const auto changed = [&](const QRect& area) {
                return QImage(before).copy(area) != QImage(after).copy(area);
            };
            // Each try takes a new picture first, and both areas must differ in that same picture.
            // The long limit leaves room for the lamp test.
            QVERIFY2(QTest::qWaitFor(
                         [&] { return desk.screenshot(after) && changed(forward) && changed(cell); }, 120000),
                     "the first stop's fare after the lamp test");
            QVERIFY2(desk.gone(QStringLiteral("ヌバラ"), 100), "the reset reported an error");

            QVERIFY(exitWithYes(app, *console));
        }
        QVERIFY2(QFile::exists(settings), "saved in the user's configuration folder");
        QVERIFY(!QFile::exists(installed(QStringLiteral("bin/482.in4"))));
        QFile file(settings);
        QVERIFY(file.open(QIODevice::ReadOnly));
        SettingsRecord record;
        QCOMPARE(decodeSettings(file.readAll(), record), 77);
        // Still the installed samples folder, so the starting settings were carried over into the
        // user's own file.
        QCOMPARE(record.fareFolder, installed(QStringLiteral("share/nubara/samples")));
        // QCOMPARE wants the same type on both sides, hence the cast.
        QCOMPARE(record.previewOpen, int16_t(1));
        // The record holds the position in twips, the window system gives pixels; the two agree
        // after division by 15.
        QCOMPARE(QPoint(record.panelLeft / 15, record.panelTop / 15), firstConsole.outer.topLeft());

        QProcess app;
        start(app);
        const auto console = desk.waitForWindow(kConsole);
        QVERIFY(console);
        // Compares the whole frame, so both the place and the size must come back.
        QCOMPARE(console->outer, firstConsole.outer);
        QVERIFY(exitWithYes(app, *console));
    }
};

// No GUI application is needed here: the windows belong to the started program, and QImage works
// without one.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
