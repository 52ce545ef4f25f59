/*
 * Checks the import of a whole feed into one folder: which number each route gets, which files are
 * written and in what order, and what remains after a cancel or a failed write. The yardstick is
 * the import of a single route, whose files must equal those of the batch byte for byte. Feeds
 * come from smallFeed(), the generated OperatorFeed or the sample feed, mostly through openFiles,
 * and writes go through RecordingFiles or, for batches, the real DiskFiles. The smaller tests
 * cover the parts the import relies on: proposed numbers, the route name file and the fare source
 * file. Several tests compare message texts, so English must be installed before any of them runs.
 */
#include "gtfsfixture.h"
#include "operatorfeed.h"

#include "core/routename.h"
#include "gtfs/allroutes.h"
#include "gtfs/faresourcefile.h"
#include "gtfs/gtfsimport.h"
#include "gtfs/routenumber.h"
#include "gtfs/routesave.h"
#include "platform/uilanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

using Files = QHash<QString, QByteArray>;

namespace {

// Ends the whole test program if the feed is refused, so callers get a usable feed without
// checking. A keptStopTimesBytes of 0 makes the feed read its stop times again instead of keeping
// them.
Gtfs::Feed openFiles(const Files& files, qint64 keptStopTimesBytes = Gtfs::Feed::DefaultKeptStopTimesBytes)
{
    QString error;
    auto feed = Gtfs::Feed::fromFiles(files, &error, keptStopTimesBytes);
    if (!feed)
        qFatal("feed refused: %s", qPrintable(error));
    return std::move(*feed);
}

// Gives an empty array for a file that can't be opened, the same as for an empty one. Tests that
// care whether a file exists ask QFileInfo::exists.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Plain file access that records the files written; writing fails from failAt on (0: never). Nothing
// is checked before the writes, and nothing is staged.
struct RecordingFiles : Gtfs::FileAccess
{
    // Bare file names without their folder, in the order the writes succeeded. A refused write is
    // not added.
    QStringList written;
    int failAt = 0;

    // Ignores the error argument, so a file that is not there reads as empty and never as a
    // failure.
    QByteArray read(const QString& path, QString*) override { return readAll(path); }
    QString write(const QString& path, const QByteArray& bytes) override
    {
        // written.size() + 1 is the number of the write now tried, counted from 1. With failAt = 7
        // six files are written and the seventh is refused; as a refusal adds nothing to the list,
        // every later write is refused too.
        if (failAt > 0 && written.size() + 1 >= failAt)
            return QStringLiteral("%1: disk full").arg(QFileInfo(path).fileName());
        // QSaveFile writes beside the target and renames on commit, so a write that goes wrong
        // leaves an earlier file of that name as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return QStringLiteral("%1: cannot be written").arg(path);
        written << QFileInfo(path).fileName();
        // An empty string means success in this interface; any text is the error.
        return QString();
    }
    // No objection to any path, so a test meets a problem only when the write itself is tried.
    QString check(const QString&) override { return {}; }
    // Nothing to do, since each write has already put its file in place.
    QString commit() override { return {}; }
};

// Passes the same folder for both paths, so a test finds every output of the import in one place.
Gtfs::AllRoutesOptions into(const QString& folder)
{
    return {folder, folder, false, true};
}

// Returns a pointer into the report, good as long as the report lives and its list is unchanged,
// or nullptr for an id not in it. The tests dereference it at once, so they must ask for ids the
// feed has.
const Gtfs::RouteReport* reportOf(const Gtfs::AllRoutesReport& report, const QString& routeId)
{
    for (const Gtfs::RouteReport& route : report.routes)
        if (route.routeId == routeId)
            return &route;
    return nullptr;
}

} // namespace

