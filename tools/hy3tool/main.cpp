// hy3tool: route fare files for route-data authors; usageText() says how to call it.

#include "core/farequery.h"
#include "core/routecsv.h"
#include "core/routedatafiles.h"
#include "core/routefile.h"
#include "core/routetable.h"
#include "core/timetable.h"
#include "gtfs/allroutes.h"
#include "gtfs/faresourcefile.h"
#include "gtfs/gtfsimport.h"
#include "platform/uilanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << "hy3tool: " << message << Qt::endl;
    return 1;
}

// 302 rows of a 65,535-byte name (three bytes a character in UTF-8, quoted) and 151 numbers of
// six characters: no full table comes near it.
constexpr qint64 MaxCsvBytes = 64 * 1024 * 1024;

bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // A device or a FIFO would be replaced by a file.
    const QFileInfo existing(path);
    if ((existing.exists() || existing.isSymLink()) && !existing.isFile()) {
        *error = QStringLiteral("%1: exists and is not a regular file").arg(path);
        return false;
    }
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return true;
    *error = QStringLiteral("%1: %2").arg(path, out.errorString());
    return false;
}

// The stops of a fare file; empty with *error when it cannot be read.
std::vector<StopRecord> readStops(const QString& path, QString* error)
{
    QFile file(path);
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1: not a regular file").arg(path);
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    const int count = RouteFile::readCount(file).value_or(0);
    if (count < 1 || count > RouteTable::RowCount) {
        *error =
            QStringLiteral("%1: stop count %2 is not 1 to %3").arg(path).arg(count).arg(RouteTable::RowCount);
        return {};
    }
    const RouteFile::Records records = RouteFile::readRecords(file, count);
    if (records.truncatedAt) {
        *error = QStringLiteral("%1: the file ends inside stop record %2").arg(path).arg(records.truncatedAt);
        return {};
    }
    return records.stops;
}

int fare(const QStringList& args)
{
    int childUnit = 10;
    if (args.size() == 5 && args[3] == QLatin1String("--child-unit")) {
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
    const int from = FareQuery::findStop(stops, args[1], 0, &error);
    if (from == 0)
        return fail(error);
    const int to = FareQuery::findStop(stops, args[2], from, &error);
    if (to == 0)
        return fail(error);
    const FareQuery::Answer answer = FareQuery::between(stops, from, to, childUnit);
    if (!answer.error.isEmpty())
        return fail(answer.error);
    QTextStream out(stdout);
    out << QCoreApplication::translate("hy3tool", "乗車: %1 %2（整理券 %3）")
               .arg(from)
               .arg(stops[std::size_t(from - 1)].Chimei)
               .arg(answer.ticket)
        << '\n'
        << QCoreApplication::translate("hy3tool", "降車: %1 %2")
               .arg(to)
               .arg(stops[std::size_t(to - 1)].Chimei)
        << '\n'
        << QCoreApplication::translate("hy3tool", "運賃: %1").arg(answer.fare) << '\n'
        << QCoreApplication::translate("hy3tool", "小児運賃: %1（%2 円単位に切り上げ）")
               .arg(answer.child)
               .arg(childUnit)
        << '\n';
    const QString sourcesPath = Gtfs::FareSourceFile::pathBeside(args[0]);
    if (!QFileInfo::exists(sourcesPath))
        return 0;
    QFile file(sourcesPath);
    if (!QFileInfo(sourcesPath).isFile() || !file.open(QIODevice::ReadOnly) ||
        file.size() > Gtfs::FareSourceFile::MaxBytes)
        return fail(QStringLiteral("%1: cannot be read").arg(sourcesPath));
    const auto sources = Gtfs::FareSourceFile::parse(file.readAll(), &error);
    if (!sources)
        return fail(QStringLiteral("%1: %2").arg(sourcesPath, error));
    const QHash<std::pair<int, int>, Gtfs::FareSource> cells = Gtfs::FareSourceFile::byCell(*sources);
    const auto cell = cells.constFind(std::pair(to, answer.ticket));
    if (cell == cells.constEnd())
        return 0;
    out << QCoreApplication::translate("hy3tool", "運賃規則: %1").arg(Gtfs::FareSourceFile::describe(*cell));
    if (cell->basis != Gtfs::FareBasis::None && cell->price != answer.fare)
        out << QCoreApplication::translate("hy3tool", "（取り込んだ後に %1 円に変えられています）")
                   .arg(answer.fare);
    out << '\n';
    return 0;
}

int dump(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    const int count = RouteFile::readCount(file).value_or(0);
    if (count < 0)
        return fail(QStringLiteral("%1: negative stop count %2").arg(path).arg(count));
    const RouteFile::Records records = RouteFile::readRecords(file, count);
    if (records.truncatedAt)
        return fail(
            QStringLiteral("%1: the file ends inside stop record %2").arg(path).arg(records.truncatedAt));
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write to standard output"));
    out.write(RouteCsv::dump(records.stops));
    return 0;
}

int build(const QString& in, const QString& outPath)
{
    QFile file(in);
    if (QFileInfo::exists(in) && !QFileInfo(in).isFile())
        return fail(QStringLiteral("%1: not a regular file").arg(in));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(in, file.errorString()));
    const QByteArray csv = file.size() > MaxCsvBytes ? QByteArray() : file.read(MaxCsvBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("%1: %2").arg(in, file.errorString()));
    if (file.size() > MaxCsvBytes || csv.size() > MaxCsvBytes)
        return fail(QStringLiteral("%1: larger than %2 bytes, more than a table of %3 stops can take")
                        .arg(in)
                        .arg(MaxCsvBytes)
                        .arg(RouteTable::RowCount));
    const RouteCsv::Parsed parsed = RouteCsv::parse(csv);
    if (!parsed.error.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(in, parsed.error));
    QString error;
    if (!writeFile(outPath, RouteFile::write(parsed.stops), &error))
        return fail(error);
    return 0;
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
        return fail(error);
    QTextStream out(stdout);
    for (const Gtfs::RouteSummary& route : feed->routes())
        out << oneLine(route.routeId) << '\t' << oneLine(route.name) << '\t' << route.tripCount << '\t'
            << route.longestTripStops << '\n';
    return 0;
}

