// hy3tool: route fare files for route-data authors; usageText() says how to call it.

#include "core/farequery.h"
#include "core/routecsv.h"
#include "core/routedatafiles.h"
#include "core/routefile.h"
#include "core/routename.h"
#include "core/routetable.h"
#include "core/timetable.h"
#include "gtfs/allroutes.h"
#include "gtfs/faresourcefile.h"
#include "gtfs/gtfsimport.h"
#include "platform/filereading.h"
#include "platform/savefile.h"
#include "platform/uilanguage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace {

// Returning 1 lets callers write "return fail(...)". It stays apart from 2, which fare() and
// gtfs() return for wrong arguments and main() turns into the usage text. Messages go to standard
// error so that redirected CSV or lists on standard output hold data only.
int fail(const QString& message)
{
    QTextStream(stderr) << "hy3tool: " << message << Qt::endl;
    return 1;
}

// 302 rows of a 65,535-byte name (three bytes a character in UTF-8, quoted) and 151 numbers of
// six characters: no full table comes near it.
constexpr qint64 MaxCsvBytes = 64 * 1024 * 1024;
// 301 records of a 65,535-byte name and 152 numbers, and the count.
constexpr qint64 MaxReadingsBytes = 16 * 1024 * 1024;
// One record counts as a 2-byte length, a name of up to 65,535 bytes and 152 two-byte numbers,
// 65,841 bytes together; the last 2 bytes are the stop count. The cast comes first so that the
// product is worked out in 64 bits.
constexpr qint64 MaxRouteBytes = qint64(RouteTable::RowCount) * (2 + 0xFFFF + 152 * 2) + 2;

// The whole of bytes on standard output, or a message when any of it could not be written.
int writeOut(const QByteArray& bytes)
{
    // write() may take only part of the bytes, so done keeps the offset of the first unwritten
    // one. If 100 bytes are given and 60 are taken, the next call starts at offset 60 with 40
    // left. Empty input skips the loop and counts as success.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        // A signal arrived before anything was written; done is unchanged, so the same range is
        // tried again.
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 does not set errno, so EIO stands in for it. Treating 0 as a failure also
        // keeps the loop from running forever without progress.
        if (n <= 0)
            return fail(QCoreApplication::translate("hy3tool", "標準出力に書けません: %1")
                            .arg(fileErrorText(n < 0 ? errno : EIO)));
        done += n;
    }
    return 0;
}

// The stops of a fare file; empty with *error when it cannot be read.
std::vector<StopRecord> readStops(const QString& path, QString* error)
{
    // Not const, because QBuffer takes a pointer to a byte array it may change. The buffer works
    // on these bytes in place, so read has to outlive file.
    FileRead read = readRegularFile(path, MaxRouteBytes);
    if (!read.ok()) {
        *error = fileReadError(path, read, MaxRouteBytes);
        return {};
    }
    QBuffer file(&read.bytes);
    file.open(QIODevice::ReadOnly);
    // A file too short to hold a count is treated as count 0 and so falls into the range error
    // below.
    const int count = RouteFile::readCount(file).value_or(0);
    // Refusing 0 here matters to the caller: fare() takes an empty vector as the sign of an error
    // and then prints *error, which must have been filled.
    if (count < 1 || count > RouteTable::RowCount) {
        *error = QCoreApplication::translate("hy3tool", "%1: 停留所数 %2 は 1 から %3 までではありません。")
                     .arg(path)
                     .arg(count)
                     .arg(RouteTable::RowCount);
        return {};
    }
    // The records follow the count directly, so this call relies on readCount() having moved the
    // buffer past it.
    const RouteFile::Records records = RouteFile::readRecords(file, count);
    if (records.truncatedAt) {
        *error = QCoreApplication::translate("hy3tool", "%1 は停留所 %2 の途中で終わっています。")
                     .arg(path)
                     .arg(records.truncatedAt);
        return {};
    }
    return records.stops;
}

