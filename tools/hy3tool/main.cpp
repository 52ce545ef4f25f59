// hy3tool: route fare files for route-data authors; usageText() says how to call it.

#include "core/routecsv.h"
#include "core/routefile.h"
#include "core/routetable.h"
#include "core/timetable.h"
#include "editor/wording.h"
#include "gtfs/gtfsimport.h"
#include "platform/filereading.h"
#include "platform/savefile.h"
#include "platform/uilanguage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace {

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
constexpr qint64 MaxRouteBytes = qint64(RouteTable::RowCount) * (2 + 0xFFFF + 152 * 2) + 2;

// The whole of bytes on standard output, or a message when any of it could not be written.
int writeOut(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(QCoreApplication::translate("hy3tool", "標準出力に書けません: %1")
                            .arg(fileErrorText(n < 0 ? errno : EIO)));
        done += n;
    }
    return 0;
}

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
        return fail(QStringLiteral("%1: %2").arg(in, Wording::translated(parsed.error)));
    const QString error = saveFile(outPath, RouteFile::write(parsed.stops));
    return error.isEmpty() ? 0 : fail(error);
}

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
        return fail(Wording::translated(error));
    QString lines;
    QTextStream out(&lines);
    for (const Gtfs::RouteSummary& route : feed->routes())
        out << oneLine(route.routeId) << '\t' << oneLine(route.name) << '\t' << route.tripCount << '\t'
            << route.longestTripStops << '\n';
    out.flush();
    return writeOut(lines.toUtf8());
}

int gtfs(const QStringList& args)
{
    if (args.size() < 3)
        return 2;
    Gtfs::ImportOptions options;
    options.routeId = args[1];
    QString readingsPath;
    QString announcementsPath;
    QString timetablePath;
    for (qsizetype i = 3; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--share-numbers")) {
            options.shareNumbers = true;
            continue;
        }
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
        return fail(Wording::translated(error));
    // The readings file is merged into, so it must be readable before anything is written.
    QByteArray existingReadings;
    if (!readingsPath.isEmpty()) {
        FileRead read = readRegularFile(readingsPath, MaxReadingsBytes);
        if (!read.ok() && read.status != FileRead::Missing)
            return fail(fileReadError(readingsPath, read, MaxReadingsBytes));
        existingReadings = std::move(read.bytes);
    }
    const Gtfs::ImportedRoute route = Gtfs::importRoute(*feed, options);
    if (!route.error.isEmpty())
        return fail(Wording::translated(route.error));
    QTextStream err(stderr);
    for (const QString& warning : route.warnings)
        err << "hy3tool: "
            << QCoreApplication::translate("hy3tool", "注意: %1").arg(Wording::translated(warning)) << '\n';
    err.flush();
    const QList<std::pair<QString, QByteArray>> outputs{
        {args[2], RouteFile::write(route.stops)},
        {announcementsPath, announcementsPath.isEmpty() ? QByteArray() : Gtfs::announcementFile(route)},
        {readingsPath, readingsPath.isEmpty() ? QByteArray() : Gtfs::mergeReadings(existingReadings, route)},
        {timetablePath, timetablePath.isEmpty() ? QByteArray() : TimetableFile::write(route.timetable)},
    };
    // A path that cannot be written leaves every file as it was.
    for (const auto& output : outputs)
        if (!output.first.isEmpty())
            if (const QString refused = checkSavable(output.first); !refused.isEmpty())
                return fail(refused);
    for (const auto& [path, bytes] : outputs)
        if (!path.isEmpty())
            if (const QString failed = saveFile(path, bytes); !failed.isEmpty())
                return fail(failed);
    return 0;
}

QString usageText()
{
    return QCoreApplication::translate(
        "hy3tool", "使い方: hy3tool dump FILE.hy3\n"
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
                   "        hy3tool --help\n"
                   "            この説明を表示します。\n"
                   "--lang ja または --lang en（どこに置いてもかまいません）で日本語か英語になります。\n");
}

int usage()
{
    QTextStream(stderr) << usageText();
    return 2;
}

// The arguments without --lang X or --lang=X, which may stand anywhere.
QStringList withoutLanguage(QStringList args)
{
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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    UiLanguage::install(app, UiLanguage::chosen(argc, argv));
    const QStringList args = withoutLanguage(app.arguments().mid(1));
    if (args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("-h")}) {
        QTextStream(stdout) << usageText();
        return 0;
    }
    if (args.size() == 2 && args[0] == QLatin1String("dump"))
        return dump(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("build"))
        return build(args[1], args[2]);
    if (args.size() == 2 && args[0] == QLatin1String("gtfs-routes"))
        return gtfsRoutes(args[1]);
    if (args.size() >= 4 && args[0] == QLatin1String("gtfs")) {
        const int status = gtfs(args.mid(1));
        return status == 2 ? usage() : status;
    }
    return usage();
}
