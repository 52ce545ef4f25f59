#include "fulldisk.h"
#include "gtfsfixture.h"
#include "routefixture.h"
#include "toolrun.h"

#include "core/routefile.h"
#include "platform/encoding.h"

#include <QTemporaryDir>
#include <QTest>

class TestGtfsTool : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static int run(const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr)
    {
        return runTool(QStringLiteral(HY3TOOL_PATH), args, out, err);
    }
    // The messages checked below are the English ones.
    static int runEnglish(const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr)
    {
        return run(args + QStringList{QStringLiteral("--lang=en")}, out, err);
    }
    static QByteArray read(const QString& path) { return readWholeFile(path); }
    std::vector<StopRecord> readRoute(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const int count = RouteFile::readCount(f).value_or(0);
        return RouteFile::readRecords(f, count).stops;
    }
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

  private Q_SLOTS:
    void listsTheRoutes()
    {
        QByteArray out;
        QByteArray err;
        QCOMPARE(run({QStringLiteral("gtfs-routes"), sampleFeed()}, &out, &err), 0);
        QCOMPARE(QString::fromUtf8(out), QStringLiteral("25000-1\t川56 矢向末吉橋循環\t3\t22\n"
                                                        "21000-0\t川57 末吉橋矢向循環\t3\t21\n"));
        QVERIFY(err.isEmpty());
    }

    void writesTheRouteItsAnnouncementsAndReadings()
    {
        const QString readings = path("readings.csv");
        QVERIFY(writeFolder(m_dir.path(),
                            {{QStringLiteral("readings.csv"), QByteArray("# 書き方,読み\n新田,にった\n")}}));
        QByteArray err;
        QCOMPARE(
            run({QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("21000-0"), path("57.hy3"),
                 QStringLiteral("--readings"), readings, QStringLiteral("--announcements"), path("57tp.csv")},
                nullptr, &err),
            0);
        QVERIFY2(err.isEmpty(), err.constData());
        const std::vector<StopRecord> stops = readRoute(path("57.hy3"));
        QCOMPARE(int(stops.size()), 21);
        QCOMPARE(stops[0].Chimei, QStringLiteral("川崎駅西口"));
        QCOMPARE(stops[20].SeiriNum, int16_t(21));
        QCOMPARE(stops[20].Fare(1), int16_t(280));
        const QByteArray announcements = read(path("57tp.csv"));
        QVERIFY(announcements.startsWith(
            Cp932::encode(QStringLiteral("次は、南幸町二丁目１番のりばです。,1,1\r\n"))));
        QVERIFY(
            announcements.endsWith(Cp932::encode(QStringLiteral("次は、終点、川崎駅西口です。,1,1\r\n"))));
        QCOMPARE(
            read(readings),
            QStringLiteral("# 書き方,読み\r\n新田,にった\r\n川崎駅西口,かわさきえきにしぐち\r\n").toUtf8());
    }

    void warnsAndStillWrites()
    {
        QByteArray err;
        QCOMPARE(runEnglish({QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("25000-1"), path("56.hy3"),
                             QStringLiteral("--share-numbers"), QStringLiteral("--trip"),
                             QStringLiteral("25000-1-平日（月～金）-002")},
                            nullptr, &err),
                 0);
        QVERIFY2(err.startsWith("hy3tool: warning: no fare rule for "), err.constData());
        const std::vector<StopRecord> stops = readRoute(path("56.hy3"));
        QCOMPARE(int(stops.size()), 22);
        QCOMPARE(stops[21].SeiriNum, int16_t(1));
        QCOMPARE(stops[21].Fare(1), int16_t(210));
    }

    void writesTheTripsTimes()
    {
        const QString timetable = path("57dia.csv");
        QCOMPARE(run({QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("21000-0"), path("57.hy3"),
                      QStringLiteral("--timetable"), timetable}),
                 0);
        QFile file(timetable);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 22); // 21 stops and the end
        QCOMPARE(lines[0], QByteArray("1,06:27:00,06:27:00\r"));
        QCOMPARE(lines[20], QByteArray("21,06:54:00,06:54:00\r"));
    }

    void warnsOfMoreThan70TicketNumbers()
    {
        QHash<QString, QByteArray> files = smallFeed();
        QByteArray stops = "stop_id,stop_name,zone_id\n";
        QByteArray times = "trip_id,stop_id,stop_sequence\n";
        for (int k = 1; k <= 80; ++k) {
            stops += "P" + QByteArray::number(k) + ",停留所" + QByteArray::number(k) + ",Z" +
                     QByteArray::number(k) + "\n";
            times += "T1,P" + QByteArray::number(k) + ',' + QByteArray::number(k) + '\n';
        }
        files[QStringLiteral("stops.txt")] = stops;
        files[QStringLiteral("trips.txt")] = "route_id,trip_id\nR,T1\n";
        files[QStringLiteral("stop_times.txt")] = times;
        files[QStringLiteral("fare_rules.txt")] = "fare_id\nF100\n";
        const QString zip = path("eighty.zip");
        QVERIFY(writeZip(zip, files));
        QByteArray err;
        QCOMPARE(
            runEnglish({QStringLiteral("gtfs"), zip, QStringLiteral("R"), path("80.hy3")}, nullptr, &err), 0);
        QVERIFY2(
            err.contains("hy3tool: warning: the route needs 80 ticket numbers; the board shows 70 at once"),
            err.constData());
    }

    // On a full disk no output is left empty or cut: the one on the full disk stays as it was, the
    // tool fails and says so.
    void fullDiskKeepsEveryOutput_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("fare file") << QString();
        QTest::newRow("readings") << QStringLiteral("--readings");
        QTest::newRow("announcements") << QStringLiteral("--announcements");
        QTest::newRow("timetable") << QStringLiteral("--timetable");
    }
    void fullDiskKeepsEveryOutput()
    {
        QFETCH(QString, option);
        QTemporaryDir dir;
        const QByteArray old = "# 書き方,読み\r\n";
        const FullFolder full({{QStringLiteral("old"), old}});
        if (!full.isFull())
            QSKIP("mounting a small file system needs root");
        const QString route =
            option.isEmpty() ? full.path(QStringLiteral("old")) : dir.filePath(QStringLiteral("57.hy3"));
        QStringList args{QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("21000-0"), route};
        if (!option.isEmpty())
            args << option << full.path(QStringLiteral("old"));
        QByteArray err;
        QCOMPARE(runEnglish(args, nullptr, &err), 1);
        QVERIFY2(err.contains("Cannot write") && err.contains("the disk is full"), err.constData());
        QCOMPARE(read(full.path(QStringLiteral("old"))), old);
    }

    // The same on a disk that takes no byte more, where no mount is possible.
    void fileSizeLimitKeepsTheOutputs()
    {
        QTemporaryDir dir;
        const QString route = dir.filePath(QStringLiteral("57.hy3"));
        const QString timetable = dir.filePath(QStringLiteral("57dia.csv"));
        QVERIFY(writeBytes(route, "old route"));
        QVERIFY(writeBytes(timetable, "old times"));
        QByteArray err;
        {
            const FileSizeLimit limit;
            QVERIFY(limit.isSet());
            QCOMPARE(runEnglish({QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("21000-0"), route,
                                 QStringLiteral("--timetable"), timetable},
                                nullptr, &err),
                     1);
        }
        QVERIFY2(err.contains("Cannot write") && err.contains("size limit"), err.constData());
        QCOMPARE(read(route), QByteArray("old route"));
        QCOMPARE(read(timetable), QByteArray("old times"));
    }

    // An output that cannot be written is found before any file is written.
    void badOutputWritesNothing_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("target");
        QTest::newRow("announcements into a folder")
            << QStringLiteral("--announcements") << QStringLiteral("/");
        QTest::newRow("timetable onto a device")
            << QStringLiteral("--timetable") << QStringLiteral("/dev/null");
        QTest::newRow("readings in a missing folder")
            << QStringLiteral("--readings") << QStringLiteral("/nonexistent/readings.csv");
    }
    void badOutputWritesNothing()
    {
        QFETCH(QString, option);
        QFETCH(QString, target);
        QTemporaryDir dir;
        const QString route = dir.filePath(QStringLiteral("58.hy3"));
        QByteArray err;
        QCOMPARE(runEnglish(
                     {QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("21000-0"), route, option, target},
                     nullptr, &err),
                 1);
        QVERIFY2(err.contains("Cannot write"), err.constData());
        QVERIFY(!QFileInfo::exists(route));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("status");
        const QString broken = m_dir.filePath(QStringLiteral("broken.zip"));
        QTest::newRow("not a zip") << QStringList{QStringLiteral("gtfs"), broken, QStringLiteral("R"),
                                                  m_dir.filePath(QStringLiteral("x.hy3"))}
                                   << QStringLiteral("hy3tool: broken.zip: not a zip file") << 1;
        QTest::newRow("routes of a broken feed")
            << QStringList{QStringLiteral("gtfs-routes"), broken}
            << QStringLiteral("hy3tool: broken.zip: not a zip file") << 1;
        QTest::newRow("unknown route")
            << QStringList{QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("99"),
                           m_dir.filePath(QStringLiteral("x.hy3"))}
            << QStringLiteral("hy3tool: route \"99\" is not in the feed") << 1;
        QTest::newRow("unknown trip")
            << QStringList{QStringLiteral("gtfs"),    sampleFeed(),
                           QStringLiteral("21000-0"), m_dir.filePath(QStringLiteral("x.hy3")),
                           QStringLiteral("--trip"),  QStringLiteral("t")}
            << QStringLiteral("hy3tool: trip \"t\" is no trip of route \"21000-0\"") << 1;
        QTest::newRow("readings file that cannot be read")
            << QStringList{QStringLiteral("gtfs"),       sampleFeed(),
                           QStringLiteral("21000-0"),    m_dir.filePath(QStringLiteral("x.hy3")),
                           QStringLiteral("--readings"), m_dir.path()}
            << QStringLiteral("hy3tool: %1 is not a regular file.").arg(m_dir.path()) << 1;
        QTest::newRow("option without its value")
            << QStringList{QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("21000-0"),
                           m_dir.filePath(QStringLiteral("x.hy3")), QStringLiteral("--readings")}
            << QStringLiteral("使い方: hy3tool") << 2;
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("21000-0"),
                           m_dir.filePath(QStringLiteral("x.hy3")), QStringLiteral("--x")}
            << QStringLiteral("使い方: hy3tool") << 2;
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        QFETCH(int, status);
        QVERIFY(
            writeFolder(m_dir.path(), {{QStringLiteral("broken.zip"), QByteArray("PK\x03\x04 not really")}}));
        QByteArray err;
        QCOMPARE(status == 2 ? run(args, nullptr, &err) : runEnglish(args, nullptr, &err), status);
        QVERIFY2(QString::fromUtf8(err).startsWith(error), err.constData());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.hy3"))));
    }
};

QTEST_GUILESS_MAIN(TestGtfsTool)
#include "tst_gtfstool.moc"
