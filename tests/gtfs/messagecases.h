/*
 * Builds a table of named cases, each holding a callable that provokes one error or warning from a
 * parser, the feed reader, the fare query or the importer and returns its text. Most feed cases
 * start from smallFeed(), swap, drop or generate a few of its tables, and pass the result through
 * feedError, which stops at reading, or imported, which goes on to importRoute. The callables run
 * only when a caller invokes make, so building the table reads no input and fixes no language.
 * Cases that need a real path create their own temporary folder inside the callable, which is gone
 * again when it returns.
 */
#pragma once

#include "gtfsfixture.h"

#include "core/farequery.h"
#include "core/routecsv.h"
#include "core/routename.h"
#include "core/timetable.h"
#include "gtfs/faresourcefile.h"
#include "gtfs/gtfsimport.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// Each message of the file readers and the feed import, made by a real call, in the language
// installed when it is made.
namespace MessageCases {

using Files = QHash<QString, QByteArray>;

struct Case
{
    // Points at a string literal in all(), so it is neither owned nor freed here.
    const char* name;
    std::function<QString()> make;
};

// Gives a fixed marker when the feed is read after all, so a case that no longer fails shows up as
// text of its own and not as an empty message.
inline QString feedError(const Files& files)
{
    QString error;
    const auto feed = Gtfs::Feed::fromFiles(files, &error);
    return feed ? QStringLiteral("(accepted)") : error;
}

inline Files with(const QString& name, const QByteArray& bytes)
{
    Files files = smallFeed();
    // Replaces the table if smallFeed() has it and adds it otherwise. The other tables stay, so
    // the new bytes must still fit their ids unless the mismatch is the point of the case.
    files[name] = bytes;
    return files;
}

inline Files without(const QString& name)
{
    Files files = smallFeed();
    // Removing a name that is not in the hash does nothing, so a misspelt name would leave the
    // feed complete.
    files.remove(name);
    return files;
}

// The import's error, else its warnings one a line.
inline QString imported(const Files& files,
                        const Gtfs::ImportOptions& options = {QStringLiteral("R"), {}, false})
{
    QString error;
    const auto feed = Gtfs::Feed::fromFiles(files, &error);
    // A feed that cannot be read ends here with the reader's message, so an import case must
    // supply tables that the reader takes, or it shows the wrong layer's text.
    if (!feed)
        return error;
    const Gtfs::ImportedRoute route = Gtfs::importRoute(*feed, options);
    return route.error.isEmpty() ? route.warnings.join(u'\n') : route.error;
}

// A feed of one route over stops of the given zones, trip T, with the given fare tables.
inline Files zonedFeed(const QStringList& zones, const QByteArray& fareAttributes,
                       const QByteArray& fareRules)
{
    // The routes table stays as smallFeed() has it, so route R must exist there. The stops, the
    // trip, its times and both fare tables are replaced together, since they refer to each other's
    // ids.
    Files files = smallFeed();
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,stop_id,stop_sequence\n";
    for (qsizetype k = 0; k < zones.size(); ++k) {
        // The first arg() fills both %1 places and the second fills %2: k = 0 with zone A gives
        // "P1,停留所1,A". Stop ids and sequence numbers therefore both count from 1. Zones go in
        // unquoted, so they must hold no comma or quote.
        stops += QStringLiteral("P%1,停留所%1,%2\n").arg(k + 1).arg(zones[k]).toUtf8();
        times += QStringLiteral("T,P%1,%1\n").arg(k + 1).toUtf8();
    }
    files[QStringLiteral("stops.txt")] = stops;
    files[QStringLiteral("trips.txt")] = "route_id,trip_id\nR,T\n";
    files[QStringLiteral("stop_times.txt")] = times;
    files[QStringLiteral("fare_attributes.txt")] = fareAttributes;
    files[QStringLiteral("fare_rules.txt")] = fareRules;
    return files;
}

// A route of count stops in one zone, one fare.
inline Files longFeed(int count)
{
    // Unlike zonedFeed this leaves the fare prices of smallFeed() in place, so F100 must be
    // defined there for the rule from Z to Z to refer to a known fare.
    Files files = smallFeed();
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,stop_id,stop_sequence\n";
    for (int k = 1; k <= count; ++k) {
        stops += "P" + QByteArray::number(k) + ",停留所" + QByteArray::number(k) + ",Z\n";
        times += "T1,P" + QByteArray::number(k) + ',' + QByteArray::number(k) + '\n';
    }
    files[QStringLiteral("stops.txt")] = stops;
    files[QStringLiteral("trips.txt")] = "route_id,trip_id\nR,T1\n";
    files[QStringLiteral("stop_times.txt")] = times;
    files[QStringLiteral("fare_rules.txt")] = "fare_id,origin_id,destination_id\nF100,Z,Z\n";
    return files;
}

// Eleven stops that pass zones A and B several times, with two fares for A to B, 200 and 100, and
// 150 for any other pair. The zones alone can't settle an A to B ride: stop 1 to stop 2 is one
// stop long, stop 1 to stop 11 is ten. With byDistance the times also carry a travelled distance.
inline Files loopFeed(bool byDistance)
{
    QStringList zones;
    for (const char* zone : {"A", "B", "C", "D", "A", "C", "B", "A", "B", "A", "B"})
        zones << QLatin1String(zone);
    Files files = zonedFeed(zones, "fare_id,price\nF100,100\nF150,150\nF200,200\n",
                            "fare_id,origin_id,destination_id\nF150,,\nF200,A,B\nF100,A,B\n");
    if (byDistance) {
        QByteArray times = "trip_id,stop_id,stop_sequence,shape_dist_traveled\n";
        // Distance grows by 100 a stop, so stop 5 lies at 400 and stop 7 at 600, a ride of 200.
        // The trip id must stay T, the one zonedFeed put in trips.txt.
        for (int k = 0; k < zones.size(); ++k)
            times += "T,P" + QByteArray::number(k + 1) + ',' + QByteArray::number(k + 1) + ',' +
                     QByteArray::number(k * 100) + '\n';
        files[QStringLiteral("stop_times.txt")] = times;
    }
    return files;
}

// Puts each two neighbouring stops in one zone and gives every zone a fare of its own by origin
// alone. 80 stops make 40 zones with fares from 100 to 178, 160 stops make 80 zones with fares up
// to 258.
inline Files ticketNumbersFeed(int stops)
{
    QStringList zones;
    QByteArray attributes = "fare_id,price\n";
    QByteArray rules = "fare_id,origin_id\n";
    for (int k = 0; k < stops; ++k) {
        zones << QStringLiteral("Z%1").arg(k / 2);
        // Only the even stop of a pair writes the fare and its rule, as a second row would repeat
        // the fare id. For k = 6 the rows are "F6,106" and "F6,Z3", and stop k = 7 falls in Z3
        // without adding any.
        if (k % 2 == 0) {
            attributes += "F" + QByteArray::number(k) + ',' + QByteArray::number(100 + k) + '\n';
            rules += "F" + QByteArray::number(k) + ",Z" + QByteArray::number(k / 2) + '\n';
        }
    }
    return zonedFeed(zones, attributes, rules);
}

// Eight stops in eight zones make 8 * 7 / 2 = 28 rides, and the one rule covers Z0 to Z1, which
// leaves 27 rides with no fare rule.
inline Files missingPairsFeed()
{
    QStringList zones;
    for (int k = 0; k < 8; ++k)
        zones << QStringLiteral("Z%1").arg(k);
    return zonedFeed(zones, "fare_id,price\nF100,100\n", "fare_id,origin_id,destination_id\nF100,Z0,Z1\n");
}

// Two stops, 駅前 and 市役所, the first issuing ticket number ticket.
inline std::vector<StopRecord> twoStops(int16_t ticket)
{
    std::vector<StopRecord> stops(2);
    stops[0].Chimei = QStringLiteral("駅前");
    stops[0].SeiriNum = ticket;
    stops[1].Chimei = QStringLiteral("市役所");
    stops[1].SeiriNum = 2;
    return stops;
}

// Keeps only the message and drops what the search returns. The first stop's ticket is 1 here; the
// cases vary the text and the stop to search after.
inline QString findStop(const QString& text, int after)
{
    QString error;
    FareQuery::findStop(twoStops(1), text, after, &error);
    return error;
}

// Returns whatever message the parser left, with no marker for accepted input, so the cases pass
// only bytes that are to be refused.
inline QString fareSources(const QByteArray& bytes)
{
    QString error;
    Gtfs::FareSourceFile::parse(bytes, &error);
    return error;
}

// Opens a folder or a zip file by its path, with the same marker as feedError if that succeeds.
// The path must still exist during the call, so callers keep their QTemporaryDir alive around it.
inline QString openPath(const QString& path)
{
    QString error;
    return Gtfs::Feed::open(path, &error) ? QStringLiteral("(accepted)") : error;
}

inline QList<Case> all()
{
    // The lambdas below outlive this function, so those that use these names capture them by value
    // with [=]. A capture by reference would dangle as soon as the list is returned.
    const QString stops = QStringLiteral("stops.txt");
    const QString routes = QStringLiteral("routes.txt");
    const QString trips = QStringLiteral("trips.txt");
    const QString times = QStringLiteral("stop_times.txt");
    const QString fares = QStringLiteral("fare_attributes.txt");
    const QString rules = QStringLiteral("fare_rules.txt");
    return {
        // The route table's CSV.
        {"csv quote", [] { return RouteCsv::parse("a,1\n\"b,2\n").error; }},
        {"csv after quote", [] { return RouteCsv::parse("a,1\n\"b\"x,2\n").error; }},
        {"csv field", [] { return RouteCsv::parse("a,x\n").error; }},
        {"csv stops",
         [] {
             // 302 rows that are each valid alone, so the number of stops is the only thing to
             // complain about. The same count is used for the import in "import too many stops".
             QByteArray csv;
             for (int k = 0; k < 302; ++k)
                 csv += "a,1\n";
             return RouteCsv::parse(csv).error;
         }},
        {"csv code page", [] { return RouteCsv::parse("a,1\n\xf0\x9f\x98\x80,1\n").error; }},
        {"csv long name", [] { return RouteCsv::parse(QByteArray(70000, 'a') + ",1\n").error; }},
        {"csv fares", [] { return RouteCsv::parse("a" + QByteArray(",1").repeated(153) + "\n").error; }},
        // The timetable.
        {"timetable size",
         [] { return TimetableFile::parse(QByteArray(TimetableFile::MaxBytes + 1, '1')).error; }},
        {"timetable fields", [] { return TimetableFile::parse("1,07:00:00\n").error; }},
        {"timetable row", [] { return TimetableFile::parse("x,07:00:00,07:00:00\n").error; }},
        {"timetable order",
         [] { return TimetableFile::parse("3,07:00:00,07:00:00\n2,07:01:00,07:01:00\n").error; }},
        {"timetable time",
         [] { return TimetableFile::parse("1,07:00:00,07:00:00\n2,8:61:00,08:02:00\n").error; }},
        {"timetable departure", [] { return TimetableFile::parse("1,07:05:00,07:00:00\n").error; }},
        {"timetable quote", [] { return TimetableFile::parse("1,\"07:00:00,07:00:00\n").error; }},
        {"timetable version", [] { return TimetableFile::parse("nubara-timetable,x\n").error; }},
        {"timetable newer", [] { return TimetableFile::parse("nubara-timetable,9\n").error; }},
        {"timetable row before trip",
         [] { return TimetableFile::parse("nubara-timetable,2\n1,08:00:00,08:00:00,1,S1\n").error; }},
        {"timetable trip without rows",
         [] {
             // T2 opens directly after T1, so T1 has had no row by the time the next trip starts.
             return TimetableFile::parse(
                        "nubara-timetable,2\ntrip,T1,平日,1111100,,\ntrip,T2,平日,1111100,,\n")
                 .error;
         }},
        {"timetable trip fields", [] { return TimetableFile::parse("nubara-timetable,2\ntrip,T1\n").error; }},
        {"timetable days",
         [] { return TimetableFile::parse("nubara-timetable,2\ntrip,T1,平日,11x,,\n").error; }},
        {"timetable date",
         [] { return TimetableFile::parse("nubara-timetable,2\ntrip,T1,平日,1111100,2024-04-01,\n").error; }},
        {"timetable row fields",
         [] {
             // Three fields are the form the cases without a header line use. Under the version 2
             // header this row lacks the last two, which "timetable row before trip" does give as
             // "1,S1".
             return TimetableFile::parse("nubara-timetable,2\ntrip,T1,平日,1111100,,\n1,08:00:00,08:00:00\n")
                 .error;
         }},
        {"timetable arrival",
         [] { return TimetableFile::parse("1,08:00:00,08:05:00\n2,08:03:00,08:06:00\n").error; }},
        {"timetable stop_sequence",
         [] {
             // The row has all five fields and good times, so the x in fourth place is the only
             // thing wrong with it.
             return TimetableFile::parse(
                        "nubara-timetable,2\ntrip,T1,平日,1111100,,\n1,08:00:00,08:00:00,x,S1\n")
                 .error;
         }},
        // The feed's files.
        {"feed missing file", [=] { return feedError(without(stops)); }},
        {"feed missing fare rules", [=] { return feedError(without(rules)); }},
        {"feed no header", [=] { return feedError(with(routes, "\n")); }},
        {"feed no column", [=] { return feedError(with(times, "trip_id,stop_id\nT1,S1\n")); }},
        {"feed not utf-8", [=] { return feedError(with(stops, "stop_id,stop_name\nS1,\xff\n")); }},
        {"feed quote", [=] { return feedError(with(routes, "route_id\nR\n\"Q\n")); }},
        {"feed after quote", [=] { return feedError(with(routes, "route_id\n\"R\"x\n")); }},
        {"feed fields", [=] { return feedError(with(routes, "route_id,route_short_name\nR,1,x\n")); }},
        {"feed already", [=] { return feedError(with(stops, "stop_id,stop_name\nS1,a\nS2,b\nS1,c\n")); }},
        {"feed parent", [=] { return feedError(with(stops, "stop_id,parent_station\nS1,\nS2,\nS3,X\n")); }},
        {"feed empty", [=] { return feedError(with(stops, "stop_id,stop_name\n,a\n")); }},
        {"feed route twice", [=] { return feedError(with(routes, "route_id\nR\nR\n")); }},
        {"feed not in routes", [=] { return feedError(with(trips, "route_id,trip_id\nR,T1\nQ,T2\n")); }},
        {"feed trip twice", [=] { return feedError(with(trips, "route_id,trip_id\nR,T1\nR,T1\n")); }},
        {"feed not in trips",
         [=] { return feedError(with(times, "trip_id,stop_id,stop_sequence\nT9,S1,1\n")); }},
        {"feed not in stops",
         [=] { return feedError(with(times, "trip_id,stop_id,stop_sequence\nT1,S9,1\n")); }},
        {"feed sequence", [=] { return feedError(with(times, "trip_id,stop_id,stop_sequence\nT1,S1,x\n")); }},
        {"feed sequence twice",
         [=] {
             // The second 1 comes after a 2, so comparing each row with the one before would not
             // find it. The next case covers the repeat in neighbouring rows.
             return feedError(with(times, "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,2\nT1,S3,1\n"));
         }},
        {"feed sequence twice in a row",
         [=] { return feedError(with(times, "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,1\n")); }},
        {"feed fare twice", [=] { return feedError(with(fares, "fare_id,price\nF100,100\nF100,120\n")); }},
        {"feed price", [=] { return feedError(with(fares, "fare_id,price\nF100,cheap\n")); }},
        {"feed not in fares",
         [=] { return feedError(with(rules, "fare_id,route_id,origin_id,destination_id\nF9,R,A,B\n")); }},
        {"feed translations",
         [] {
             // The row names a table, a field and a language but leaves both record_id and
             // field_value empty, so nothing tells which stop name it translates.
             Files files = smallFeed();
             files[QStringLiteral("translations.txt")] =
                 "table_name,field_name,language,translation,record_id,field_value\n"
                 "stops,stop_name,ja-Hrkt,えきまえ,,\n";
             return feedError(files);
         }},
        {"feed long record",
         [=] {
             // One quoted field of 17 MiB, 17825792 bytes, closed properly, so its length is what
             // sets it apart and not its quoting.
             return feedError(with(stops, "stop_id,stop_name\nS1,\"" + QByteArray(17 << 20, 'a') + "\"\n"));
         }},
        {"feed cancelled",
         [] {
             // The callback answers false from its first call, which tells open() to give up. The
             // archive itself is a real one made from smallFeed(), so the message comes from the
             // cancelling and not from the data.
             QTemporaryDir dir;
             const QString zip = dir.filePath(QStringLiteral("feed.zip"));
             writeZip(zip, smallFeed());
             QString error;
             Gtfs::Feed::open(zip, &error, [](qint64, qint64) { return false; });
             return error;
         }},
        {"feed no such file",
         [] {
             // The temporary folder has a different name on each run, so its path is replaced by
             // DIR to keep the text the same from run to run.
             QTemporaryDir dir;
             return openPath(dir.filePath(QStringLiteral("nothing.zip")))
                 .replace(dir.path(), QStringLiteral("DIR"));
         }},
        {"feed not a zip",
         [] {
             // The file is closed before it is opened as a feed, so its bytes are on disk and not
             // still in QFile's buffer.
             QTemporaryDir dir;
             QFile file(dir.filePath(QStringLiteral("text.zip")));
             file.open(QIODevice::WriteOnly);
             file.write("not a zip at all, but long enough to be looked at by libzip\n");
             file.close();
             return openPath(file.fileName());
         }},
        {"feed zip data",
         [] {
             // The bytes begin with PK, as a zip file does, but no archive follows.
             QString error;
             Gtfs::Feed::fromZipData("PK not a zip", &error);
             return error;
         }},
        {"feed folder file not regular",
         [] {
             // Needs a folder feed whose stops.txt is itself a directory. The file has to be
             // removed first, because mkdir fails while something of that name exists.
             QTemporaryDir dir;
             const QString folder = dir.filePath(QStringLiteral("feed"));
             writeFolder(folder, smallFeed());
             QFile::remove(QDir(folder).filePath(QStringLiteral("stops.txt")));
             QDir(folder).mkdir(QStringLiteral("stops.txt"));
             return openPath(folder);
         }},
        // The fare from one stop to another, its sources and the route's name.
        {"fare no stop", [] { return findStop(QStringLiteral("終点"), 0); }},
        {"fare no stop after", [] { return findStop(QStringLiteral("駅前"), 1); }},
        {"fare order", [] { return FareQuery::between(twoStops(1), 2, 1, 10).error; }},
        {"fare no column", [] { return FareQuery::between(twoStops(0), 1, 2, 10).error; }},
        {"fare sources header", [] { return fareSources("stop,ticket\n"); }},
        {"fare sources fields",
         [] {
             return fareSources(
                 "stop,ticket,basis,fare_id,price,line,route_id,origin_id,destination_id\n1,1,rule\n");
         }},
        {"fare sources stop",
         [] {
             // All nine fields are there and the others are well formed, so x in place of the stop
             // number is what is refused.
             return fareSources("stop,ticket,basis,fare_id,price,line,route_id,origin_id,destination_id\nx,1,"
                                "rule,F,100,2,R,A,B\n");
         }},
        {"fare sources basis",
         [] {
             // Stop, ticket and the other fields are good here; only the word "guess" is no known
             // basis.
             return fareSources("stop,ticket,basis,fare_id,price,line,route_id,origin_id,destination_id\n1,1,"
                                "guess,F,100,2,R,A,B\n");
         }},
        {"route name header",
         [] {
             QString error;
             RouteNameFile::parse("name\n", &error);
             return error;
         }},
        // The import.
        {"import no route",
         [] {
             return imported(smallFeed(), {QStringLiteral("Q"), {}, false});
         }},
        {"import no trip",
         [] {
             return imported(smallFeed(), {QStringLiteral("R"), QStringLiteral("T9"), false});
         }},
        {"import no trips",
         [] {
             // Adds a second route by appending a line, which relies on the table of smallFeed()
             // ending in a line break and having these three columns in this order. No trip
             // belongs to Q, so the route is found but has nothing to import.
             Files files = smallFeed();
             files[QStringLiteral("routes.txt")] += "Q,2,支線\n";
             return imported(files, {QStringLiteral("Q"), {}, false});
         }},
        {"import one stop",
         [=] {
             // T1 is asked for by name because T2 has two stops and could be imported.
             return imported(with(times, "trip_id,stop_id,stop_sequence\nT1,S1,1\nT2,S1,1\nT2,S2,2\n"),
                             {QStringLiteral("R"), QStringLiteral("T1"), false});
         }},
        {"import too many stops", [] { return imported(longFeed(302)); }},
        {"import long name",
         [] {
             Files files = smallFeed();
             // U+99C5 takes three bytes in UTF-8, so the name is 98304 bytes long; in Shift-JIS,
             // at two bytes each, it would take 65536, one more than 16 bits can count. The
             // replacement works only while smallFeed() has a stop called 市役所.
             files[QStringLiteral("stops.txt")].replace("市役所", QString(32768, QChar(0x99C5)).toUtf8());
             return imported(files);
         }},
        {"import price",
         [] {
             // 100.5 is a number, unlike "cheap" in "feed price", but no whole amount.
             return imported(zonedFeed({QStringLiteral("A"), QStringLiteral("B")},
                                       "fare_id,price\nF100,100.5\n",
                                       "fare_id,origin_id,destination_id\nF100,A,B\n"));
         }},
        {"import code page names",
         [] {
             Files files = smallFeed();
             // Two characters that Shift-JIS cannot hold: the ligature U+FB01, which compatibility
             // normalization turns into the two letters f and i, and U+20BB7, which lies outside
             // the 16-bit range and has no such substitute.
             files[QStringLiteral("stops.txt")].replace("市役所",
                                                        QStringLiteral("ﬁ市役所\U00020BB7").toUtf8());
             return imported(files);
         }},
        {"import no rule",
         [] {
             // The only rule runs from B to A, while the trip runs from A to B, so the one ride
             // has no rule. The empty route_id ties the rule to no route.
             return imported(zonedFeed({QStringLiteral("A"), QStringLiteral("B")},
                                       "fare_id,price\nF100,100\n",
                                       "route_id,origin_id,destination_id,fare_id\n,B,A,F100\n"));
         }},
        {"import missing pairs", [] { return imported(missingPairsFeed()); }},
        {"import only fare",
         [] {
             // Again no rule fits A to B, but both rules name route R, and their two fares, though
             // different ids, cost the same 100. That leaves one price for the route.
             return imported(
                 zonedFeed({QStringLiteral("A"), QStringLiteral("B")}, "fare_id,price\nF100,100\nF100b,100\n",
                           "route_id,origin_id,destination_id,fare_id\nR,B,A,F100\nR,C,C,F100b\n"));
         }},
        {"import conflict",
         [] {
             // Two rules for the same zones with different prices, on a trip with a single ride,
             // so no shorter or longer ride exists to tell them apart as in loopFeed.
             return imported(
                 zonedFeed({QStringLiteral("A"), QStringLiteral("B")}, "fare_id,price\nF100,100\nF120,120\n",
                           "route_id,origin_id,destination_id,fare_id\nR,A,B,F100\nR,A,B,F120\n"));
         }},
        {"import loop by stops", [] { return imported(loopFeed(false)); }},
        {"import loop by distance", [] { return imported(loopFeed(true)); }},
        {"import ticket numbers", [] { return imported(ticketNumbersFeed(80)); }},
        {"import ticket numbers shared",
         [] {
             // Twice the stops of the case before, with the last import option switched on.
             return imported(ticketNumbersFeed(160), {QStringLiteral("R"), {}, true});
         }},
        {"import ticket numbers beyond 150", [] { return imported(longFeed(160)); }},
    };
}

} // namespace MessageCases
