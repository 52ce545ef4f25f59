#include "routefixture.h"
#include "toolrun.h"

#include <QTest>

#include <cerrno>

#include <sys/stat.h>
#include <sys/sysmacros.h>

class TestHy3Tool : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static int run(const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr)
    {
        return runTool(QStringLiteral(HY3TOOL_PATH), args, out, err);
    }
    static QByteArray read(const QString& path) { return readWholeFile(path); }

  private Q_SLOTS:
    void dumpThenBuildGivesTheSameBytes()
    {
        auto stops = makeStops(15, distanceFare);
        stops[3].Chimei = QStringLiteral("本町三丁目, \"北\"");
        const QString original = m_dir.filePath(QStringLiteral("12.hy3"));
        QVERIFY(writeBytes(original, RouteFile::write(stops)));

        QByteArray csv;
        QCOMPARE(run({QStringLiteral("dump"), original}, &csv), 0);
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
        QVERIFY(writeBytes(csvPath, "駅前,1,100\r\n市役所前,2,40000\r\n"));
        const QString out = m_dir.filePath(QStringLiteral("bad.hy3"));
        QByteArray err;
        QCOMPARE(run({QStringLiteral("build"), csvPath, out}, nullptr, &err), 1);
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
                                       << "." << QByteArray("not a regular file");
        QTest::newRow("input /dev/null") << "/dev/null"
                                         << "out.hy3" << QByteArray("not a regular file");
        QTest::newRow("input FIFO") << "fifo"
                                    << "out.hy3" << QByteArray("not a regular file");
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
        const auto inDir = [&](const QString& name) {
            return name.startsWith(u'/') ? name : dir.filePath(name);
        };
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("good.csv")), "駅前,1,100\r\n"));
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);
        QFile huge(dir.filePath(QStringLiteral("huge.csv")));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(64 * 1024 * 1024 + 1));
        huge.close();
        if (out == QLatin1String("full") &&
            ::mknod(QFile::encodeName(inDir(out)).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QSKIP("device nodes need root");
        struct stat before;
        QVERIFY(::stat(QFile::encodeName(inDir(out)).constData(), &before) == 0 || errno == ENOENT);

        QByteArray err;
        QCOMPARE(run({QStringLiteral("build"), inDir(in), inDir(out)}, nullptr, &err), 1);
        QVERIFY2(err.contains(message), err.constData());
        struct stat after;
        if (QFileInfo::exists(inDir(out)) && out != QLatin1String("out.hy3")) {
            QVERIFY(::stat(QFile::encodeName(inDir(out)).constData(), &after) == 0);
            QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
            QCOMPARE(after.st_rdev, before.st_rdev);
        } else {
            QVERIFY(!QFileInfo::exists(inDir(out)));
        }
    }

    void truncatedFileIsNotDumped()
    {
        const QString path = m_dir.filePath(QStringLiteral("cut.hy3"));
        QVERIFY(writeBytes(path, RouteFile::write(makeStops(3, distanceFare)).chopped(1)));
        QByteArray out, err;
        QCOMPARE(run({QStringLiteral("dump"), path}, &out, &err), 1);
        QVERIFY(out.isEmpty());
        QVERIFY(err.contains("record 3"));
    }
};

QTEST_GUILESS_MAIN(TestHy3Tool)
#include "tst_hy3tool.moc"