// Takes FILE FROM TO, optionally followed by --child-unit and its value. Returns 2 for arguments
// it does not accept, 1 after a reported error and 0 on success. Text is gathered first and
// written once, so an error on the way leaves standard output empty.
int fare(const QStringList& args)
{
    int childUnit = 10;
    if (args.size() == 5 && args[3] == QLatin1String("--child-unit")) {
        // toInt() gives 0 for text that is not a number, so "abc" is refused by the same test as
        // 7.
        childUnit = args[4].toInt();
        if (childUnit != 1 && childUnit != 5 && childUnit != 10)
            return 2;
    } else if (args.size() != 3) {
        return 2;
    }
    QString error;
    const std::vector<StopRecord> stops = readStops(args[0], &error);
    if (stops.empty())
        return fail(error);
    // Stop numbers start at 1, and 0 means not found, with the reason in error. That is why the
    // vector is indexed with from - 1 and to - 1 below.
    const int from = FareQuery::findStop(stops, args[1], 0, &error);
    if (from == 0)
        return fail(error);
    // Passing from lets a name that occurs twice mean the stop after boarding. With the same name
    // at stops 3 and 9 and boarding at 5, the answer is 9.
    const int to = FareQuery::findStop(stops, args[2], from, &error);
    if (to == 0)
        return fail(error);
    const FareQuery::Answer answer = FareQuery::between(stops, from, to, childUnit);
    if (!answer.error.isEmpty())
        return fail(answer.error);
    QString text =
        QCoreApplication::translate("hy3tool", "乗車: %1 %2（整理券 %3）")
            .arg(from)
            .arg(stops[std::size_t(from - 1)].Chimei)
            .arg(answer.ticket) +
        u'\n' +
        QCoreApplication::translate("hy3tool", "降車: %1 %2").arg(to).arg(stops[std::size_t(to - 1)].Chimei) +
        u'\n' + QCoreApplication::translate("hy3tool", "運賃: %1").arg(answer.fare) + u'\n' +
        QCoreApplication::translate("hy3tool", "小児運賃: %1（%2 円単位に切り上げ）")
            .arg(answer.child)
            .arg(childUnit) +
        u'\n';
    // An imported route keeps its fares' rules beside it.
    const QString sourcesPath = Gtfs::FareSourceFile::pathBeside(args[0]);
    const FileRead read = readRegularFile(sourcesPath, Gtfs::FareSourceFile::MaxBytes);
    // No rules file is the normal case for a route that was not imported, so the fare is printed
    // without a rule. A file that exists but cannot be read or parsed is an error instead.
    if (read.status == FileRead::Missing)
        return writeOut(text.toUtf8());
    if (!read.ok())
        return fail(fileReadError(sourcesPath, read, Gtfs::FareSourceFile::MaxBytes));
    const auto sources = Gtfs::FareSourceFile::parse(read.bytes, &error);
    if (!sources)
        return fail(QStringLiteral("%1: %2").arg(sourcesPath, error));
    const QHash<std::pair<int, int>, Gtfs::FareSource> cells = Gtfs::FareSourceFile::byCell(*sources);
    // The key is the alighting stop's number and the ticket number, not the boarding stop's
    // number, as stops may share a ticket.
    const auto cell = cells.constFind(std::pair(to, answer.ticket));
    if (cell != cells.constEnd()) {
        text +=
            QCoreApplication::translate("hy3tool", "運賃規則: %1").arg(Gtfs::FareSourceFile::describe(*cell));
        // The rules file keeps the price found at import, while the fare file may have been edited
        // since. If 210 was recorded and the table now gives 230, the note names 230. A basis of
        // None has no price to compare.
        if (cell->basis != Gtfs::FareBasis::None && cell->price != answer.fare)
            text += QCoreApplication::translate("hy3tool", "（取り込んだ後に %1 円に変えられています）")
                        .arg(answer.fare);
        text += u'\n';
    }
    return writeOut(text.toUtf8());
}

