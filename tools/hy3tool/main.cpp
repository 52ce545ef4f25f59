// hy3tool: route fare files for route-data authors; usageText() says how to call it.

#include "core/routecsv.h"
#include "core/routefile.h"
#include "core/routetable.h"
#include "core/timetable.h"
#include "gtfs/gtfsimport.h"
#include "platform/uilanguage.h"

#include <QCoreApplication>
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
    if (!timetablePath.isEmpty() && !writeFile(timetablePath, Gtfs::timetableFile(route), &error))
        return fail(error);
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
