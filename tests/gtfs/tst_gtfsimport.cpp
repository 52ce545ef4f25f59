/*
 * Runs the GTFS import from feed to result: a feed is opened from a zip, a folder or tables in
 * memory, one route is imported from it, and the stops, fares, ticket numbers, times, readings,
 * warnings and errors are compared with fixed values. Some cases use the sample feed; others take
 * the small feed of the fixture and replace the tables they are about. Stop.Fare(i) is read
 * throughout as the price at that stop for the holder of ticket i. Announcements, readings and
 * timetables are also read back by their own parsers. Files on disk go into one temporary folder
 * shared by the cases, so each case needs its own file names.
 */
#include "gtfsfixture.h"

#include "core/timetable.h"
#include "gtfs/gtfsimport.h"
#include "platform/encoding.h"
#include "platform/uilanguage.h"
#include "sound/announcementfile.h"
#include "sound/readingdictionary.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using Files = QHash<QString, QByteArray>;

namespace {

// For cases that need a feed that opens. A refusal ends the whole run with the feed's message,
// because QVERIFY returns without a value and cannot stand in a function that returns one. Cases
// that expect a refusal call Feed::fromFiles themselves.
Gtfs::Feed openFiles(const Files& files)
{
    QString error;
    auto feed = Gtfs::Feed::fromFiles(files, &error);
    if (!feed)
        qFatal("feed refused: %s", qPrintable(error));
    return std::move(*feed);
}

// The defaults ask for route R with no trip named, so the importer picks one, and for a ticket
// number of its own at each stop. The feed is a temporary that is gone when the call returns, so
// the imported route must not refer back into it.
Gtfs::ImportedRoute importFiles(const Files& files,
                                Gtfs::ImportOptions options = {QStringLiteral("R"), {}, false})
{
    return Gtfs::importRoute(openFiles(files), options);
}

// A feed of one route over stops of the given zones, trip T, with the given fare tables.
Files zonedFeed(const QStringList& zones, const QByteArray& fareAttributes, const QByteArray& fareRules)
{
    Files files = smallFeed();
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,stop_id,stop_sequence\n";
    // The stop ids come from the position and not from the zone, so a zone listed twice gives two
    // stops in the same zone. Zones A, A, B give P1 and P2 in A and P3 in B, called at in the
    // order 1, 2, 3.
    for (qsizetype k = 0; k < zones.size(); ++k) {
        stops += QStringLiteral("P%1,停留所%1,%2\n").arg(k + 1).arg(zones[k]).toUtf8();
        times += QStringLiteral("T,P%1,%1\n").arg(k + 1).toUtf8();
    }
    files[QStringLiteral("stops.txt")] = stops;
    // The one trip is T here, not T1, so a case that replaces stop_times.txt on top of this feed
    // must begin its rows with T.
    files[QStringLiteral("trips.txt")] = "route_id,trip_id\nR,T\n";
    files[QStringLiteral("stop_times.txt")] = times;
    files[QStringLiteral("fare_attributes.txt")] = fareAttributes;
    files[QStringLiteral("fare_rules.txt")] = fareRules;
    return files;
}

} // namespace