// Unlike readStops(), a count of 0 is accepted here. Nothing reaches standard output until the
// whole file has been read, so a cut-off file never yields half a table.
int dump(const QString& path)
{
    FileRead read = readRegularFile(path, MaxRouteBytes);
    if (!read.ok())
        return fail(fileReadError(path, read, MaxRouteBytes));
    QBuffer file(&read.bytes);
    file.open(QIODevice::ReadOnly);
    const std::optional<int16_t> count = RouteFile::readCount(file);
    // The board and the editor refuse a file without its count.
    if (!count)
        return fail(QCoreApplication::translate("hy3tool",
                                                "%1 は運賃ファイルではありません（停留所数がありません）。")
                        .arg(path));
    // The count is a signed 16-bit number, so stored bytes can give a negative one; it must not
    // reach readRecords().
    if (*count < 0)
        return fail(
            QCoreApplication::translate("hy3tool", "%1: 停留所数 %2 が負です。").arg(path).arg(*count));
    const RouteFile::Records records = RouteFile::readRecords(file, *count);
    if (records.truncatedAt)
        return fail(QCoreApplication::translate("hy3tool", "%1 は停留所 %2 の途中で終わっています。")
                        .arg(path)
                        .arg(records.truncatedAt));
    return writeOut(RouteCsv::dump(records.stops));
}

// The output is saved only after the whole CSV has parsed, so a mistake in the input leaves an
// existing fare file untouched.
int build(const QString& in, const QString& outPath)
{
    const FileRead read = readRegularFile(in, MaxCsvBytes);
    if (read.status == FileRead::TooLarge)
        return fail(
            QCoreApplication::translate("hy3tool", "%1: %2 バイトより大きく、%3 停留所の表にも収まりません。")
                .arg(in)
                .arg(MaxCsvBytes)
                .arg(RouteTable::RowCount));
    if (!read.ok())
        return fail(fileReadError(in, read, MaxCsvBytes));
    const RouteCsv::Parsed parsed = RouteCsv::parse(read.bytes);
    if (!parsed.error.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(in, parsed.error));
    // saveFile() reports success as an empty string and a failure as its message.
    const QString error = saveFile(outPath, RouteFile::write(parsed.stops));
    return error.isEmpty() ? 0 : fail(error);
}

