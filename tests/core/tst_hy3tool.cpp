/*
 * Runs the hy3tool program as a separate process and checks its exit code, its two output streams
 * and the files it leaves behind. Exit code 0 means success, 1 a command that failed and 2 a wrong
 * command line. Besides a dump and build round trip, most cases are failures: bad input, outputs
 * that are not regular files, and disks without room, after which older files must be unchanged.
 * Messages are compared in English through --lang=en, while the language cases also check the
 * Japanese default.
 */
#include "fulldisk.h"
#include "routefixture.h"
#include "toolrun.h"

#include "core/routecsv.h"

#include <QProcess>

#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// The folder in m_dir lives as long as the test object and is shared by several tests, so each of
// them uses file names of its own. Tests that run once per table row make a fresh folder instead,
// because their fixed names would clash from row to row.
class TestHy3Tool : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static int run(const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr)
    {
        return runTool(QStringLiteral(HY3TOOL_PATH), args, out, err);
    }
    // The messages checked are the English ones.
    static int runEnglish(const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr)
    {
        // The option goes after the caller's arguments, which works because the tool accepts
        // --lang in any position.
        return run(args + QStringList{QStringLiteral("--lang=en")}, out, err);
    }
    static QByteArray read(const QString& path) { return readWholeFile(path); }

  private Q_SLOTS:
    // Child processes inherit the environment, and Qt Test calls this slot before the tests, so
    // each tool started later sees the empty config folder. Otherwise a stored language could
    // change the cases that expect Japanese by default.
    void initTestCase()
    {
        // No language stored by the user's own runs.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    }

    void dumpThenBuildGivesTheSameBytes()
    {
        auto stops = makeStops(15, distanceFare);
        // The comma and the quotation marks force the CSV writer to quote and escape this name,
        // and the reader to undo that.
        stops[3].Chimei = QStringLiteral("本町三丁目, \"北\"");
        const QString original = m_dir.filePath(QStringLiteral("12.hy3"));
        QVERIFY(writeBytes(original, RouteFile::write(stops)));

        QByteArray csv;
        QCOMPARE(run({QStringLiteral("dump"), original}, &csv), 0);
        // One line for each of the 15 stops and no heading line: the text begins directly with the
        // first stop's name, ticket number and fares, where -1 is a blank fare.
        QCOMPARE(csv.count('\n'), 15);
        QVERIFY(csv.startsWith("停留所1,1,160,-1,"));
        const QString csvPath = m_dir.filePath(QStringLiteral("12.csv"));
        QVERIFY(writeBytes(csvPath, csv));
        const QString rebuilt = m_dir.filePath(QStringLiteral("rebuilt.hy3"));
        QCOMPARE(run({QStringLiteral("build"), csvPath, rebuilt}), 0);
        QCOMPARE(read(rebuilt), read(original));
    }

    void badRowWritesNothing()
    {
        const QString csvPath = m_dir.filePath(QStringLiteral("bad.csv"));
        // The first row is good and the second has a fare of 40000, above the 32767 that a 16-bit
        // fare can hold. The good row must not lead to a partly filled output file.
        QVERIFY(writeBytes(csvPath, "駅前,1,100\r\n市役所前,2,40000\r\n"));
        const QString out = m_dir.filePath(QStringLiteral("bad.hy3"));
        QByteArray err;
        QCOMPARE(runEnglish({QStringLiteral("build"), csvPath, out}, nullptr, &err), 1);
        QVERIFY2(err.contains("line 2:"), err.constData());
        QVERIFY(!QFile::exists(out));
    }

    void buildRefusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QByteArray>("message");
        // A node of /dev/full's kind made here: a failing tool must not replace the real one.
        QTest::newRow("output device node") << "good.csv"
                                            << "full" << QByteArray("not a regular file");
        QTest::newRow("output FIFO") << "good.csv"
                                     << "fifo" << QByteArray("not a regular file");
        QTest::newRow("output folder") << "good.csv"
                                       << "." << QByteArray("it is a folder");
        QTest::newRow("input /dev/null") << "/dev/null"
                                         << "out.hy3" << QByteArray("not a regular file");
        QTest::newRow("input FIFO") << "fifo"
                                    << "out.hy3" << QByteArray("not a regular file");
        // 67108864 is 64 * 1024 * 1024. The file made for this row is one byte longer, the
        // smallest size that must be refused.
        QTest::newRow("input past the size a full table can take")
            << "huge.csv"
            << "out.hy3" << QByteArray("larger than 67108864 bytes");
    }
    void buildRefusesWhatIsNoRegularFile()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        // Absolute names such as /dev/null are used as they are; the others are placed in this
        // row's folder, and "." becomes the folder itself.
        const auto inDir = [&](const QString& name) {
            return name.startsWith(u'/') ? name : dir.filePath(name);
        };
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("good.csv")), "駅前,1,100\r\n"));
        // Opening a FIFO normally waits for the other end, which nobody opens here. The tool
        // therefore has to look at the file type first, or it would hang.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);
        QFile huge(dir.filePath(QStringLiteral("huge.csv")));
        // Resizing sets the length without writing 64 MiB of data.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(64 * 1024 * 1024 + 1));
        huge.close();
        // The node is made only for the "full" row, since the first condition fails for the
        // others. Creating a device node takes privileges, so an ordinary user skips this row.
        if (out == QLatin1String("full") &&
            ::mknod(QFile::encodeName(inDir(out)).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QSKIP("device nodes need root");
        struct stat before;
        // A missing output is fine at this point: out.hy3 does not exist yet, and its row later
        // checks that it still does not. "before" is filled only when the output exists.
        QVERIFY(::stat(QFile::encodeName(inDir(out)).constData(), &before) == 0 || errno == ENOENT);

        QByteArray err;
        QCOMPARE(runEnglish({QStringLiteral("build"), inDir(in), inDir(out)}, nullptr, &err), 1);
        QVERIFY2(err.contains(message), err.constData());
        struct stat after;
        if (QFileInfo::exists(inDir(out)) && out != QLatin1String("out.hy3")) {
            QVERIFY(::stat(QFile::encodeName(inDir(out)).constData(), &after) == 0);
            // Renaming a finished file over the output would turn a FIFO or device into a regular
            // file, which shows in the type bits. The device number also tells one device node
            // from another.
            QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
            QCOMPARE(after.st_rdev, before.st_rdev);
        } else {
            QVERIFY(!QFileInfo::exists(inDir(out)));
        }
    }

    void truncatedFileIsNotDumped()
    {
        const QString path = m_dir.filePath(QStringLiteral("cut.hy3"));
        // Three records less one byte: the first two are whole, the third is cut short. The error
        // must name record 3, and nothing of the two good records may be printed.
        QVERIFY(writeBytes(path, RouteFile::write(makeStops(3, distanceFare)).chopped(1)));
        QByteArray out, err;
        QCOMPARE(runEnglish({QStringLiteral("dump"), path}, &out, &err), 1);
        QVERIFY(out.isEmpty());
        QVERIFY(err.contains("record 3"));
    }

    // A full disk: the old fare file stays whole, and the tool says why it failed.
    void buildOnAFullDiskKeepsTheOldFile()
    {
        const QString csvPath = m_dir.filePath(QStringLiteral("full.csv"));
        // This file and the old fare file are written before the limit below is set, as the limit
        // is meant to stop the tool and not the test's own preparation.
        QVERIFY(writeBytes(csvPath, RouteCsv::dump(makeStops(40, distanceFare))));
        const QString out = m_dir.filePath(QStringLiteral("kept.hy3"));
        const QByteArray old = RouteFile::write(makeStops(3, distanceFare));
        QVERIFY(writeBytes(out, old));
        QByteArray err;
        {
            // The limit object lives only in this block, which holds just the check that it is set
            // and the run of the tool.
            const FileSizeLimit full;
            QVERIFY(full.isSet());
            QCOMPARE(runEnglish({QStringLiteral("build"), csvPath, out}, nullptr, &err), 1);
        }
        QVERIFY2(err.contains("Cannot write") && err.contains("kept.hy3") && err.contains("size limit"),
                 err.constData());
        QCOMPARE(read(out), old);
        // A temporary file left beside the output would have a name starting with a dot, so
        // QDir::Hidden is needed to list it. The empty list shows that the failed build cleaned up
        // after itself.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral(".kept.hy3*")}, QDir::Hidden | QDir::Files),
                 QStringList());
    }

    // The same on a file system that is really full, where one can be mounted.
    void buildAndDumpOnAFullFileSystem()
    {
        const QByteArray old = RouteFile::write(makeStops(3, distanceFare));
        // Both files are there before the file system is full: out.hy3 must survive the failed
        // build, and out.csv is the target for the redirected dump.
        const FullFolder full({{QStringLiteral("out.hy3"), old}, {QStringLiteral("out.csv"), "old csv"}});
        if (!full.isFull())
            QSKIP("mounting a small file system needs root");
        // The inputs go in m_dir, because the full folder has no room for them.
        const QString csvPath = m_dir.filePath(QStringLiteral("tmpfs.csv"));
        QVERIFY(writeBytes(csvPath, RouteCsv::dump(makeStops(40, distanceFare))));
        QByteArray err;
        QCOMPARE(runEnglish({QStringLiteral("build"), csvPath, full.path(QStringLiteral("out.hy3"))}, nullptr,
                            &err),
                 1);
        QVERIFY2(err.contains("Cannot write") && err.contains("the disk is full"), err.constData());
        QCOMPARE(read(full.path(QStringLiteral("out.hy3"))), old);

        const QString route = m_dir.filePath(QStringLiteral("tmpfs.hy3"));
        QVERIFY(writeBytes(route, RouteFile::write(makeStops(200, distanceFare))));
        // QProcess is used directly because run() collects the output in memory, while here it has
        // to go to a file on the full disk.
        QProcess tool;
        // Append keeps the old content. The default mode would truncate the file first and could
        // free the very space that must be lacking.
        tool.setStandardOutputFile(full.path(QStringLiteral("out.csv")), QIODevice::Append);
        tool.start(QStringLiteral(HY3TOOL_PATH),
                   {QStringLiteral("dump"), route, QStringLiteral("--lang=en")});
        QVERIFY(tool.waitForFinished(10000));
        QCOMPARE(tool.exitCode(), 1);
        err = tool.readAllStandardError();
        QVERIFY2(err.contains("Cannot write to standard output: the disk is full."), err.constData());
    }

    // dump reads only whole fare files and says when its output could not be written.
    void dumpRefusals_data()
    {
        // An empty output column means that standard output is captured and must stay empty;
        // otherwise it names the file that standard output is sent to.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("empty file") << "empty.hy3" << QString() << QByteArray("is not a fare file");
        QTest::newRow("one byte") << "one.hy3" << QString() << QByteArray("is not a fare file");
        QTest::newRow("FIFO") << "fifo" << QString() << QByteArray("is not a regular file");
        QTest::newRow("device") << "/dev/zero" << QString() << QByteArray("is not a regular file");
        QTest::newRow("folder") << "." << QString() << QByteArray("is not a regular file");
        QTest::newRow("missing") << "none.hy3" << QString() << QByteArray("does not exist");
        // Writes to /dev/full fail on Linux as if the disk had no space left, so this row needs no
        // root rights.
        QTest::newRow("into /dev/full")
            << "good.hy3"
            << "/dev/full" << QByteArray("Cannot write to standard output: the disk is full.");
        QTest::newRow("onto a full disk")
            << "good.hy3"
            << "out.csv" << QByteArray("Cannot write to standard output: the file size limit is exceeded.");
    }
    void dumpRefusals()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        const auto inDir = [&](const QString& name) {
            return name.startsWith(u'/') ? name : dir.filePath(name);
        };
        QVERIFY(writeBytes(inDir(QStringLiteral("empty.hy3")), {}));
        QVERIFY(writeBytes(inDir(QStringLiteral("one.hy3")), "\x03"));
        QVERIFY(writeBytes(inDir(QStringLiteral("good.hy3")), RouteFile::write(makeStops(60, distanceFare))));
        QVERIFY(::mkfifo(QFile::encodeName(inDir(QStringLiteral("fifo"))).constData(), 0600) == 0);

        QProcess tool;
        if (!output.isEmpty())
            tool.setStandardOutputFile(inDir(output));
        // Only the out.csv row sets the limit, and only after the input files above are written.
        // The optional lets it start here and end right after the tool has finished.
        std::optional<FileSizeLimit> full;
        if (output == QLatin1String("out.csv"))
            full.emplace();
        tool.start(QStringLiteral(HY3TOOL_PATH),
                   {QStringLiteral("dump"), inDir(input), QStringLiteral("--lang=en")});
        QVERIFY(tool.waitForFinished(10000));
        full.reset();
        const QByteArray err = tool.readAllStandardError();
        // The exit code means something only after a normal exit, so a tool killed by a signal
        // must fail here first.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY2(err.contains(message), err.constData());
        if (output.isEmpty())
            QCOMPARE(tool.readAllStandardOutput(), QByteArray());
    }

    // One language in every message: Japanese by default, English asked for, no system's wording.
    void messagesInOneLanguage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("missing input") << QStringList{QStringLiteral("dump"), QStringLiteral("none.hy3")};
        QTest::newRow("folder as output")
            << QStringList{QStringLiteral("build"), QStringLiteral("good.csv"), QStringLiteral("/")};
        // /proc does not let even root create files, so this row fails for every user.
        QTest::newRow("unwritable folder") << QStringList{QStringLiteral("build"), QStringLiteral("good.csv"),
                                                          QStringLiteral("/proc/x.hy3")};
    }
    void messagesInOneLanguage()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("good.csv")), "駅前,1,100\r\n"));
        // Relative arguments with a dot are file names and are moved into the folder: "none.hy3"
        // changes, while "dump", "/" and "/proc/x.hy3" stay.
        for (QString& arg : args)
            if (arg.contains(u'.') && !arg.startsWith(u'/'))
                arg = dir.filePath(arg);
        // The ranges cover Japanese punctuation, hiragana, katakana and the common kanji.
        static const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));
        // Three or more lowercase letters in a row as a word count as English, so short or
        // capitalised remnants do not.
        static const QRegularExpression english(QStringLiteral("\\b[a-z]{3,}\\b"));
        QByteArray ja, en;
        QCOMPARE(run(args, nullptr, &ja), 1);
        QCOMPARE(runEnglish(args, nullptr, &en), 1);
        // Paths and the tool's name contain Latin letters in either language, so they are taken
        // out before the search. Otherwise "good.csv" in a Japanese message would count as
        // English.
        const auto withoutPaths = [&](const QByteArray& err) {
            QString text = QString::fromUtf8(err);
            for (const QString& arg : args)
                text.remove(QDir::toNativeSeparators(arg));
            return text.remove(QStringLiteral("hy3tool"));
        };
        QVERIFY2(withoutPaths(ja).contains(japanese) && !withoutPaths(ja).contains(english), ja.constData());
        QVERIFY2(!withoutPaths(en).contains(japanese), en.constData());
    }

    // The help in the chosen language: on standard output when asked for, on standard error after
    // a wrong command line; --lang may stand anywhere.
    void helpInTheChosenLanguage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("english");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << false;
        QTest::newRow("help in English")
            << QStringList{QStringLiteral("--help"), QStringLiteral("--lang"), QStringLiteral("en")} << 0
            << true;
        QTest::newRow("--lang= first")
            << QStringList{QStringLiteral("--lang=en"), QStringLiteral("-h")} << 0 << true;
        QTest::newRow("Japanese asked for")
            << QStringList{QStringLiteral("--lang"), QStringLiteral("ja"), QStringLiteral("--help")} << 0
            << false;
        // With no arguments at all the help is still shown, but with status 2 and in Japanese, as
        // no language was chosen.
        QTest::newRow("nothing") << QStringList{} << 2 << false;
        QTest::newRow("unknown command in English")
            << QStringList{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("convert")} << 2
            << true;
        QTest::newRow("--lang without its value") << QStringList{QStringLiteral("--lang")} << 2 << false;
        // The option stands between the two file names and is not counted as one of them; dump
        // still gets one file too many, hence status 2.
        QTest::newRow("too many arguments in English")
            << QStringList{QStringLiteral("dump"), QStringLiteral("a.hy3"), QStringLiteral("--lang=en"),
                           QStringLiteral("b.hy3")}
            << 2 << true;
    }
    void helpInTheChosenLanguage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(bool, english);
        QByteArray out, err;
        // run() is called and not runEnglish(), because the rows bring their own --lang and some
        // must have none.
        QCOMPARE(run(args, &out, &err), status);
        const QString help = QString::fromUtf8(status == 0 ? out : err);
        // The help goes to one stream only: standard output for status 0, standard error for
        // status 2. The other must be empty.
        QVERIFY((status == 0 ? err : out).isEmpty());
        QVERIFY2(help.startsWith(english ? QStringLiteral("usage: hy3tool dump FILE.hy3\n")
                                         : QStringLiteral("使い方: hy3tool dump FILE.hy3\n")),
                 qPrintable(help));
        // Every command is named; the English has no Japanese left in it.
        for (const char* command : {"build IN.csv OUT.hy3", "gtfs-routes FEED", "gtfs FEED ROUTE_ID OUT.hy3"})
            QVERIFY2(help.contains(QLatin1String(command)), command);
        static const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));
        QCOMPARE(help.contains(japanese), !english);
    }

    void languageOptionAnywhere()
    {
        const QString route = m_dir.filePath(QStringLiteral("lang.hy3"));
        QVERIFY(writeBytes(route, RouteFile::write(makeStops(2, distanceFare))));
        QByteArray csv;
        QCOMPARE(run({QStringLiteral("dump"), QStringLiteral("--lang"), QStringLiteral("en"), route}, &csv),
                 0);
        // The option changes the messages, not the data: the stop names come out in Japanese
        // although English was asked for.
        QVERIFY2(csv.startsWith("停留所1,1,"), csv.constData());
    }
};

// This main creates a QCoreApplication without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestHy3Tool)
#include "tst_hy3tool.moc"