// Qt Test runs initTestCase() first and then the other private slots, once for each row where a
// slot of the same name with _data exists. Helpers such as sample() stay outside the slots
// section, or they would run as cases.
class TestGtfsImport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Opens the sample again at each call, so no case depends on what another did with its feed.
    // As in openFiles(), a refusal ends the run.
    Gtfs::Feed sample()
    {
        QString error;
        auto feed = Gtfs::Feed::open(sampleFeed(), &error);
        if (!feed)
            qFatal("sample refused: %s", qPrintable(error));
        return std::move(*feed);
    }

  private Q_SLOTS:
    // The messages as the cases spell them: in English, from the catalog.
    void initTestCase()
    {
        QVERIFY2(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")),
                 "the English catalog");
    }

    void sampleRoutesAndTrips()
    {
        const Gtfs::Feed feed = sample();
        const QList<Gtfs::RouteSummary> routes = feed.routes();
        // The order is part of the check: 25000-1 comes before 21000-0, so the routes are not
        // sorted by id.
        QCOMPARE(routes.size(), 2);
        QCOMPARE(routes[0].routeId, QStringLiteral("25000-1"));
        QCOMPARE(routes[0].name, QStringLiteral("川56 矢向末吉橋循環"));
        QCOMPARE(routes[0].tripCount, 3);
        QCOMPARE(routes[0].longestTripStops, 22);
        QCOMPARE(routes[1].routeId, QStringLiteral("21000-0"));
        QCOMPARE(routes[1].longestTripStops, 21);
        const QList<Gtfs::TripSummary> trips = feed.trips(QStringLiteral("21000-0"));
        QCOMPARE(trips.size(), 3);
        QCOMPARE(trips[0].tripId, QStringLiteral("21000-0-平日（月～金）-001"));
        QCOMPARE(trips[0].headsign, QStringLiteral("末吉橋矢向循環"));
        QCOMPARE(trips[0].stopCount, 21);
        // With no trip named, an import takes this one. The first of the three trips is expected
        // here.
        QCOMPARE(feed.defaultTrip(QStringLiteral("21000-0")), trips[0].tripId);
        // An unknown route gives an empty list here; it becomes an error with a message only in
        // importRoute().
        QVERIFY(feed.trips(QStringLiteral("nope")).isEmpty());
    }

    void sampleFlatRouteHasTheFlatPriceEverywhere_data()
    {
        QTest::addColumn<bool>("share");
        QTest::newRow("a number per stop") << false;
        QTest::newRow("shared numbers") << true;
    }
    void sampleFlatRouteHasTheFlatPriceEverywhere()
    {
        QFETCH(bool, share);
        // The empty second option names no trip, so the default trip of the route is imported; the
        // last option asks for shared ticket numbers.
        const Gtfs::ImportedRoute route = Gtfs::importRoute(sample(), {QStringLiteral("25000-1"), {}, share});
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        QCOMPARE(int(route.stops.size()), 22);
        for (int n = 1; n <= 22; ++n) {
            const StopRecord& stop = route.stops[std::size_t(n - 1)];
            QCOMPARE(stop.SeiriNum, int16_t(share ? 1 : n));
            // With a number per stop, a rider at stop 5 can hold tickets 1 to 4, so Fare(1) to
            // Fare(4) are 210 and the rest 0. With shared numbers one flat price needs a single
            // number, so just Fare(1) is 210. At stop 1 nobody has boarded earlier; the shared
            // count of 1 would still give it a fare, which is why the comparison below also asks
            // for n > 1.
            const int issued = share ? 1 : n - 1; // ticket numbers issued before stop n
            for (int i = 1; i <= StopRecord::FareCount; ++i)
                QCOMPARE(stop.Fare(i), int16_t(i <= issued && n > 1 ? 210 : 0));
        }
        // The route is a loop: its first and last stops have the same name and must still be two
        // separate records.
        QCOMPARE(route.stops.front().Chimei, QStringLiteral("川崎駅西口"));
        QCOMPARE(route.stops.back().Chimei, QStringLiteral("川崎駅西口"));
        QCOMPARE(route.stops[1].Chimei, QStringLiteral("南幸町二丁目３番のりば"));
        QCOMPARE(route.warnings.size(), 1);
        QVERIFY2(route.warnings[0].contains(QStringLiteral("\"F_210\"")), qPrintable(route.warnings[0]));
    }

    void sampleDistanceRouteFollowsItsRules_data()
    {
        // The stop is where the rider gets off and the ticket is the number taken on boarding.
        // Numbers are not shared in this case, so ticket 9 means boarding at stop 9: the row with
        // stop 17 and ticket 9 is the ride from the ninth stop to the seventeenth.
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("ticket");
        QTest::addColumn<int>("fare");
        // Each from a line of the sample's fare_rules.txt.
        QTest::newRow("1510-59 to 1530-01, line 3") << 2 << 1 << 190;
        QTest::newRow("1510-59 to 1540-01, line 5") << 4 << 1 << 200;
        QTest::newRow("1510-59 to 1510-01, line 22") << 21 << 1 << 280;
        QTest::newRow("1530-01 to 1510-01, line 41") << 21 << 2 << 270;
        QTest::newRow("1580-01 to 2080-02, line 142") << 17 << 9 << 220;
        // Neither ticket can be presented for a ride that ends at stop 9: number 10 is handed out
        // one stop later, and number 9 at this very stop. Both cells stay 0.
        QTest::newRow("ticket of a later stop") << 9 << 10 << 0;
        QTest::newRow("own ticket") << 9 << 9 << 0;
    }
    void sampleDistanceRouteFollowsItsRules()
    {
        QFETCH(int, stop);
        QFETCH(int, ticket);
        QFETCH(int, fare);
        const Gtfs::ImportedRoute route = Gtfs::importRoute(sample(), {QStringLiteral("21000-0"), {}, false});
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        QVERIFY2(route.warnings.isEmpty(), qPrintable(route.warnings.join(u'\n')));
        QCOMPARE(int(route.stops.size()), 21);
        // Stops count from 1 in the rows and from 0 in the list, while Fare() takes the ticket
        // number as it is. The row with stop 4 and ticket 1 reads stops[3].Fare(1) and expects
        // 200.
        QCOMPARE(route.stops[std::size_t(stop - 1)].Fare(ticket), int16_t(fare));
        // Stop 1 is platform 1510-59 of the station 川崎駅西口; stop 2 has no station.
        QCOMPARE(route.stops[0].Chimei, QStringLiteral("川崎駅西口"));
        QCOMPARE(route.stops[1].Chimei, QStringLiteral("南幸町二丁目１番のりば"));
    }

    void sampleReadingsAndAnnouncements()
    {
        const Gtfs::ImportedRoute route = Gtfs::importRoute(sample(), {QStringLiteral("21000-0"), {}, false});
        const QList<std::pair<QString, QString>> readings{
            {QStringLiteral("川崎駅西口"), QStringLiteral("かわさきえきにしぐち")}};
        // The loop starts and ends at this station, yet its reading is listed once. Stops without
        // a reading in the feed add no entry.
        QCOMPARE(route.readings, readings);

        const QByteArray announcements = Gtfs::announcementFile(route);
        // There are 21 stops but 20 announcements, since nothing announces the stop where the ride
        // begins. Equal counts of CR LF and of LF show that no line ends in a bare LF.
        QCOMPARE(announcements.count("\r\n"), 20);
        QCOMPARE(announcements.count('\n'), 20);
        const AnnouncementFileResult read = readAnnouncementFile(announcements);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.entries.size(), 20);
        // Entry k announces the stop at index k + 1: entry 0 the second stop, entry 19 the
        // twenty-first. The last entry alone has the wording for the end of the line, so entry 18
        // is checked for the plain form.
        QCOMPARE(read.entries[0].text, QStringLiteral("次は、南幸町二丁目１番のりばです。"));
        QCOMPARE(read.entries[18].text, QStringLiteral("次は、南幸町二丁目２番のりばです。"));
        QCOMPARE(read.entries[19].text, QStringLiteral("次は、終点、川崎駅西口です。"));
        for (const AnnouncementEntry& entry : read.entries) {
            QCOMPARE(entry.stepLink, int16_t(1));
            QCOMPARE(entry.soundFlag, int16_t(1));
        }
    }

    void announcementTextWithCommaIsQuoted()
    {
        Files files = smallFeed();
        // The quotes are CSV quoting in stops.txt. Without them the comma would end the name and
        // shift the fields after it.
        files[QStringLiteral("stops.txt")].replace("終点町", "\"終点町, 北口\"");
        const QByteArray bytes = Gtfs::announcementFile(importFiles(files));
        // The file is in code page 932, so the expected ending is encoded before the bytes are
        // compared. The text needs quotes on the way out too, or its comma would push the two
        // numbers at the end of the line into the wrong fields; reading the file back confirms
        // that the comma survives.
        QVERIFY2(bytes.endsWith(Cp932::encode(QStringLiteral("\"次は、終点、終点町, 北口です。\",1,1\r\n"))),
                 bytes.constData());
        QCOMPARE(readAnnouncementFile(bytes).entries.back().text,
                 QStringLiteral("次は、終点、終点町, 北口です。"));
    }

    void readingsMergeIntoAnExistingFile_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QByteArray>("merged");
        const QByteArray entry = "川崎駅西口,かわさきえきにしぐち\r\n";
        QTest::newRow("no file") << QByteArray() << entry;
        // The input ends its lines with LF and has no break after the last one. The merge must
        // write CR LF and close that last line first, or the new entry would run on into it.
        // Comment, blank line and order stay as they were.
        QTest::newRow("other entries and comments kept")
            << QByteArray("# 書き方,読み\n新田,にった\n\n北浜町,きたはまちょう")
            << QByteArray("# 書き方,読み\r\n新田,にった\r\n\r\n北浜町,きたはまちょう\r\n") + entry;
        // The name in the file has quotes and blanks around it and still counts as the same name.
        // Its old line goes, and the new one is added at the end rather than in its place.
        QTest::newRow("the new reading wins")
            << QByteArray("新田,にった\r\n \"川崎駅西口\" , かわさきにし\r\n")
            << QByteArray("新田,にった\r\n") + entry;
        // The bytes of the old file are not UTF-8, so the merge has to recognise the encoding.
        // Copying them unchanged would leave two encodings in one file.
        QTest::newRow("code page 932 file becomes UTF-8")
            << Cp932::encode(QStringLiteral("新田,にった\r\n")) << QByteArray("新田,にった\r\n") + entry;
    }
    void readingsMergeIntoAnExistingFile()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QByteArray, merged);
        const Gtfs::ImportedRoute route = Gtfs::importRoute(sample(), {QStringLiteral("21000-0"), {}, false});
        const QByteArray out = Gtfs::mergeReadings(existing, route);
        QCOMPARE(out, merged);
        // Equal bytes alone would not show that the dictionary accepts the result, so the merged
        // file is parsed and applied to the name.
        QCOMPARE(ReadingDictionary::parse(out).apply(QStringLiteral("川崎駅西口")),
                 QStringLiteral("かわさきえきにしぐち"));
    }

    void translationsInBothForms_data()
    {
        QTest::addColumn<QByteArray>("translations");
        QTest::addColumn<QStringList>("readings"); // written, reading, ...
        // In this form trans_id is itself the written text, so no stop has to be looked up. The
        // English row must leave no reading.
        QTest::newRow("old form") << QStringLiteral(
                                         "trans_id,lang,translation\n駅前,ja-Hrkt,えきまえ\n駅前,en,Ekimae\n"
                                         "終点町,ja-Hrkt,しゅうてんまち\n")
                                         .toUtf8()
                                  << QStringList{QStringLiteral("駅前"), QStringLiteral("えきまえ"),
                                                 QStringLiteral("終点町"), QStringLiteral("しゅうてんまち")};
        // The first row names its stop by record id, and the reading lands on that stop's name,
        // 駅前. The third has no record id and gives the written text in field_value. The English
        // row and the row about a route name add nothing, so two pairs remain.
        QTest::newRow("current form, by record and by value")
            << QStringLiteral(
                   "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
                   "stops,stop_name,ja-Hrkt,えきまえ,ST,,\n"
                   "stops,stop_name,en,Ekimae,ST,,\n"
                   "stops,stop_name,ja-Hrkt,しやくしょ,,,市役所\n"
                   "routes,route_long_name,ja-Hrkt,ほんせん,R,,\n")
                   .toUtf8()
            << QStringList{QStringLiteral("駅前"), QStringLiteral("えきまえ"), QStringLiteral("市役所"),
                           QStringLiteral("しやくしょ")};
        // Columns must be found by name, not by position. A byte order mark left in place would
        // become part of the first name, field_value, and that column would seem absent.
        QTest::newRow("current form, columns in another order, byte order mark")
            << QByteArray("\xEF\xBB\xBF" +
                          QStringLiteral("field_value,language,translation,table_name,field_name\n"
                                         "終点町,ja-Hrkt,しゅうてんまち,stops,stop_name\n")
                              .toUtf8())
            << QStringList{QStringLiteral("終点町"), QStringLiteral("しゅうてんまち")};
        QTest::newRow("none") << QByteArray() << QStringList{};
    }
    void translationsInBothForms()
    {
        QFETCH(QByteArray, translations);
        QFETCH(QStringList, readings);
        Files files = smallFeed();
        if (!translations.isEmpty())
            files[QStringLiteral("translations.txt")] = translations;
        const Gtfs::ImportedRoute route = importFiles(files);
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        // The pairs are laid out one after the other, written name then reading, to match the list
        // in the rows. Their order counts in the comparison.
        QStringList flat;
        for (const auto& [written, reading] : route.readings)
            flat << written << reading;
        QCOMPARE(flat, readings);
    }

    void fareRuleSpecificity_data()
    {
        QTest::addColumn<QByteArray>("rules"); // fare_id,route_id,origin_id,destination_id lines
        QTest::addColumn<int>("fare");
        QTest::addColumn<QString>("warning"); // empty: none
        // In the first three rows the rule that wins stands on the second line, so taking the
        // first match would fail them. Rules are ranked by what they name: route with both zones
        // over the zones alone, the zones over the route alone, and an origin over nothing.
        QTest::newRow("route and pair beat the pair alone")
            << QByteArray(",A,B,F100\nR,A,B,F200\n") << 200 << QString();
        QTest::newRow("the pair beats the route alone")
            << QByteArray("R,,,F300\n,A,B,F100\n") << 100 << QString();
        QTest::newRow("an origin beats nothing") << QByteArray(",,,F050\n,A,,F070\n") << 70 << QString();
        QTest::newRow("empty fields match any") << QByteArray(",,,F050\n") << 50 << QString();
        // The rule for route X fits both zones exactly but belongs to another route, so the rule
        // with no conditions applies and gives 50, not 999.
        QTest::newRow("another route's rule does not count")
            << QByteArray("X,A,B,F999\n,,,F050\n") << 50 << QString();
        QTest::newRow("disagreeing rules: the first, with a warning")
            << QByteArray("R,A,B,F100\nR,A,B,F120\n") << 100
            << QStringLiteral("fare_rules.txt: lines 2 and 3 give different fares from stop 1 \"停留所1\"");
        // F100 and F100b are different fares at the same price. A conflict is judged by the
        // amount, so there is no warning.
        QTest::newRow("the same price twice is no conflict")
            << QByteArray("R,A,B,F100\nR,A,B,F100b\n") << 100 << QString();
        // A rule from B to A does not serve the ride from A to B. The fare stays 0, and the
        // warning names both stops and their zones.
        QTest::newRow("no rule: 0 with a warning")
            << QByteArray(",B,A,F100\n") << 0
            << QStringLiteral(
                   "no fare rule from stop 1 \"停留所1\" (zone \"A\") to stop 2 \"停留所2\" (zone \"B\")");
        // Again no rule fits the ride from A to B, but the rules here name route R and agree on
        // 100. The route then counts as flat: 100 is used for the ride, with a warning instead of
        // the 0 of the row before.
        QTest::newRow("a route with one price is flat")
            << QByteArray("R,B,A,F100\nR,C,C,F100b\n") << 100 << QStringLiteral("the route's only fare");
    }
    void fareRuleSpecificity()
    {
        QFETCH(QByteArray, rules);
        QFETCH(int, fare);
        QFETCH(QString, warning);
        // This header sets the order of the fields in the rows above: route, origin zone,
        // destination zone, fare. "R,A,B,F200" is therefore route R from zone A to zone B at 200,
        // and ",,,F050" is a rule with no conditions.
        QByteArray fareRules = "route_id,origin_id,destination_id,fare_id\n";
        fareRules += rules;
        const QByteArray attributes = "fare_id,price\nF050,50\nF070,70\nF100,100\nF100b,100\nF120,120\n"
                                      "F200,200\nF300,300\nF999,999\n";
        const Gtfs::ImportedRoute route =
            importFiles(zonedFeed({QStringLiteral("A"), QStringLiteral("B")}, attributes, fareRules));
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        // With two stops there is one ride: on at stop 1 in zone A, off at stop 2 in zone B.
        QCOMPARE(route.stops[1].Fare(1), int16_t(fare));
        if (warning.isEmpty()) {
            QVERIFY2(route.warnings.isEmpty(), qPrintable(route.warnings.join(u'\n')));
        } else {
            // One warning exactly: a second one about the same ride would fail the row as well.
            QCOMPARE(route.warnings.size(), 1);
            QVERIFY2(route.warnings[0].contains(warning), qPrintable(route.warnings[0]));
        }
    }

    void sharedTicketNumbers_data()
    {
        QTest::addColumn<bool>("share");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QList<int>>("fares"); // Fare(1), Fare(2), Fare(3) of stops 1..4
        // Zones A A B C; A-A 100, A-B 150, A-C 200, B-C 100: stop 2 fares like stop 1 to every later stop.
        QTest::newRow("one number per stop")
            << false << QList<int>{1, 2, 3, 4} << QList<int>{0, 0, 0, 100, 0, 0, 150, 150, 0, 200, 200, 100};
        // Stops 1 and 2 both charge 150 to stop 3 and 200 to stop 4, so they can hand out the same
        // number 1. Stop 3 starts number 2, and stop 4 keeps it because no stop follows. Stop 4
        // then has Fare(1) = 200 and Fare(2) = 100, and its third fare is 0 where the row without
        // sharing has 100.
        QTest::newRow("shared within a fare section")
            << true << QList<int>{1, 1, 2, 2} << QList<int>{0, 0, 0, 100, 0, 0, 150, 0, 0, 200, 100, 0};
    }
    void sharedTicketNumbers()
    {
        QFETCH(bool, share);
        QFETCH(QList<int>, numbers);
        QFETCH(QList<int>, fares);
        const Gtfs::ImportedRoute route = importFiles(
            zonedFeed({QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                      "fare_id,price\nF100,100\nF150,150\nF200,200\n",
                      "fare_id,origin_id,destination_id\nF100,A,A\nF150,A,B\nF200,A,C\nF100,B,C\n"),
            {QStringLiteral("R"), {}, share});
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        QList<int> gotNumbers;
        QList<int> gotFares;
        // Both lists are gathered stop by stop, three fares for each stop, which is the layout of
        // the expected lists: positions 4 to 6 are the fares at stop 2.
        for (const StopRecord& stop : route.stops) {
            gotNumbers << stop.SeiriNum;
            for (int i = 1; i <= 3; ++i)
                gotFares << stop.Fare(i);
        }
        QCOMPARE(gotNumbers, numbers);
        QCOMPARE(gotFares, fares);
    }

    void tripChoiceAndStopOrder()
    {
        Files files = smallFeed();
        // T3 is as long as T1 but comes later; its sequences sort as numbers, not as text.
        files[QStringLiteral("trips.txt")] += "R,T3,逆\n";
        // By number the order is 9, 10, 100, which is S3, S1, S2. Sorted as text it would be 10,
        // 100, 9, and the trip would start at S1.
        files[QStringLiteral("stop_times.txt")] += "T3,S1,10\nT3,S3,9\nT3,S2,100\n";
        const Gtfs::Feed feed = openFiles(files);
        // T1 and T3 have three stops each; on a tie the trip that comes first is the default.
        QCOMPARE(feed.defaultTrip(QStringLiteral("R")), QStringLiteral("T1"));
        const Gtfs::ImportedRoute t1 = Gtfs::importRoute(feed, {QStringLiteral("R"), {}, false});
        QCOMPARE(t1.stops[2].Chimei, QStringLiteral("終点町"));
        const Gtfs::ImportedRoute t3 =
            Gtfs::importRoute(feed, {QStringLiteral("R"), QStringLiteral("T3"), false});
        QStringList names;
        for (const StopRecord& stop : t3.stops)
            names << stop.Chimei;
        QCOMPARE(names,
                 (QStringList{QStringLiteral("終点町"), QStringLiteral("駅前"), QStringLiteral("市役所")}));
    }

    void importRefusals_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("trip");
        QTest::addColumn<int>("stops"); // stops of trip T1 made up; 0: as in the small feed
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown route")
            << QStringLiteral("Q") << QString() << 0 << QStringLiteral("route \"Q\" is not in the feed");
        QTest::newRow("trip of no such route") << QStringLiteral("R") << QStringLiteral("T9") << 0
                                               << QStringLiteral("trip \"T9\" is no trip of route \"R\"");
        // 301 stops are accepted, as longestRouteAndTicketsBeyond150() shows, so 302 is the first
        // count refused.
        QTest::newRow("302 stops") << QStringLiteral("R") << QString() << 302
                                   << QStringLiteral(
                                          "trip \"T1\" has 302 stops; a route fare file holds at most 301");
        QTest::newRow("one stop") << QStringLiteral("R") << QStringLiteral("T1") << 1
                                  << QStringLiteral("trip \"T1\" has fewer than two stops");
    }
    void importRefusals()
    {
        QFETCH(QString, route);
        QFETCH(QString, trip);
        QFETCH(int, stops);
        QFETCH(QString, error);
        Files files = smallFeed();
        if (stops > 0) {
            QByteArray times = "trip_id,stop_id,stop_sequence\n";
            // The stop ids repeat S1, S2, S3 while the sequence runs on from 0, so each sequence
            // is used once and a long trip needs no more stops in the feed. A count of 1 leaves
            // the single row T1,S1,0.
            for (int k = 0; k < stops; ++k)
                times += "T1,S" + QByteArray::number(k % 3 + 1) + ',' + QByteArray::number(k) + '\n';
            files[QStringLiteral("stop_times.txt")] = times;
        }
        const Gtfs::ImportedRoute imported = importFiles(files, {route, trip, false});
        QCOMPARE(imported.error, error);
        // A refused import must not leave half a route behind: the stops stay empty when there is
        // an error.
        QVERIFY(imported.stops.empty());
    }

    void longestRouteAndTicketsBeyond150()
    {
        Files files = smallFeed();
        QByteArray stops = "stop_id,stop_name,zone_id\n";
        QByteArray times = "trip_id,stop_id,stop_sequence\n";
        // The stops share zone Z and the one rule is Z to Z at 100, so each ride has a price. What
        // is left to warn about is the number of tickets.
        for (int k = 1; k <= 301; ++k) {
            stops += "P" + QByteArray::number(k) + ",停留所" + QByteArray::number(k) + ",Z\n";
            times += "T1,P" + QByteArray::number(k) + ',' + QByteArray::number(k) + '\n';
        }
        files[QStringLiteral("stops.txt")] = stops;
        files[QStringLiteral("trips.txt")] = "route_id,trip_id\nR,T1\n";
        files[QStringLiteral("stop_times.txt")] = times;
        files[QStringLiteral("fare_rules.txt")] = "fare_id,origin_id,destination_id\nF100,Z,Z\n";
        const Gtfs::ImportedRoute route = importFiles(files);
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        QCOMPARE(int(route.stops.size()), 301);
        QCOMPARE(route.stops[300].SeiriNum, int16_t(301));
        // Stop 301 still gets its number and the fare for ticket 150. Numbers above 150 begin at
        // stop 151, the stop named by the second warning.
        QCOMPARE(route.stops[300].Fare(150), int16_t(100));
        QCOMPARE(route.ticketNumbers, 301);
        QCOMPARE(route.warnings.size(), 2);
        // The order of the warnings is fixed: first the numbers the board cannot show, then the
        // tickets beyond 150.
        QVERIFY2(route.warnings[0].startsWith(
                     QStringLiteral("the route needs 301 ticket numbers; the board shows 70")),
                 qPrintable(route.warnings[0]));
        QVERIFY2(route.warnings[1].contains(QStringLiteral("stop 151 \"停留所151\"")),
                 qPrintable(route.warnings[1]));
    }

    void namesCodePage932CannotHold()
    {
        Files files = smallFeed();
        // U+FB01 has the compatibility form "fi"; U+20BB7 has none that code page 932 holds.
        files[QStringLiteral("stops.txt")].replace("市役所", QStringLiteral("ﬁ市役所\U00020BB7").toUtf8());
        const Gtfs::ImportedRoute route = importFiles(files);
        // The ligature becomes the two letters "fi", and the character with no substitute becomes
        // a full-width question mark. Both changes go into one warning for the stop, which quotes
        // the name as converted, not as the feed has it.
        QCOMPARE(route.stops[1].Chimei, QStringLiteral("fi市役所？"));
        QCOMPARE(route.warnings.size(), 1);
        QVERIFY2(route.warnings[0].startsWith(QStringLiteral("stop 2 \"fi市役所？\": \"ﬁ\" -> \"fi\", ")),
                 qPrintable(route.warnings[0]));
    }

    void nameLengthLimit_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("65535 bytes") << 65535 << QString();
        QTest::newRow("65536 bytes")
            << 65536 << QStringLiteral("stops.txt:4: the name of stop \"S2\" is longer than 65535 bytes");
    }
    void nameLengthLimit()
    {
        QFETCH(int, bytes);
        QFETCH(QString, error);
        Files files = smallFeed();
        // The limit counts bytes in code page 932. 65535 gives 32767 two-byte characters and one
        // "a"; 65536 gives 32768 characters and no "a". In UTF-8 even the accepted name takes
        // 98302 bytes, so a check on the feed's own bytes would refuse it.
        const QString name = QString(bytes / 2, QChar(0x99C5)) + QString(bytes % 2, u'a'); // 駅: 2 bytes
        files[QStringLiteral("stops.txt")].replace("市役所", name.toUtf8());
        const Gtfs::ImportedRoute route = importFiles(files);
        QCOMPARE(route.error, error);
        // Confirms that the longest name allowed arrives whole and has not been cut to fit.
        if (error.isEmpty())
            QCOMPARE(Cp932::encode(route.stops[1].Chimei).size(), bytes);
    }

    void sampleTripCarriesItsTimes()
    {
        const Gtfs::ImportedRoute route = Gtfs::importRoute(sample(), {QStringLiteral("21000-0"), {}, false});
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        const QList<TimetableStop>& times = route.timetable.stops;
        QCOMPARE(times.size(), 21);
        // Rows count from 1 and follow the stops. They run without a gap here because each stop of
        // this trip has a time.
        for (qsizetype k = 0; k < times.size(); ++k)
            QCOMPARE(times[k].row, int(k) + 1);
        // Times are seconds from midnight: 6:27 is 21600 + 1620 = 23220.
        QCOMPARE(times[0].arrival, 6 * 3600 + 27 * 60);
        QCOMPARE(times[1].departure, 6 * 3600 + 29 * 60);
        QCOMPARE(times[20].arrival, 6 * 3600 + 54 * 60);
        // Writing the timetable and parsing it again must give back the same number of stops.
        QCOMPARE(
            TimetableFile::parse(TimetableFile::write(route.timetable)).trips.first().timetable.stops.size(),
            21);
        // Every trip of the route, the first one the route's own.
        QCOMPARE(route.trips.size(), 3);
        QCOMPARE(route.trips[0].timetable.stops.size(), 21);
        // The trip that was imported stands first in the list and the others follow; the third
        // leaves at 6:49.
        QCOMPARE(route.trips[2].firstDeparture(), 6 * 3600 + 49 * 60);
        QCOMPARE(TimetableFile::parse(Gtfs::timetableFile(route)).trips.size(), 3);
    }

    void tripTimes_data()
    {
        QTest::addColumn<QByteArray>("times"); // stop_times.txt of trip T1 over S1, S2, S3
        QTest::addColumn<QString>("expected"); // row,arrival,departure lines of the timetable
        // Hours may pass 24 on a trip that runs beyond midnight: 25:10:00 stays as it is and does
        // not become 01:10:00, which would put the last stop before the first.
        QTest::newRow("both times") << QByteArray("T1,S1,1,07:00:00,07:00:30\nT1,S2,2,07:05:00,07:05:00\n"
                                                  "T1,S3,3,25:10:00,25:10:00\n")
                                    << "1,07:00:00,07:00:30 2,07:05:00,07:05:00 3,25:10:00,25:10:00";
        // The stop without times drops out, but the others keep their rows, so row 3 follows row
        // 1. The one-digit hour is written with two digits.
        QTest::newRow("a stop without times is left out")
            << QByteArray("T1,S1,1,7:00:00,7:00:00\nT1,S2,2,,\nT1,S3,3,7:10:00,7:10:00\n")
            << "1,07:00:00,07:00:00 3,07:10:00,07:10:00";
        // A stop with just an arrival or just a departure gets that time for both.
        QTest::newRow("one time stands for both")
            << QByteArray("T1,S1,1,,7:00:00\nT1,S2,2,7:05:00,\nT1,S3,3,7:10:00,7:10:00\n")
            << "1,07:00:00,07:00:00 2,07:05:00,07:05:00 3,07:10:00,07:10:00";
        // At S1 the departure, 6:59, lies before the arrival, 7:00. The stop loses both times and
        // its row, while the import still succeeds.
        QTest::newRow("a departure before the arrival is left out")
            << QByteArray("T1,S1,1,7:00:00,6:59:00\nT1,S2,2,7:05:00,7:05:00\nT1,S3,3,7:10:00,7:10:00\n")
            << "2,07:05:00,07:05:00 3,07:10:00,07:10:00";
    }
    void tripTimes()
    {
        QFETCH(QByteArray, times);
        QFETCH(QString, expected);
        Files files = smallFeed();
        files[QStringLiteral("stop_times.txt")] =
            "trip_id,stop_id,stop_sequence,arrival_time,departure_time\n" + times;
        const Gtfs::ImportedRoute route =
            importFiles(files, {QStringLiteral("R"), QStringLiteral("T1"), false});
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        // The written file is turned into one line, with a space for each CR LF and no break at
        // the end, so that it compares with the short form in the rows.
        QCOMPARE(QString::fromUtf8(TimetableFile::write(route.timetable))
                     .trimmed()
                     .replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                 expected);
    }

    // The other trips of the route take the rows of the stops they call at; a trip calling elsewhere
    // is left out with a warning. Each trip keeps its service days from calendar.txt.
    void everyTripOfTheRouteTakesItsRows()
    {
        Files files = smallFeed();
        files[QStringLiteral("trips.txt")] = "route_id,service_id,trip_id,trip_headsign\n"
                                             "R,WD,T1,終点町\nR,SU,T2,終点町\nR,WD,T3,終点町\nR,XX,T4,x\n";
        // T2 starts at the second stop with the sequences 5 and 6, so its rows cannot be taken
        // from the sequence. T3 calls at S3 before S1, against the order of T1. T4 passes S2 by,
        // which leaves it rows 1 and 3.
        files[QStringLiteral("stop_times.txt")] =
            "trip_id,stop_id,stop_sequence,arrival_time,departure_time\n"
            "T1,S1,1,07:00:00,07:00:00\nT1,S2,2,07:05:00,07:05:00\n"
            "T1,S3,3,07:10:00,07:10:00\n"
            "T2,S2,5,08:05:00,08:05:00\nT2,S3,6,08:10:00,08:10:00\n"
            "T3,S3,1,09:00:00,09:00:00\nT3,S1,2,09:10:00,09:10:00\n"
            "T4,S1,1,10:00:00,10:00:00\nT4,S3,2,10:10:00,10:10:00\n";
        // T4 runs under service XX, which has no line here. That must not drop the trip; it counts
        // as running each day.
        files[QStringLiteral("calendar.txt")] =
            "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
            "WD,1,1,1,1,1,0,0,20240401,20250331\nSU,0,0,0,0,0,0,1,20240401,20250331\n";
        const Gtfs::ImportedRoute route =
            importFiles(files, {QStringLiteral("R"), QStringLiteral("T1"), false});
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        QCOMPARE(route.trips.size(), 3); // T3 runs the other way
        QVERIFY(route.warnings.contains(
            QStringLiteral("1 trips of the route call at other stops and are left out of the timetable")));
        QCOMPARE(route.trips[1].tripId, QStringLiteral("T2"));
        // One bit for each weekday, with Monday the lowest: Sunday alone is 0x40, and Monday to
        // Friday are 1 + 2 + 4 + 8 + 16 = 0x1F.
        QCOMPARE(route.trips[1].weekdays, uint8_t(0x40));
        QCOMPARE(route.trips[1].timetable.stops[0].row, 2);
        // The row says which stop of the imported route this is; the sequence and stop id remain
        // those of the feed. Here they are 2, 5 and S2.
        QCOMPARE(route.trips[1].timetable.stops[0].stopSequence, qint64(5));
        QCOMPARE(route.trips[1].timetable.stops[0].stopId, QStringLiteral("S2"));
        QCOMPARE(route.trips[0].weekdays, uint8_t(0x1F));
        QCOMPARE(route.trips[0].startDate, QDate(2024, 4, 1));
        QCOMPARE(route.trips[2].tripId, QStringLiteral("T4")); // no calendar: every day
        QCOMPARE(route.trips[2].weekdays, TimetableTrip::EveryDay);
        QCOMPARE(route.trips[2].timetable.stops[1].row, 3);
    }

    void loopFaresFollowTheRide_data()
    {
        QTest::addColumn<QByteArray>("distances"); // shape_dist_traveled of stops 1..7; empty: none
        QTest::addColumn<QList<int>>("fares");     // 1 to 2, 1 to 7, 5 to 7
        // Zones A B C D A C B: zone A to zone B is ridden 1-2 (one stop), 5-7 (two) and 1-7 (six).
        QTest::newRow("by stops") << QByteArray() << QList<int>{100, 200, 200};
        // 1-2 is 900 m, 5-7 300 m, 1-7 1500 m.
        QTest::newRow("by shape_dist_traveled")
            << QByteArray("0 900 1000 1100 1200 1300 1500") << QList<int>{200, 200, 100};
    }
    void loopFaresFollowTheRide()
    {
        QFETCH(QByteArray, distances);
        QFETCH(QList<int>, fares);
        const QStringList zones{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("C"),
                                QStringLiteral("B")};
        // The higher price comes first in the file: prices are ordered by amount, not by line.
        Files files = zonedFeed(zones, "fare_id,price\nF100,100\nF150,150\nF200,200\n",
                                "fare_id,origin_id,destination_id\nF150,,\nF200,A,B\nF100,A,B\n");
        // With distances the times table is written again with one more column. The list needs one
        // number for each of the seven stops, since it is indexed by stop.
        if (!distances.isEmpty()) {
            QByteArray times = "trip_id,stop_id,stop_sequence,shape_dist_traveled\n";
            const QList<QByteArray> at = distances.split(' ');
            for (int k = 0; k < zones.size(); ++k)
                times +=
                    "T,P" + QByteArray::number(k + 1) + ',' + QByteArray::number(k + 1) + ',' + at[k] + '\n';
            files[QStringLiteral("stop_times.txt")] = times;
        }
        const Gtfs::ImportedRoute route = importFiles(files);
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        // Three rides share two prices. The shortest gets the lower, 100, and the two longer ones
        // 200. Counted in stops the shortest is 1 to 2, with one stop; measured in metres it is 5
        // to 7, with 300 against 900 and 1500.
        QCOMPARE((QList<int>{route.stops[1].Fare(1), route.stops[6].Fare(1), route.stops[6].Fare(5)}), fares);
        // Every other pair has one price.
        QCOMPARE(route.stops[4].Fare(1), int16_t(150));
        QCOMPARE(route.stops[6].Fare(2), int16_t(150));
        // The first number of a cell is the index of the stop from 0 and the second the ticket
        // number from 1, so {6, 5} is stops[6].Fare(5). These are the three cells whose price was
        // chosen by length of ride.
        QCOMPARE(route.fareCellsByRide, (QList<Gtfs::FareCell>{{1, 1}, {6, 1}, {6, 5}}));
        QCOMPARE(route.warnings.size(), 1);
        QVERIFY2(route.warnings[0].contains(
                     QStringLiteral("zone \"A\" to zone \"B\" has the prices 100 (line 4), 200 (line 3)")),
                 qPrintable(route.warnings[0]));
        QVERIFY2(route.warnings[0].contains(distances.isEmpty() ? QStringLiteral("(stops)")
                                                                : QStringLiteral("(shape_dist_traveled)")),
                 qPrintable(route.warnings[0]));
    }

    void loopRowsNeverChargeALaterBoardingMore()
    {
        // A loop through zones X Y Z W Z Y X V. A pair met by rides of two lengths has two prices.
        const QStringList zones{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
                                QStringLiteral("W"), QStringLiteral("Z"), QStringLiteral("Y"),
                                QStringLiteral("X"), QStringLiteral("V")};
        // The first rule names no zone and covers the pairs that no other rule names, such as the
        // rides into V. X to Y is one of the pairs with two prices: it is ridden from stop 1 to
        // stop 2 and from stop 1 to stop 6.
        const Gtfs::ImportedRoute route =
            importFiles(zonedFeed(zones, "fare_id,price\nF160,160\nF210,210\nF320,320\n",
                                  "fare_id,origin_id,destination_id\nF160,,\nF320,X,Y\nF160,X,Y\nF210,X,Z\n"
                                  "F320,X,Z\nF320,X,W\nF210,Y,Z\nF160,Y,Z\nF210,Y,W\nF320,Y,Y\nF320,X,X\n"
                                  "F320,Y,X\nF160,Y,X\nF160,Z,X\nF210,Z,X\nF210,Z,Y\nF160,Z,Y\n"),
                        {QStringLiteral("R"), {}, false});
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        // The index n is also the number of tickets handed out before that stop, so the inner loop
        // compares tickets 1 to n, each with the one before. At index 3 ticket 2 may not pay more
        // than ticket 1, nor ticket 3 more than ticket 2; equal fares pass. The first two stops
        // have no pair to compare.
        for (std::size_t n = 0; n < route.stops.size(); ++n)
            for (int i = 2; i <= int(n); ++i)
                QVERIFY2(route.stops[n].Fare(i) <= route.stops[n].Fare(i - 1),
                         qPrintable(QStringLiteral("stop %1: ticket %2 pays %3, ticket %4 %5")
                                        .arg(n + 1)
                                        .arg(i)
                                        .arg(route.stops[n].Fare(i))
                                        .arg(i - 1)
                                        .arg(route.stops[n].Fare(i - 1))));
    }

    void moreThan70TicketNumbers_data()
    {
        QTest::addColumn<bool>("share");
        QTest::addColumn<int>("numbers");
        QTest::addColumn<QString>("warning"); // empty: none
        QTest::newRow("one number a stop")
            << false << 80
            << QStringLiteral("the route needs 80 ticket numbers; the board shows 70 at once (sharing "
                              "numbers may need fewer)");
        // The two stops of a zone charge the same fares and share a number, so 80 stops need 40.
        // That fits the 70 on the board, so no warning is left.
        QTest::newRow("shared numbers") << true << 40 << QString();
    }
    void moreThan70TicketNumbers()
    {
        QFETCH(bool, share);
        QFETCH(int, numbers);
        QFETCH(QString, warning);
        // 80 stops, two to a zone; the fare follows the zone boarded in.
        QStringList zones;
        QByteArray attributes = "fare_id,price\n";
        QByteArray rules = "fare_id,origin_id\n";
        for (int k = 0; k < 80; ++k) {
            // Stops 3 and 4 (k = 2 and 3) are both in zone Z1. The fare is added at the even k
            // only, once for each zone: F2 at 102, for rides that start in Z1. Adding it at the
            // odd k too would give a zone two prices.
            zones << QStringLiteral("Z%1").arg(k / 2);
            if (k % 2 == 0) {
                attributes += "F" + QByteArray::number(k) + ',' + QByteArray::number(100 + k) + '\n';
                rules += "F" + QByteArray::number(k) + ",Z" + QByteArray::number(k / 2) + '\n';
            }
        }
        const Gtfs::ImportedRoute route =
            importFiles(zonedFeed(zones, attributes, rules), {QStringLiteral("R"), {}, share});
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        QCOMPARE(route.ticketNumbers, numbers);
        // The whole list is compared, so an extra warning of another kind also fails the case.
        QCOMPARE(route.warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    // A small stop_times.txt is kept at opening; a large one is read again for the route imported.
    void stopTimesKeptOrReadAgain_data()
    {
        // The largest stop_times.txt, in bytes, that stays in memory. With 0 even this small table
        // is read again at each import.
        QTest::addColumn<qint64>("kept");
        QTest::newRow("kept") << Gtfs::Feed::DefaultKeptStopTimesBytes;
        QTest::newRow("read again") << qint64(0);
    }
    void stopTimesKeptOrReadAgain()
    {
        QFETCH(qint64, kept);
        Files files = smallFeed();
        // The rows of the two trips are mixed, and T1 has its last stop first. Collecting a trip
        // must not rely on its rows being together or in order.
        files[QStringLiteral("stop_times.txt")] =
            "trip_id,stop_id,stop_sequence,arrival_time,departure_time\n"
            "T1,S3,3,7:10:00,7:10:00\nT2,S1,1,8:00:00,8:00:00\n"
            "T1,S1,1,7:00:00,7:00:00\nT2,S2,2,8:05:00,8:05:00\n"
            "T1,S2,2,7:05:00,7:05:00\n";
        QString error;
        auto feed = Gtfs::Feed::fromFiles(files, &error, kept);
        QVERIFY2(feed, qPrintable(error));
        // The stop counts are known right after opening, even where the rows themselves were not
        // kept.
        QCOMPARE(feed->routes()[0].longestTripStops, 3);
        // T1 comes a second time after T2, so importing one trip must neither use up the rows nor
        // leave those of another trip behind.
        for (const QString& trip : {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T1")}) {
            const Gtfs::ImportedRoute route = Gtfs::importRoute(*feed, {QStringLiteral("R"), trip, false});
            QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
            QCOMPARE(route.stops.back().Chimei,
                     trip == QLatin1String("T1") ? QStringLiteral("終点町") : QStringLiteral("市役所"));
            QCOMPARE(route.timetable.stops.front().arrival,
                     trip == QLatin1String("T1") ? 7 * 3600 : 8 * 3600);
        }

        // A sequence given twice, not in a row, refuses the feed or the trip.
        files[QStringLiteral("stop_times.txt")] =
            "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,2\nT2,S1,1\nT1,S3,1\n";
        const QString twice =
            QStringLiteral("stop_times.txt:5: stop_sequence 1 of trip \"T1\" appears twice");
        feed = Gtfs::Feed::fromFiles(files, &error, kept);
        // Where the rows are kept, the repeat is found at opening and the feed is refused. Where
        // they are read again, opening succeeds and the same message comes from the import of T1.
        if (kept > 0) {
            QVERIFY(!feed);
            QCOMPARE(error, twice);
        } else {
            QVERIFY2(feed, qPrintable(error));
            QCOMPARE(Gtfs::importRoute(*feed, {QStringLiteral("R"), QStringLiteral("T1"), false}).error,
                     twice);
        }
    }

    void loadingReportsProgressAndCanBeCancelled()
    {
        const QString zip = m_dir.filePath(QStringLiteral("progress.zip"));
        QVERIFY(writeZip(zip, smallFeed()));
        qint64 lastDone = 0;
        qint64 lastTotal = 0;
        QString error;
        QVERIFY(Gtfs::Feed::open(zip, &error, [&](qint64 done, qint64 total) {
            lastDone = done;
            lastTotal = total;
            return true;
        }));
        qint64 bytes = 0;
        for (const QByteArray& file : smallFeed())
            bytes += file.size();
        // The total is the size of the tables before compression, not the size of the zip, and the
        // last report must reach it.
        QCOMPARE(lastTotal, bytes);
        QCOMPARE(lastDone, bytes);
        // Loading goes on while the callback returns true. The first report of 100 bytes or more
        // ends it, so the small feed must hold at least that much for this check to work.
        QVERIFY(!Gtfs::Feed::open(zip, &error, [](qint64 done, qint64) { return done < 100; }));
        QCOMPARE(error, QStringLiteral("cancelled"));
    }

    void specialFilesAreRefused()
    {
#ifdef Q_OS_UNIX
        const QString fifo = m_dir.filePath(QStringLiteral("fifo.zip"));
        // Opening a FIFO for reading waits until something writes to it. The kind of file has to
        // be checked before it is opened, or this case would hang instead of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QString error;
        QVERIFY(!Gtfs::Feed::open(fifo, &error));
        QCOMPARE(error, QStringLiteral("fifo.zip: neither a zip file nor a folder"));

        const QString folder = m_dir.filePath(QStringLiteral("fifofeed"));
        Files files = smallFeed();
        // The regular stops.txt must not be written, because mkfifo() fails on a name that exists.
        // The FIFO then takes its place among otherwise ordinary files.
        files.remove(QStringLiteral("stops.txt"));
        QVERIFY(writeFolder(folder, files));
        QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/stops.txt")).constData(), 0600), 0);
        QVERIFY(!Gtfs::Feed::open(folder, &error));
        QCOMPARE(error, QStringLiteral("stops.txt: not a regular file"));
#else
        QSKIP("FIFOs are POSIX only");
#endif
    }

    void damagedFeedsAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty: the file is left out
        QTest::addColumn<QString>("error");
        QTest::newRow("no stops.txt") << QStringLiteral("stops.txt") << QByteArray()
                                      << QStringLiteral("stops.txt: missing from the feed");
        QTest::newRow("no fare_rules.txt") << QStringLiteral("fare_rules.txt") << QByteArray()
                                           << QStringLiteral("fare_rules.txt: missing from the feed");
        // A single line break stands for the empty table, because empty content in a row means
        // that the file is left out.
        QTest::newRow("empty file") << QStringLiteral("routes.txt") << QByteArray("\n")
                                    << QStringLiteral("routes.txt:1: no header line");
        QTest::newRow("required column missing")
            << QStringLiteral("stop_times.txt") << QByteArray("trip_id,stop_id\nT1,S1\n")
            << QStringLiteral("stop_times.txt:1: no column stop_sequence");
        // This message has no line number, unlike those about fields and values.
        QTest::newRow("not UTF-8") << QStringLiteral("stops.txt")
                                   << QByteArray("stop_id,stop_name\nS1,\x93\x8c\n")
                                   << QStringLiteral("stops.txt: not UTF-8 text");
        QTest::newRow("unclosed quote") << QStringLiteral("routes.txt") << QByteArray("route_id\nR\n\"Q\n")
                                        << QStringLiteral("routes.txt:3: a quoted field is not closed");
        QTest::newRow("text after a closing quote")
            << QStringLiteral("routes.txt") << QByteArray("route_id\n\"R\"x\n")
            << QStringLiteral("routes.txt:2: text after a closing quote");
        QTest::newRow("more fields than the header")
            << QStringLiteral("routes.txt") << QByteArray("route_id,route_short_name\nR,1,x\n")
            << QStringLiteral("routes.txt:2: 3 fields where the header has 2");
        QTest::newRow("stop_id twice")
            << QStringLiteral("stops.txt") << QByteArray("stop_id,stop_name\nS1,a\nS2,b\nS1,c\n")
            << QStringLiteral("stops.txt:4: stop_id \"S1\" is already on line 2");
        QTest::newRow("unknown parent station")
            << QStringLiteral("stops.txt") << QByteArray("stop_id,parent_station\nS1,\nS2,\nS3,X\n")
            << QStringLiteral("stops.txt:4: parent_station \"X\" is no other stop of the file");
        QTest::newRow("trip of an unknown route")
            << QStringLiteral("trips.txt") << QByteArray("route_id,trip_id\nR,T1\nQ,T2\n")
            << QStringLiteral("trips.txt:3: route_id \"Q\" is not in routes.txt");
        QTest::newRow("unknown stop in stop_times")
            << QStringLiteral("stop_times.txt")
            << QByteArray("trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S9,2\n")
            << QStringLiteral("stop_times.txt:3: stop_id \"S9\" is not in stops.txt");
        QTest::newRow("stop_sequence not a number")
            << QStringLiteral("stop_times.txt") << QByteArray("trip_id,stop_id,stop_sequence\nT1,S1,one\n")
            << QStringLiteral("stop_times.txt:2: stop_sequence \"one\" is no whole number of 0 or more");
        QTest::newRow("stop_sequence twice")
            << QStringLiteral("stop_times.txt")
            << QByteArray("trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,1\n")
            << QStringLiteral("stop_times.txt:3: stop_sequence 1 of trip \"T1\" appears twice");
        QTest::newRow("price not an amount")
            << QStringLiteral("fare_attributes.txt") << QByteArray("fare_id,price\nF100,100\nF120,百二十\n")
            << QStringLiteral("fare_attributes.txt:3: price \"百二十\" is no amount");
        QTest::newRow("rule of an unknown fare")
            << QStringLiteral("fare_rules.txt") << QByteArray("fare_id,origin_id\nF100,A\nF7,B\n")
            << QStringLiteral("fare_rules.txt:3: fare_id \"F7\" is not in fare_attributes.txt");
        // A header with neither trans_id nor table_name is not skipped as unknown. It is treated
        // as the current form and refused for the missing column, although a feed may leave this
        // file out altogether.
        QTest::newRow("translations of no known form")
            << QStringLiteral("translations.txt") << QByteArray("id,text\n1,a\n")
            << QStringLiteral("translations.txt:1: no column table_name");
    }
    void damagedFeedsAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        Files files = smallFeed();
        if (content.isEmpty())
            files.remove(file);
        else
            files[file] = content;
        QString got;
        QVERIFY(!Gtfs::Feed::fromFiles(files, &got));
        QCOMPARE(got, error);
    }

    void damagedArchivesAreRefused()
    {
        const QString notZip = m_dir.filePath(QStringLiteral("feed.zip"));
        // The folder helper serves here to write a single text file that is a zip by name alone.
        QVERIFY(writeFolder(m_dir.path(), {{QStringLiteral("feed.zip"), QByteArray("stop_id\nS1\n")}}));
        QString error;
        QVERIFY(!Gtfs::Feed::open(notZip, &error));
        QVERIFY2(error.startsWith(QStringLiteral("feed.zip: not a zip file")), qPrintable(error));

        QFile sampleFile(sampleFeed());
        QVERIFY(sampleFile.open(QIODevice::ReadOnly));
        const QByteArray zip = sampleFile.readAll();
        // A zip keeps its directory at the end, so the first half of one cannot be listed. The
        // data has no file name, and the message begins with "zip" instead.
        QVERIFY(!Gtfs::Feed::fromZipData(zip.left(zip.size() / 2), &error));
        QVERIFY2(error.startsWith(QStringLiteral("zip: not a zip file")), qPrintable(error));

        QVERIFY(!Gtfs::Feed::open(m_dir.filePath(QStringLiteral("absent.zip")), &error));
        QVERIFY2(error.endsWith(QStringLiteral("absent.zip: no such file or folder")), qPrintable(error));

        Files files = smallFeed();
        files.remove(QStringLiteral("trips.txt"));
        const QString partial = m_dir.filePath(QStringLiteral("partial.zip"));
        // The archive itself is whole; the missing table is found after unpacking and gives the
        // message that a feed from memory would give.
        QVERIFY(writeZip(partial, files));
        QVERIFY(!Gtfs::Feed::open(partial, &error));
        QCOMPARE(error, QStringLiteral("trips.txt: missing from the feed"));
    }

    void feedsAsZipFolderOrSubfolderWithByteOrderMarks_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("zip") << QStringLiteral("zip");
        QTest::newRow("zip of a folder") << QStringLiteral("zipped folder");
        QTest::newRow("folder") << QStringLiteral("folder");
    }
    void feedsAsZipFolderOrSubfolderWithByteOrderMarks()
    {
        QFETCH(QString, form);
        Files files = smallFeed();
        // The line ends are changed in place first, then the mark is put in front. A mark that was
        // not removed would stick to the first column name of each table, and a CR to the last.
        for (QByteArray& content : files)
            content = "\xEF\xBB\xBF" + content.replace("\n", "\r\n");
        // The name has no .zip ending, so the archives must be recognised by content. The copy of
        // the form is needed because replace() changes the string it is called on, and the form is
        // compared again below.
        const QString path = m_dir.filePath(QString(form).replace(u' ', u'_'));
        if (form == QLatin1String("folder"))
            QVERIFY(writeFolder(path, files));
        else
            QVERIFY(
                writeZip(path, files, form == QLatin1String("zip") ? QString() : QStringLiteral("feed/")));
        QString error;
        const auto feed = Gtfs::Feed::open(path, &error);
        QVERIFY2(feed, qPrintable(error));
        const Gtfs::ImportedRoute route = Gtfs::importRoute(*feed, {QStringLiteral("R"), {}, false});
        QVERIFY2(route.error.isEmpty(), qPrintable(route.error));
        QCOMPARE(route.stops[2].Chimei, QStringLiteral("終点町"));
        // Fares show that the rule tables were read through the marks and CR LF as well: to stop 3
        // the ride from stop 1 costs 150 and the shorter one from stop 2 costs 120.
        QCOMPARE(route.stops[2].Fare(1), int16_t(150));
        QCOMPARE(route.stops[2].Fare(2), int16_t(120));
    }
};

QTEST_GUILESS_MAIN(TestGtfsImport)
#include "tst_gtfsimport.moc"
