#include "fulldisk.h"
#include "gtfsfixture.h"
#include "operatorfeed.h"
#include "routefixture.h"
#include "toolrun.h"

#include "core/routefile.h"
#include "core/timetable.h"
#include "platform/encoding.h"

#include <QProcess>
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
    void initTestCase()
    {
        // No language stored by the user's own runs.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    }

    // Each route is one line of tab-separated fields. The last field is the number of stops: the
    // tests below read back 22 stops for 25000-1 and 21 for 21000-0.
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
        // The readings file is input and output at once: the tool looks words up in it and adds
        // the names it has no reading for.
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
        // The announcements are in code page 932 with CRLF line ends, so the expected text goes
        // through the same encoding before the bytes are compared. The first line names the stop
        // after the start, not the start itself; the last one names the terminus, which on this
        // loop is 川崎駅西口 again.
        const QByteArray announcements = read(path("57tp.csv"));
        QVERIFY(announcements.startsWith(
            Cp932::encode(QStringLiteral("次は、南幸町二丁目１番のりばです。,1,1\r\n"))));
        QVERIFY(
            announcements.endsWith(Cp932::encode(QStringLiteral("次は、終点、川崎駅西口です。,1,1\r\n"))));
        // The existing comment line and entry stay, the line ends change from LF to CRLF, and the
        // missing name is added at the end.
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
        const TimetableFile::Parsed parsed = TimetableFile::parse(file.readAll());
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QCOMPARE(parsed.version, 2);
        // The route's three weekday trips, eleven minutes apart, each with its GTFS ids.
        QCOMPARE(parsed.trips.size(), 3);
        for (int k = 0; k < 3; ++k) {
            const TimetableTrip& trip = parsed.trips[k];
            QCOMPARE(trip.tripId, QStringLiteral("21000-0-平日（月～金）-00%1").arg(k + 1));
            QCOMPARE(trip.serviceId, QStringLiteral("平日（月～金）"));
            QCOMPARE(trip.weekdays, uint8_t(0x1F));
            QCOMPARE(trip.endDate, QDate(2017, 4, 30));
            QCOMPARE(trip.timetable.stops.size(), 21);
            QCOMPARE(trip.firstDeparture(), 6 * 3600 + (27 + 11 * k) * 60);
            QCOMPARE(trip.timetable.stops[1].stopId, QStringLiteral("1530-01"));
            QCOMPARE(trip.timetable.stops[1].stopSequence, qint64(1));
        }
        QCOMPARE(parsed.trips[0].timetable.stops.last().arrival, 6 * 3600 + 54 * 60);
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

    // The list of routes says when it could not be written.
    void routeListIntoAFullDevice()
    {
        QProcess tool;
        tool.setStandardOutputFile(QStringLiteral("/dev/full"));
        tool.start(QStringLiteral(HY3TOOL_PATH),
                   {QStringLiteral("gtfs-routes"), sampleFeed(), QStringLiteral("--lang=en")});
        QVERIFY(tool.waitForFinished(10000));
        QCOMPARE(tool.exitCode(), 1);
        const QByteArray err = tool.readAllStandardError();
        QVERIFY2(err.contains("Cannot write to standard output: the disk is full."), err.constData());
    }

    void writesEveryRouteOfTheFeed()
    {
        const QString zip = path("operator.zip");
        QVERIFY(writeZip(zip, OperatorFeed::files()));
        const QString folder = path("operator");
        QByteArray err;
        QCOMPARE(runEnglish({QStringLiteral("gtfs"), zip, QStringLiteral("--all"), folder}, nullptr, &err),
                 1);
        const QString report = QString::fromUtf8(err);
        // One report, each route's warnings under it.
        QVERIFY2(report.contains(
                     QStringLiteral("hy3tool: route R20 (20系統) -> 20.hy3:\n"
                                    "hy3tool:   warning: fare_rules.txt: zone \"AR20\" to zone \"BR20\"")),
                 err.constData());
        QVERIFY2(report.contains(QStringLiteral("hy3tool: route R31 (31系統) -> 31.hy3:\n"
                                                "hy3tool:   warning: the route needs 80 ticket numbers")),
                 err.constData());
        QVERIFY2(
            report.contains(QStringLiteral("hy3tool: route R40 (40系統) not written: trip \"R40_T1\" has "
                                           "fewer than two stops\n")),
            err.constData());
        QVERIFY2(report.endsWith(QStringLiteral("hy3tool: 1 of 74 routes were not written.\n")),
                 err.constData());
        QVERIFY(!report.contains(QStringLiteral("route R05")));

        const QList<QByteArray> index = read(folder + QStringLiteral("/routes.csv")).split('\n');
        QCOMPARE(index.size(), 75);
        QCOMPARE(index[0], QByteArray("number,route_id,name,stops\r"));
        QCOMPARE(index[30], QStringLiteral("30,R30,30系統,80\r").toUtf8());
        QCOMPARE(int(readRoute(folder + QStringLiteral("/30.hy3")).size()), 80);
        QCOMPARE(int(readRoute(folder + QStringLiteral("/20.hy3")).size()), 6);
        for (const char* name : {"/74.hy3", "/74tp.csv", "/74dia.csv", "/74name.csv"})
            QVERIFY2(QFileInfo::exists(folder + QString::fromUtf8(name)), name);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/40.hy3")));

        // The real feed, with a folder that is already there.
        const QString sample = path("sample");
        QVERIFY(QDir().mkpath(sample));
        QCOMPARE(run({QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("--all"), sample,
                      QStringLiteral("--share-numbers")},
                     nullptr, &err),
                 0);
        QCOMPARE(QString::fromUtf8(read(sample + QStringLiteral("/routes.csv"))),
                 QStringLiteral("number,route_id,name,stops\r\n56,25000-1,川56 矢向末吉橋循環,22\r\n"
                                "57,21000-0,川57 末吉橋矢向循環,21\r\n"));
        QCOMPARE(readRoute(sample + QStringLiteral("/56.hy3"))[21].SeiriNum, int16_t(1)); // shared numbers
        QVERIFY(read(sample + QStringLiteral("/readings.csv")).contains("かわさきえきにしぐち"));
        QCOMPARE(QString::fromUtf8(read(sample + QStringLiteral("/57name.csv"))),
                 QStringLiteral("route_name,headsign\r\n川57 末吉橋矢向循環,末吉橋矢向循環\r\n"));
    }

    void faresFromHereToThere_data()
    {
        QTest::addColumn<QStringList>("args"); // after hy3tool fare FILE
        QTest::addColumn<QString>("out");
        QTest::newRow("by names, the same name twice")
            << QStringList{QStringLiteral("川崎駅西口"), QStringLiteral("川崎駅西口")}
            << QStringLiteral("乗車: 1 川崎駅西口（整理券 1）\n降車: 21 川崎駅西口\n運賃: 280\n"
                              "小児運賃: 140（10 円単位に切り上げ）\n"
                              "運賃規則: fare_rules.txt 22 行目 fare_id FA_280（280 円） route_id 21000-0 "
                              "origin_id 1510-59 destination_id 1510-01\n");
        QTest::newRow("by numbers, child fare by 5 yen")
            << QStringList{QStringLiteral("2"), QStringLiteral("17"), QStringLiteral("--child-unit"),
                           QStringLiteral("5")}
            << QStringLiteral(
                   "乗車: 2 南幸町二丁目１番のりば（整理券 2）\n降車: 17 矢向駅前２番のりば\n運賃: 250\n"
                   "小児運賃: 125（5 円単位に切り上げ）\n"
                   "運賃規則: fare_rules.txt 37 行目 fare_id FA_250（250 円） route_id 21000-0 "
                   "origin_id 1530-01 destination_id 2080-02\n");
    }
    void faresFromHereToThere()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        const QString folder = path("fares");
        QCOMPARE(run({QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("--all"), folder}), 0);
        QByteArray printed;
        QByteArray err;
        QCOMPARE(run(QStringList{QStringLiteral("fare"), folder + QStringLiteral("/57.hy3")} + args, &printed,
                     &err),
                 0);
        QVERIFY2(err.isEmpty(), err.constData());
        QCOMPARE(QString::fromUtf8(printed), out);
    }

    void aFareEditedAfterTheImportSaysSo()
    {
        const QString folder = path("edited");
        QCOMPARE(run({QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("--all"), folder}), 0);
        std::vector<StopRecord> stops = readRoute(folder + QStringLiteral("/57.hy3"));
        stops[20].Fare(1) = 300;
        QVERIFY(writeFolder(folder, {{QStringLiteral("57.hy3"), RouteFile::write(stops)}}));
        QByteArray printed;
        QCOMPARE(run({QStringLiteral("fare"), folder + QStringLiteral("/57.hy3"), QStringLiteral("1"),
                      QStringLiteral("21")},
                     &printed),
                 0);
        QVERIFY2(printed.contains("運賃: 300\n小児運賃: 150"), printed.constData());
        QVERIFY2(printed.contains("（取り込んだ後に 300 円に変えられています）"), printed.constData());

        // A route of the editor, without rules beside it: the fares only.
        QVERIFY(QFile::remove(folder + QStringLiteral("/57rules.csv")));
        QCOMPARE(run({QStringLiteral("fare"), folder + QStringLiteral("/57.hy3"), QStringLiteral("1"),
                      QStringLiteral("21")},
                     &printed),
                 0);
        QVERIFY2(printed.endsWith("小児運賃: 150（10 円単位に切り上げ）\n"), printed.constData());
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
        QTest::newRow("all routes into a file")
            << QStringList{QStringLiteral("gtfs"), sampleFeed(), QStringLiteral("--all"), broken}
            << QStringLiteral("hy3tool: %1 is not a folder.").arg(broken) << 1;
        QTest::newRow("all routes with an unknown option")
            << QStringList{QStringLiteral("gtfs"),   sampleFeed(),
                           QStringLiteral("--all"),  m_dir.path(),
                           QStringLiteral("--trip"), QStringLiteral("t")}
            << QStringLiteral("使い方: hy3tool") << 2;
        QTest::newRow("fare of a stop not on the route")
            << QStringList{QStringLiteral("fare"), m_dir.filePath(QStringLiteral("fare.hy3")),
                           QStringLiteral("港"), QStringLiteral("2")}
            << QStringLiteral("hy3tool: no stop \"港\"") << 1;
        QTest::newRow("fare backwards")
            << QStringList{QStringLiteral("fare"), m_dir.filePath(QStringLiteral("fare.hy3")),
                           QStringLiteral("3"), QStringLiteral("市役所")}
            << QStringLiteral("hy3tool: no stop \"市役所\" after stop 3") << 1;
        QTest::newRow("fare of a file that is no fare file")
            << QStringList{QStringLiteral("fare"), broken, QStringLiteral("1"), QStringLiteral("2")}
            << QStringLiteral("hy3tool: %1: the stop count").arg(broken) << 1;
        QTest::newRow("fare with a child unit of 3")
            << QStringList{QStringLiteral("fare"),
                           m_dir.filePath(QStringLiteral("fare.hy3")),
                           QStringLiteral("1"),
                           QStringLiteral("2"),
                           QStringLiteral("--child-unit"),
                           QStringLiteral("3")}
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
        std::vector<StopRecord> three(3);
        for (std::size_t k = 0; k < three.size(); ++k) {
            three[k].Chimei = k == 1 ? QStringLiteral("市役所") : QStringLiteral("駅前");
            three[k].SeiriNum = int16_t(k + 1);
        }
        QVERIFY(writeFolder(m_dir.path(), {{QStringLiteral("fare.hy3"), RouteFile::write(three)}}));
        QByteArray err;
        QCOMPARE(status == 2 ? run(args, nullptr, &err) : runEnglish(args, nullptr, &err), status);
        QVERIFY2(QString::fromUtf8(err).startsWith(error), err.constData());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.hy3"))));
    }
};

QTEST_GUILESS_MAIN(TestGtfsTool)
#include "tst_gtfstool.moc"