// Qt Test runs these slots in the order they are declared. A slot ending in _data fills the table
// for the slot of the same name, which then runs once per row.
class TestAllRoutes : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // The messages as the cases spell them: in English, from the catalog.
    void initTestCase()
    {
        // Must succeed before anything else: when initTestCase fails, Qt Test runs none of the
        // test functions, which spares a run full of text mismatches.
        QVERIFY2(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")),
                 "the English catalog");
    }

    void routeNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("taken");
        QTest::addColumn<int>("number");
        QTest::newRow("the name's number") << QStringLiteral("川56 矢向") << QList<int>{} << 56;
        // The digit is the full-width U+FF12, so digits must be recognised by their value and not
        // by the range '0' to '9'.
        QTest::newRow("full-width digits") << QStringLiteral("線２") << QList<int>{} << 2;
        // The run ends at the hyphen, which gives 12, not 123 and not 3.
        QTest::newRow("the first run of digits") << QStringLiteral("12-3系統") << QList<int>{} << 12;
        // The search goes upward from the name's own number: 5 and 6 are taken, so 7.
        QTest::newRow("taken: the next free") << QStringLiteral("5系統") << QList<int>{5, 6} << 7;
        QTest::newRow("no digits: the lowest free") << QStringLiteral("循環線") << QList<int>{1, 2} << 3;
        // A number out of range counts as no number at all, so the result is the lowest free one,
        // 1, and not a shortened form of the digits. Zero, in the next row, is treated alike.
        QTest::newRow("too large for a route number") << QStringLiteral("100000") << QList<int>{} << 1;
        QTest::newRow("zero") << QStringLiteral("0番") << QList<int>{} << 1;
    }
    void routeNumbers()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, taken);
        QFETCH(int, number);
        // The numbers in use are passed as a question about one number, so the caller can answer
        // from a list, as here, or from elsewhere.
        QCOMPARE(Gtfs::proposedRouteNumber(name, [&](int n) { return taken.contains(n); }), number);
    }

    // Unlike routeNumbers, the names are handled together: a number that some name asks for is not
    // handed to another route that had to move, even if that other route comes first.
    void numbersOfRoutesSavedAtOnce_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("taken");
        QTest::addColumn<QList<int>>("numbers");
        const QStringList three{QStringLiteral("1系統"), QStringLiteral("2系統"), QStringLiteral("3系統")};
        QTest::newRow("each its own") << three << QList<int>{} << QList<int>{1, 2, 3};
        // Only the route whose number is taken moves; the others keep theirs.
        QTest::newRow("one number taken") << three << QList<int>{1} << QList<int>{4, 2, 3};
        // The first 5 keeps 5. The second looks upward, but 6 belongs to the third name, so it
        // gets 7. Going through the names one by one would give it 6 and push the third to 7.
        QTest::newRow("one number twice")
            << QStringList{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("6")} << QList<int>{}
            << QList<int>{5, 7, 6};
        // The name without digits is first in the list but is served last: 1 and 2 go to the names
        // that ask for them, which leaves 3.
        QTest::newRow("no digits after the numbered")
            << QStringList{QStringLiteral("循環"), QStringLiteral("1"), QStringLiteral("2")} << QList<int>{}
            << QList<int>{3, 1, 2};
    }
    void numbersOfRoutesSavedAtOnce()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, taken);
        QFETCH(QList<int>, numbers);
        QCOMPARE(Gtfs::proposedRouteNumbers(names, [&](int n) { return taken.contains(n); }), numbers);
    }

    void routeNameFileRoundTrips_data()
    {
        QTest::addColumn<RouteName>("route");
        QTest::newRow("plain") << RouteName{QStringLiteral("川56 矢向末吉橋循環"), QStringLiteral("矢向")};
        // Both characters have a meaning in CSV, so the writer must quote these fields and double
        // the inner quotes for the parser to get them back.
        QTest::newRow("commas and quotes") << RouteName{QStringLiteral("A,\"B\""), QStringLiteral("C, D")};
        // Two empty names are a valid content and must come back as such, not as a refusal.
        QTest::newRow("empty") << RouteName{};
    }
    void routeNameFileRoundTrips()
    {
        QFETCH(RouteName, route);
        QString error;
        // Compared as an optional, so a refused parse, which gives no value, can't pass for the
        // route with two empty names.
        QCOMPARE(RouteNameFile::parse(RouteNameFile::write(route), &error), std::optional<RouteName>(route));
        QVERIFY(error.isEmpty());
    }

    void routeNameFileRefusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A row of data stands where the header should be, so it has to be refused and not skipped
        // as if it were the header.
        QTest::newRow("no header") << QByteArray("川56,矢向\r\n");
        QTest::newRow("empty") << QByteArray();
        // The header is right, so the parser gets as far as the quote that is never closed.
        QTest::newRow("open quote") << QByteArray("route_name,headsign\r\n\"川56,矢向\r\n");
    }
    void routeNameFileRefusals()
    {
        QFETCH(QByteArray, bytes);
        QString error;
        QVERIFY(!RouteNameFile::parse(bytes, &error));
        // A refusal has to say why, so an absent value with no message fails as well.
        QVERIFY(!error.isEmpty());
    }

    // Checks where a route's name and headsign come from when the usual columns are empty, and
    // that those columns win when they are filled.
    void namesAndHeadsignsOfTheFeed()
    {
        Files files = smallFeed();
        // Both names in routes.txt are empty, so the name has to be put together from the stops in
        // routes_jp.txt, joined as origin, via and destination.
        files[QStringLiteral("routes.txt")] = "route_id,route_short_name,route_long_name\nR,,\n";
        files[QStringLiteral("routes_jp.txt")] =
            "route_id,origin_stop,via_stop,destination_stop\nR,駅前,市役所,終点町\n";
        // Without a trip_headsign column the only headsigns are those in stop_times.txt.
        files[QStringLiteral("trips.txt")] = "route_id,trip_id\nR,T1\nR,T2\n";
        // The row with sequence 2 comes first in the file. Taking the headsign before sorting by
        // stop_sequence would give 市役所経由.
        files[QStringLiteral("stop_times.txt")] = "trip_id,stop_id,stop_sequence,stop_headsign\n"
                                                  "T1,S2,2,市役所経由\nT1,S1,1,終点町ゆき\nT1,S3,3,\n";
        const Gtfs::Feed feed = openFiles(files);
        QCOMPARE(feed.routes().at(0).name, QStringLiteral("駅前〜市役所〜終点町"));
        const Gtfs::ImportedRoute route = Gtfs::importRoute(feed, {QStringLiteral("R"), {}, false});
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        QCOMPARE(route.routeName, QStringLiteral("駅前〜市役所〜終点町"));
        QCOMPARE(route.headsign, QStringLiteral("終点町ゆき")); // the first stop's, whatever the file order

        // The route's own name and the trip's headsign come first; a broken routes_jp.txt gives no names.
        files = smallFeed();
        // The quote is never closed, yet openFiles must still get a feed, as a refused one would
        // end the program. So an unreadable routes_jp.txt doesn't spoil the rest of the feed.
        files[QStringLiteral("routes_jp.txt")] = "route_id,origin_stop\n\"R,駅前\n";
        const Gtfs::ImportedRoute named =
            Gtfs::importRoute(openFiles(files), {QStringLiteral("R"), {}, false});
        QCOMPARE(named.routeName, QStringLiteral("1 本線"));
        QCOMPARE(named.headsign, QStringLiteral("終点町"));
    }

    // Imports four routes whose fares come about in different ways, a rule by zones, one flat
    // fare, the length of the ride and no rule at all, and checks that the source kept for a fare
    // tells which it was. All four then go through the file format and back.
    void eachFareKeepsTheRuleItCameFrom()
    {
        QString error;
        const auto sample = Gtfs::Feed::open(sampleFeed(), &error);
        QVERIFY2(sample, qPrintable(error));
        const Gtfs::ImportedRoute distance =
            Gtfs::importRoute(*sample, {QStringLiteral("21000-0"), {}, false});
        const auto cells = Gtfs::FareSourceFile::byCell(distance.fareSources.list());
        // 21 stops give 21 * 20 / 2 = 210 rides from an earlier stop to a later one, each with one
        // entry.
        QCOMPARE(cells.size(), 21 * 20 / 2); // every ride
        // The keys count stops from 1, while the row stored in the source counts from 0: key (21,
        // 1) holds cell {20, 1}, the ride to the 21st stop with ticket 1.
        QCOMPARE(cells.value(std::pair(21, 1)), (Gtfs::FareSource{{20, 1},
                                                                  Gtfs::FareBasis::Rule,
                                                                  QStringLiteral("FA_280"),
                                                                  280,
                                                                  22,
                                                                  QStringLiteral("21000-0"),
                                                                  QStringLiteral("1510-59"),
                                                                  QStringLiteral("1510-01")}));
        // The price noted in the source must be the one in the route's own table, where the 21st
        // stop has index 20.
        QCOMPARE(cells.value(std::pair(21, 1)).price, double(distance.stops[20].Fare(1)));

        const Gtfs::ImportedRoute flat = Gtfs::importRoute(*sample, {QStringLiteral("25000-1"), {}, true});
        // Without this check the loop below would pass on an empty list.
        QVERIFY(!flat.fareSources.isEmpty());
        for (const Gtfs::FareSource& source : flat.fareSources.list())
            QVERIFY(source.basis == Gtfs::FareBasis::Flat && source.fareId == QLatin1String("F_210"));

        const Gtfs::Feed operatorFeed = openFiles(OperatorFeed::files());
        const Gtfs::ImportedRoute loop = Gtfs::importRoute(operatorFeed, {QStringLiteral("R20"), {}, false});
        const auto loopCells = Gtfs::FareSourceFile::byCell(loop.fareSources.list());
        // These are the cells whose fare was chosen by the length of the ride. Their row counts
        // from 0, hence the + 1 for the key, while the index into stops takes it as it is.
        for (const Gtfs::FareCell& cell : loop.fareCellsByRide) {
            const Gtfs::FareSource source = loopCells.value(std::pair(cell.row + 1, cell.ticket));
            QCOMPARE(source.basis, Gtfs::FareBasis::Ride);
            QCOMPARE(source.price, double(loop.stops[std::size_t(cell.row)].Fare(cell.ticket)));
        }
        // The loop's own rules cover only A to B. The ride from stop 1 to stop 3 goes from A to C,
        // so the rule with all its ids empty applies, and the source names no route.
        QCOMPARE(loopCells.value(std::pair(3, 1)).basis, Gtfs::FareBasis::Rule); // A to C: any route's 150
        QVERIFY(loopCells.value(std::pair(3, 1)).routeId.isEmpty());

        Files files = smallFeed();
        files[QStringLiteral("fare_rules.txt")] =
            "fare_id,route_id,origin_id,destination_id\nF100,R,A,B\nF120,R,B,C\n";
        const Gtfs::ImportedRoute missing =
            Gtfs::importRoute(openFiles(files), {QStringLiteral("R"), {}, false});
        QCOMPARE(Gtfs::FareSourceFile::byCell(missing.fareSources.list()).value(std::pair(3, 1)),
                 (Gtfs::FareSource{{2, 1}, Gtfs::FareBasis::None, {}, 0, 0, {}, {}, {}}));

        // The file gives back what was written.
        for (const auto* route : {&distance, &flat, &loop, &missing}) {
            const auto read =
                Gtfs::FareSourceFile::parse(Gtfs::FareSourceFile::write(route->fareSources), &error);
            QVERIFY2(read, qPrintable(error));
            // Compares the whole list, so every field and also the order of the entries must
            // survive.
            QCOMPARE(*read, route->fareSources.list());
        }
    }

    void fareSourceFileRefusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QByteArray header =
            "stop,ticket,basis,fare_id,price,line,route_id,origin_id,destination_id\r\n";
        QTest::newRow("no header") << QByteArray("2,1,rule,F,100,2,R,A,B\r\n")
                                   << QStringLiteral("line 1: no header");
        QTest::newRow("unknown basis") << header + "2,1,guess,F,100,2,R,A,B\r\n"
                                       << QStringLiteral("line 2: basis \"guess\"");
        QTest::newRow("no stop") << header + "x,1,rule,F,100,2,R,A,B\r\n"
                                 << QStringLiteral("line 2: no stop");
        QTest::newRow("too few fields") << header + "2,1,rule\r\n" << QStringLiteral("line 2: 3 fields");
    }
    void fareSourceFileRefusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QString why;
        QVERIFY(!Gtfs::FareSourceFile::parse(bytes, &why));
        // Only the beginning is compared, so the message may go on after it.
        QVERIFY2(why.startsWith(error), qPrintable(why));
    }

    // Runs the batch twice, with the stop times kept in memory and with a limit of 0, where they
    // are read again. How the feed gets at them must not change any result.
    void everyRouteAsTheSingleImportWritesIt_data()
    {
        QTest::addColumn<qint64>("keptStopTimesBytes");
        QTest::newRow("stop times kept") << Gtfs::Feed::DefaultKeptStopTimesBytes;
        QTest::newRow("stop times read again") << qint64(0);
    }
    void everyRouteAsTheSingleImportWritesIt()
    {
        QFETCH(qint64, keptStopTimesBytes);
        const Gtfs::Feed feed = openFiles(OperatorFeed::files(), keptStopTimesBytes);
        QTemporaryDir all;
        RecordingFiles files;
        QList<int> progress;
        // The callback goes on only while the total is right, so a wrong total would cancel the
        // import and be caught by the check on cancelled.
        const Gtfs::AllRoutesReport report =
            Gtfs::importAllRoutes(feed, into(all.path()), files, [&](int done, int total) {
                progress << done;
                return total == OperatorFeed::RouteCount;
            });
        QVERIFY2(report.error.isEmpty(), qPrintable(report.error));
        QVERIFY(!report.cancelled);
        QCOMPARE(report.routes.size(), OperatorFeed::RouteCount);
        // 74 routes give 75 calls, the last with 74: one more call than there are routes.
        QCOMPARE(progress.size(), OperatorFeed::RouteCount + 1);
        QCOMPARE(progress.last(), OperatorFeed::RouteCount);
        // The route that fails is R40, whose trips have a single stop. It doesn't end the batch:
        // the other 73 are saved, and its report stays in the list.
        QCOMPARE(report.failedCount(), 1);
        QCOMPARE(report.savedCount(), OperatorFeed::RouteCount - 1);
        QCOMPARE(report.written, files.written);

        // Numbered as the single import proposes, the routes before counted as taken.
        QHash<QString, int> numbers;
        for (const Gtfs::RouteReport& route : report.routes)
            numbers.insert(route.routeId, route.number);
        QCOMPARE(numbers.value(QStringLiteral("R01")), 1);
        QCOMPARE(numbers.value(QStringLiteral("R03")), 3);
        // R04 asks for 3, which R03 has, and gets 4, which no name in the feed asks for. R05
        // therefore keeps its 5.
        QCOMPARE(numbers.value(QStringLiteral("R04")), 4); // "3系統" again
        QCOMPARE(numbers.value(QStringLiteral("R05")), 5);
        // 0 marks a route that was not saved; the loop further down relies on it to skip R40.
        QCOMPARE(numbers.value(QStringLiteral("R40")), 0);
        // R74 does not get 40, although no file carries that number: 40 stays with R40 even though
        // its import failed.
        QCOMPARE(numbers.value(QStringLiteral("R74")), 74); // no digits: the lowest number left
        QVERIFY(
            reportOf(report, QStringLiteral("R40"))->error.contains(QStringLiteral("fewer than two stops")));

        // Each route's files are those a single import of it writes.
        for (const Gtfs::RouteReport& route : report.routes) {
            if (route.number == 0)
                continue;
            const Gtfs::ImportedRoute single = Gtfs::importRoute(feed, {route.routeId, {}, false});
            QCOMPARE(route.warnings, single.warnings);
            QCOMPARE(route.stops, int(single.stops.size()));
            // A fresh folder for each route, so no file from another route is there to influence
            // the single import.
            QTemporaryDir one;
            RecordingFiles oneFiles;
            // Takes the number from the batch, so that both sides use the same file names and can
            // be compared by name.
            const Gtfs::RouteFilePaths paths =
                Gtfs::routeFilePaths(one.path(), one.path(), route.number, true);
            QVERIFY(Gtfs::saveImportedRoute(single, paths, oneFiles).error.isEmpty());
            // readings.csv is left out because the batch has one for the whole folder, which
            // collects the readings of all routes, while here it would hold those of one.
            for (const QString& name : oneFiles.written)
                if (name != QLatin1String("readings.csv"))
                    QVERIFY2(readAll(QDir(all.path()).filePath(name)) ==
                                 readAll(QDir(one.path()).filePath(name)),
                             qPrintable(name));
        }
        QString error;
        QCOMPARE(RouteNameFile::read(QDir(all.path()).filePath(QStringLiteral("74name.csv")), &error),
                 std::optional<RouteName>({QStringLiteral("循環線"), QStringLiteral("R74の終点")}));

        // The warnings of the loops and the long routes, each with its route.
        for (int k : {20, 23})
            QVERIFY(reportOf(report, OperatorFeed::routeId(k))
                        ->warnings.join(u'\n')
                        .contains(QStringLiteral("each ride takes them by its length")));
        // Takes the first and the last of the three routes with 80 stops, as the loop above does
        // with the first and last of the four loops.
        for (int k : {30, 32})
            QVERIFY(reportOf(report, OperatorFeed::routeId(k))
                        ->warnings.join(u'\n')
                        .contains(QStringLiteral("the route needs 80 ticket numbers")));
        QVERIFY(reportOf(report, QStringLiteral("R05"))->warnings.isEmpty());

        // The index: a header, then the routes saved in the feed's order.
        const QList<QByteArray> index =
            readAll(QDir(all.path()).filePath(QStringLiteral("routes.csv"))).split('\n');
        // The last line ends in a line break, so split() adds an empty element: one header, 73
        // saved routes and that element make 75, which is RouteCount + 1.
        QCOMPARE(index.size(), OperatorFeed::RouteCount + 1);
        QCOMPARE(index[0], QByteArray("number,route_id,name,stops\r"));
        QCOMPARE(index[1], QByteArray("1,R01,1系統,6\r"));
        QCOMPARE(index[4], QStringLiteral("4,R04,3系統,6\r").toUtf8());
        QCOMPARE(index[30], QStringLiteral("30,R30,30系統,80\r").toUtf8());
        // R40 has no line, so from here on the position is one less than the route: element 40 is
        // R41 and element 73 is R74.
        QCOMPARE(index[40], QStringLiteral("41,R41,41系統,6\r").toUtf8());
        QCOMPARE(index[73], QStringLiteral("74,R74,循環線,6\r").toUtf8());
        // The index comes after every route's files, since it lists only those that were saved.
        QCOMPARE(report.written.last(), QStringLiteral("routes.csv"));
    }

    // The route of smallFeed() would get number 1, but 1.hy3 exists, so it moves to 2 and that
    // file keeps its bytes. readings.csv is shared and is written again, with its old row kept
    // first and the new reading added after it.
    void filesAlreadyThereAreNeverReplaced()
    {
        QTemporaryDir dir;
        QVERIFY(writeFolder(dir.path(), {{QStringLiteral("1.hy3"), QByteArray("mine")},
                                         {QStringLiteral("readings.csv"), QByteArray("新田,にった\r\n")}}));
        Files feed = smallFeed();
        // This table has the columns trans_id, lang and translation, unlike the one in the "feed
        // translations" case, and gives the kana reading of one stop name.
        feed[QStringLiteral("translations.txt")] = "trans_id,lang,translation\n市役所,ja-Hrkt,しやくしょ\n";
        RecordingFiles files;
        const Gtfs::AllRoutesReport report = Gtfs::importAllRoutes(openFiles(feed), into(dir.path()), files);
        QCOMPARE(report.routes.size(), 1);
        QCOMPARE(report.routes[0].number, 2);
        QCOMPARE(readAll(dir.filePath(QStringLiteral("1.hy3"))), QByteArray("mine"));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("readings.csv"))),
                 QStringLiteral("新田,にった\r\n市役所,しやくしょ\r\n").toUtf8());
    }

    void cancelledBetweenRoutes()
    {
        QTemporaryDir dir;
        RecordingFiles files;
        const Gtfs::AllRoutesReport report =
            Gtfs::importAllRoutes(openFiles(OperatorFeed::files()), into(dir.path()), files,
                                  [](int done, int) { return done < 10; });
        QVERIFY(report.cancelled);
        QCOMPARE(report.routes.size(), 10);
        // The header and ten routes, each ending in a line break, make 11. A cancelled import thus
        // still writes the index for the routes it finished.
        QCOMPARE(readAll(dir.filePath(QStringLiteral("routes.csv"))).count('\n'), 11);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("10.hy3"))));
        // The callback says stop once ten routes are done, so nothing of the eleventh may be on
        // disk.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("11.hy3"))));
    }

    void aFileThatCannotBeWrittenStopsTheImport()
    {
        QTemporaryDir dir;
        RecordingFiles files;
        // A route writes five files here, so the sixth write is 2.hy3 and the seventh is
        // 2name.csv.
        files.failAt = 7; // the second route's name file
        const Gtfs::AllRoutesReport report =
            Gtfs::importAllRoutes(openFiles(OperatorFeed::files()), into(dir.path()), files);
        // The text from RecordingFiles has to arrive unchanged, with nothing put before or after
        // it.
        QCOMPARE(report.error, QStringLiteral("2name.csv: disk full"));
        // The route that failed is still listed, so there are two reports and one saved route.
        QCOMPARE(report.routes.size(), 2);
        QCOMPARE(report.savedCount(), 1);
        // 2.hy3 stays although its route failed, because this file access puts each file in place
        // at once. The batch test below expects the opposite from DiskFiles.
        QCOMPARE(report.written, (QStringList{QStringLiteral("1.hy3"), QStringLiteral("1name.csv"),
                                              QStringLiteral("1rules.csv"), QStringLiteral("1tp.csv"),
                                              QStringLiteral("1dia.csv"), QStringLiteral("2.hy3")}));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("routes.csv"))));
    }

    // Saved at once as the tool and the editor do: a route that cannot be saved stops the import, the
    // routes before it are put in place, listed.
    void aBatchKeepsTheRoutesBeforeAFailure()
    {
        QTemporaryDir dir;
        // A directory with the name of the third route's name file makes that write fail without
        // relying on file permissions or a full disk.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("3name.csv")));
        Gtfs::DiskFiles files(1024 * 1024, Gtfs::DiskFiles::Writes::Batch);
        const Gtfs::AllRoutesReport report =
            Gtfs::importAllRoutes(openFiles(OperatorFeed::files()), into(dir.path()), files);
        QVERIFY2(report.error.contains(QStringLiteral("3name.csv")), qPrintable(report.error));
        QCOMPARE(report.savedCount(), 2);
        for (const char* name : {"1.hy3", "2.hy3", "2tp.csv", "2dia.csv"})
            QVERIFY2(QFileInfo::exists(dir.filePath(QString::fromLatin1(name))), name);
        // The route is withheld as a whole: it was 3name.csv that couldn't be written, but 3.hy3
        // must not appear either.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("3.hy3"))));
        // Unlike after the failure in the test above, the index is written, and it lists just the
        // two routes that were put in place.
        QCOMPARE(readAll(dir.filePath(QStringLiteral("routes.csv"))),
                 QByteArray("number,route_id,name,stops\r\n1,R01,") + QStringLiteral("1系統").toUtf8() +
                     ",6\r\n2,R02," + QStringLiteral("2系統").toUtf8() + ",6\r\n");
        // No temporary file is left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files),
                 QDir(dir.path()).entryList(QDir::Files));
    }
};

// Creates a QCoreApplication without any GUI, which initTestCase needs for the language. The
// include below brings in the moc output, required because the Q_OBJECT class is defined in this
// .cpp file.
QTEST_GUILESS_MAIN(TestAllRoutes)
#include "tst_allroutes.moc"