// Every route into one folder, as the single import numbers and writes them, with routes.csv.
int gtfsAll(const QString& feedPath, const QString& folder, const QStringList& rest)
{
    Gtfs::AllRoutesOptions options;
    options.fareFolder = folder;
    options.announcementFolder = folder;
    for (const QString& arg : rest) {
        if (arg != QLatin1String("--share-numbers"))
            return 2;
        options.shareNumbers = true;
    }
    if (QFileInfo::exists(folder) && !QFileInfo(folder).isDir())
        return fail(QStringLiteral("%1: not a folder").arg(folder));
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("%1: cannot be made").arg(folder));
    QString error;
    const auto feed = Gtfs::Feed::open(feedPath, &error);
    if (!feed)
        return fail(error);
    const Gtfs::FileAccess files{[](const QString& path, QString* why) {
                                     QFile file(path);
                                     if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) ||
                                         file.size() > MaxCsvBytes) {
                                         *why = QStringLiteral("%1: cannot be read").arg(path);
                                         return QByteArray();
                                     }
                                     return file.readAll();
                                 },
                                 [](const QString& path, const QByteArray& bytes) {
                                     QString why;
                                     writeFile(path, bytes, &why);
                                     return why;
                                 }};
    const Gtfs::AllRoutesReport report = Gtfs::importAllRoutes(*feed, options, files);
    QTextStream err(stderr);
    for (const Gtfs::RouteReport& route : report.routes) {
        if (route.warnings.isEmpty() && route.error.isEmpty())
            continue;
        const QString heading =
            QStringLiteral("route %1 (%2)").arg(oneLine(route.routeId), oneLine(route.name));
        err << "hy3tool: "
            << (route.number > 0
                    ? QStringLiteral("%1 -> %2:").arg(heading, RouteDataFiles::routeFileName(route.number))
                    : QStringLiteral("%1: not written: %2").arg(heading, route.error))
            << '\n';
        for (const QString& warning : route.warnings)
            err << "hy3tool:   warning: " << warning << '\n';
    }
    err.flush();
    if (!report.error.isEmpty())
        return fail(report.error);
    if (report.failedCount() > 0)
        return fail(QStringLiteral("%1 of %2 routes were not written")
                        .arg(report.failedCount())
                        .arg(report.routes.size()));
    return 0;
}

int gtfs(const QStringList& args)
{
    if (args.size() < 3)
        return 2;
    if (args[1] == QLatin1String("--all"))
        return gtfsAll(args[0], args[2], args.mid(3));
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
        return fail(error);
    // The readings file is merged into, so it must be readable before anything is written.
    QByteArray existingReadings;
    if (!readingsPath.isEmpty() && QFileInfo::exists(readingsPath)) {
        QFile existing(readingsPath);
        if (!QFileInfo(readingsPath).isFile() || !existing.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1: cannot be read").arg(readingsPath));
        existingReadings = existing.readAll();
    }
    const Gtfs::ImportedRoute route = Gtfs::importRoute(*feed, options);
    if (!route.error.isEmpty())
        return fail(route.error);
    QTextStream err(stderr);
    for (const QString& warning : route.warnings)
        err << "hy3tool: warning: " << warning << '\n';
    err.flush();
    if (!writeFile(args[2], RouteFile::write(route.stops), &error))
        return fail(error);
    if (!announcementsPath.isEmpty() && !writeFile(announcementsPath, Gtfs::announcementFile(route), &error))
        return fail(error);
    if (!readingsPath.isEmpty() &&
        !writeFile(readingsPath, Gtfs::mergeReadings(existingReadings, route), &error))
        return fail(error);
    if (!timetablePath.isEmpty() && !writeFile(timetablePath, TimetableFile::write(route.timetable), &error))
        return fail(error);
    return 0;
}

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
    return usage();
}