// Keeps a feed's text from breaking the tab-separated list or a one-line message. Each character
// is replaced singly, so the length stays the same: "A\r\nB" becomes "A", two spaces and "B". The
// text is taken by value, so the caller's string does not change.
QString oneLine(QString text)
{
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

int gtfsRoutes(const QString& path)
{
    QString error;
    const auto feed = Gtfs::Feed::open(path, &error);
    if (!feed)
        return fail(error);
    // The list is built in memory so that it goes through writeOut(), which notices a failed
    // write.
    QString lines;
    QTextStream out(&lines);
    for (const Gtfs::RouteSummary& route : feed->routes())
        out << oneLine(route.routeId) << '\t' << oneLine(route.name) << '\t' << route.tripCount << '\t'
            << route.longestTripStops << '\n';
    out.flush();
    return writeOut(lines.toUtf8());
}

// Every route into one folder, as the single import numbers and writes them, with routes.csv.
int gtfsAll(const QString& feedPath, const QString& folder, const QStringList& rest)
{
    Gtfs::AllRoutesOptions options;
    options.fareFolder = folder;
    options.announcementFolder = folder;
    // The one option allowed after the folder is --share-numbers; repeating it changes nothing,
    // and anything else returns 2 before the disk is touched.
    for (const QString& arg : rest) {
        if (arg != QLatin1String("--share-numbers"))
            return 2;
        options.shareNumbers = true;
    }
    // Checked before mkpath() so that a file standing in the folder's place gets its own message.
    if (QFileInfo::exists(folder) && !QFileInfo(folder).isDir())
        return fail(QCoreApplication::translate("hy3tool", "%1 はフォルダーではありません。").arg(folder));
    if (!QDir().mkpath(folder))
        return fail(QCoreApplication::translate("hy3tool", "フォルダー %1 を作れません。").arg(folder));
    QString error;
    const auto feed = Gtfs::Feed::open(feedPath, &error);
    if (!feed)
        return fail(error);
    // Every file put on the disk at once rather than one by one.
    Gtfs::DiskFiles files(MaxReadingsBytes, Gtfs::DiskFiles::Writes::Batch);
    const Gtfs::AllRoutesReport report = Gtfs::importAllRoutes(*feed, options, files);
    // One report: each route with its warnings under it.
    QTextStream err(stderr);
    for (const Gtfs::RouteReport& route : report.routes) {
        // Routes with neither warnings nor an error stay silent.
        if (route.warnings.isEmpty() && route.error.isEmpty())
            continue;
        // A number above 0 belongs to a route with a fare file, which the line names; otherwise
        // the line gives the reason it was not written.
        err << "hy3tool: "
            << (route.number > 0 ? QCoreApplication::translate("hy3tool", "系統 %1（%2） → %3:")
                                       .arg(oneLine(route.routeId), oneLine(route.name),
                                            RouteDataFiles::routeFileName(route.number))
                                 : QCoreApplication::translate("hy3tool", "系統 %1（%2）は書いていません: %3")
                                       .arg(oneLine(route.routeId), oneLine(route.name), route.error))
            << '\n';
        for (const QString& warning : route.warnings)
            err << "hy3tool:   " << QCoreApplication::translate("hy3tool", "注意: %1").arg(warning) << '\n';
    }
    // fail() uses a stream of its own on standard error. Without this flush its closing message
    // could come out before the route lines still held in err.
    err.flush();
    if (!report.error.isEmpty())
        return fail(report.error);
    // One route that failed makes the exit status 1, even when the others were written.
    if (report.failedCount() > 0)
        return fail(QCoreApplication::translate("hy3tool", "%1 系統のうち %2 系統は書いていません。")
                        .arg(report.routes.size())
                        .arg(report.failedCount()));
    return 0;
}

// "<n>.hy3" gives "<n>" + suffix in its folder.
QString besideRoute(const QString& routePath, const QString& suffix)
{
    // completeBaseName() drops only the last extension: "out/12.hy3" with "name.csv" gives
    // "out/12name.csv", and "a.b.hy3" gives "a.bname.csv".
    const QFileInfo info(routePath);
    return info.dir().filePath(info.completeBaseName() + suffix);
}

// Takes FEED ROUTE_ID OUT and then options, or FEED --all DIR. Everything is read and converted in
// memory first, then every output path is checked, and only then is the first file saved. Returns
// 2 for wrong arguments.
int gtfs(const QStringList& args)
{
    if (args.size() < 3)
        return 2;
    // --all stands where the route ID would be, so it has to be tested before args[1] is used as
    // one.
    if (args[1] == QLatin1String("--all"))
        return gtfsAll(args[0], args[2], args.mid(3));
    Gtfs::ImportOptions options;
    options.routeId = args[1];
    QString readingsPath;
    QString announcementsPath;
    QString timetablePath;
    for (qsizetype i = 3; i < args.size(); ++i) {
        const QString& arg = args[i];
        // The one option without a value; it is handled before the check below, which would refuse
        // it as the last argument.
        if (arg == QLatin1String("--share-numbers")) {
            options.shareNumbers = true;
            continue;
        }
        // From here on each option needs a value, which ++i consumes. "--trip" at the very end
        // returns 2 rather than reading past the list.
        if (i + 1 >= args.size())
            return 2;
        if (arg == QLatin1String("--trip"))
            options.tripId = args[++i];
        else if (arg == QLatin1String("--readings"))
            readingsPath = args[++i];
        else if (arg == QLatin1String("--announcements"))
            announcementsPath = args[++i];
        else if (arg == QLatin1String("--timetable"))
            timetablePath = args[++i];
        else
            return 2;
    }
    QString error;
    const auto feed = Gtfs::Feed::open(args[0], &error);
    if (!feed)
        return fail(error);
    // The readings file is merged into, so it must be readable before anything is written.
    QByteArray existingReadings;
    // A missing readings file is allowed: the merge then starts from empty bytes and the file is
    // created.
    if (!readingsPath.isEmpty()) {
        FileRead read = readRegularFile(readingsPath, MaxReadingsBytes);
        if (!read.ok() && read.status != FileRead::Missing)
            return fail(fileReadError(readingsPath, read, MaxReadingsBytes));
        existingReadings = std::move(read.bytes);
    }
    const Gtfs::ImportedRoute route = Gtfs::importRoute(*feed, options);
    if (!route.error.isEmpty())
        return fail(route.error);
    QTextStream err(stderr);
    for (const QString& warning : route.warnings)
        err << "hy3tool: " << QCoreApplication::translate("hy3tool", "注意: %1").arg(warning) << '\n';
    // Puts the warnings out before a later fail() writes through its own stream.
    err.flush();
    // An empty path means the output was not asked for, and both loops below skip it. The first
    // entry and the last two have paths derived from OUT, so they are written on each import.
    const QList<std::pair<QString, QByteArray>> outputs{
        {args[2], RouteFile::write(route.stops)},
        {announcementsPath, announcementsPath.isEmpty() ? QByteArray() : Gtfs::announcementFile(route)},
        {readingsPath, readingsPath.isEmpty() ? QByteArray() : Gtfs::mergeReadings(existingReadings, route)},
        {timetablePath, timetablePath.isEmpty() ? QByteArray() : Gtfs::timetableFile(route)},
        // Beside the fare file: the route's name and headsign, and the fare rule of each fare.
        {besideRoute(args[2], QStringLiteral("name.csv")),
         RouteNameFile::write(RouteName{route.routeName, route.headsign})},
        {Gtfs::FareSourceFile::pathBeside(args[2]), Gtfs::FareSourceFile::write(route.fareSources)},
    };
    // A path that cannot be written leaves every file as it was.
    for (const auto& output : outputs)
        if (!output.first.isEmpty())
            if (const QString refused = checkSavable(output.first); !refused.isEmpty())
                return fail(refused);
    // Files are saved in list order, the fare file first. A save that fails here ends the loop,
    // with the files before it already saved.
    for (const auto& [path, bytes] : outputs)
        if (!path.isEmpty())
            if (const QString failed = saveFile(path, bytes); !failed.isEmpty())
                return fail(failed);
    return 0;
}

// A function rather than a constant, because the text must be looked up after main() has installed
// the language.
QString usageText()
{
    return QCoreApplication::translate(
        "hy3tool",
        "使い方: hy3tool dump FILE.hy3\n"
        "            運賃ファイルの運賃表を UTF-8 の CSV で標準出力に書きます。\n"
        "        hy3tool build IN.csv OUT.hy3\n"
        "            その形の CSV から運賃ファイルを書きます。\n"
        "        hy3tool gtfs-routes FEED\n"
        "            GTFS-JP フィード（zip またはフォルダー）の系統を、系統 ID、系統名、便数、\n"
        "            最も長い便の停留所数のタブ区切りで一覧します。\n"
        "        hy3tool gtfs FEED ROUTE_ID OUT.hy3 [--trip TRIP_ID] [--share-numbers]\n"
        "                 [--readings FILE] [--announcements FILE] [--timetable FILE]\n"
        "            フィードの系統から運賃ファイルを書きます。\n"
        "            --trip            停留所を取る便（既定は停留所の最も多い便）\n"
        "            --share-numbers   運賃が前の停留所と同じなら整理券番号を共用する\n"
        "            --readings        停留所名の読みをこの読みファイルに加える\n"
        "            --announcements   放送用データをこのファイルに書く\n"
        "            --timetable       便の時刻をこのファイルに書く\n"
        "            "
        "運賃ファイルの横に、系統名と行先（<名前>name.csv）と運賃のもとの運賃規則（<名前>rules."
        "csv）も書きます。\n"
        "        hy3tool gtfs FEED --all DIR [--share-numbers]\n"
        "            フィードのすべての系統を一度に読み、運賃ファイル、系統名、便の時刻、放送用データ、\n"
        "            読みを DIR に書きます。系統番号は系統名の数字（DIR "
        "で使われていれば次の空き番号）です。\n"
        "            系統の一覧を DIR/routes.csv（number,route_id,name,stops）に書きます。\n"
        "        hy3tool fare FILE.hy3 FROM TO [--child-unit 1|5|10]\n"
        "            FROM（乗る停留所）から TO（降りる停留所）までの、運賃表示器に出る運賃と小児運賃\n"
        "            （半額を 10 円単位に切り上げ、または --child-unit の単位）を表示します。\n"
        "            停留所は名前（同じ名前が 2 度あれば FROM の後の最初のもの）か番号です。\n"
        "            取り込んだ系統なら、運賃のもとになったフィードの運賃規則も表示します。\n"
        "        hy3tool --help\n"
        "            この説明を表示します。\n"
        "--lang ja または --lang en（どこに置いてもかまいません）で日本語か英語になります。\n");
}

// Goes to standard error with status 2, whereas --help prints the same text to standard output
// with status 0.
int usage()
{
    QTextStream(stderr) << usageText();
    return 2;
}

// The arguments without --lang X or --lang=X, which may stand anywhere.
QStringList withoutLanguage(QStringList args)
{
    // i moves on only when nothing was removed, since a removal shifts the next argument into
    // place i. "dump --lang en a.hy3" becomes "dump a.hy3". For a --lang at the end, std::min
    // limits the removal to the one argument left.
    for (qsizetype i = 0; i < args.size();) {
        if (args[i] == QLatin1String("--lang"))
            args.remove(i, std::min<qsizetype>(2, args.size() - i));
        else if (args[i].startsWith(QLatin1String("--lang=")))
            args.remove(i);
        else
            ++i;
    }
    return args;
}

} // namespace

// Picks the command by its name and argument count. The exit status is 0 for success, 1 for a
// reported error and 2 for wrong usage.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Has to come before anything that can print, as messages are translated when they are made.
    UiLanguage::install(app, UiLanguage::chosen(argc, argv));
    // mid(1) drops the program name. Removing the language option here lets the exact argument
    // counts below hold wherever it was placed.
    const QStringList args = withoutLanguage(app.arguments().mid(1));
    if (args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("-h")}) {
        QTextStream(stdout) << usageText();
        return 0;
    }
    if (args.size() == 2 && args[0] == QLatin1String("dump"))
        return dump(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("build"))
        return build(args[1], args[2]);
    // Four is the command with its three required arguments; fare() judges anything beyond them,
    // and its 2 becomes the usage text.
    if (args.size() >= 4 && args[0] == QLatin1String("fare")) {
        const int status = fare(args.mid(1));
        return status == 2 ? usage() : status;
    }
    if (args.size() == 2 && args[0] == QLatin1String("gtfs-routes"))
        return gtfsRoutes(args[1]);
    if (args.size() >= 4 && args[0] == QLatin1String("gtfs")) {
        const int status = gtfs(args.mid(1));
        return status == 2 ? usage() : status;
    }
    // Reached with no arguments, an unknown command or a count that fits none of the commands.
    return usage();
}
