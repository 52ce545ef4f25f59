/*
 * Moves a route between disk and the editor's stops and times. Reading goes from a size-limited
 * byte read through a format parser to a result struct whose error text is empty on success;
 * writing checks the stops, serializes them and hands the bytes to saveFile. openRoute and
 * saveRoute join the fare file with its timetable, whose path is derived from the fare file's
 * name. The functions share no state, so callers must test the error before using the rest of a
 * result.
 */
#include "routefiles.h"

#include "faretablemodel.h"

#include "core/routecsv.h"
#include "core/routedatafiles.h"
#include "core/routefile.h"
#include "core/timetable.h"
#include "platform/filereading.h"
#include "platform/savefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace RouteFiles {

namespace {

// The largest route either form can hold: 301 records of a 65,535-byte name and 152 numbers.
constexpr qint64 kMaxRouteBytes = qint64(FareTableModel::MaxStops) * (0xFFFF * 3 + 152 * 8) + 2;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Reports the first problem only, the count before the names. Both writers call it before any byte
// is written, so a refused route does not touch the file.
QString checkStops(const std::vector<StopRecord>& stops)
{
    if (stops.size() > std::size_t(FareTableModel::MaxStops))
        return QCoreApplication::translate("RouteFiles",
                                           "停留所が %1 あります。ファイルに書けるのは %2 までです。")
            .arg(stops.size())
            .arg(FareTableModel::MaxStops);
    for (std::size_t k = 0; k < stops.size(); ++k) {
        const QString error = FareTableModel::check(FareTableModel::NameColumn, stops[k].Chimei);
        if (!error.isEmpty())
            return QCoreApplication::translate("RouteFiles", "停留所 %1: %2").arg(k + 1).arg(error);
    }
    return {};
}

} // namespace

// *error is assigned on every call, also on success, so error must point to a string. The text is
// made from read before its bytes are moved out.
QByteArray readBytes(const QString& path, qint64 maxBytes, QString* error)
{
    FileRead read = readRegularFile(path, maxBytes);
    *error = fileReadError(path, read, maxBytes);
    return std::move(read.bytes);
}

Loaded readHy3(const QString& path)
{
    Loaded result;
    QByteArray bytes = readBytes(path, kMaxRouteBytes, &result.error);
    if (!result.error.isEmpty())
        return result;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<int16_t> count = RouteFile::readCount(buffer);
    if (!count) {
        result.error = QCoreApplication::translate(
                           "RouteFiles", "%1 は運賃ファイルではありません（停留所数がありません）。")
                           .arg(shown(path));
        return result;
    }
    // The count is a signed 16-bit number, so the bytes FF FF arrive as -1. Both ends are tested
    // before the count is used to read records.
    if (*count < 0 || *count > FareTableModel::MaxStops) {
        result.error =
            QCoreApplication::translate("RouteFiles", "%1 の停留所数 %2 は 0 から %3 の範囲にありません。")
                .arg(shown(path))
                .arg(*count)
                .arg(FareTableModel::MaxStops);
        return result;
    }
    RouteFile::Records records = RouteFile::readRecords(buffer, *count);
    // Doubles as flag and stop number: 0 means that all records were complete, otherwise it names
    // the stop at which the data ended. The records read up to there are dropped, so a caller gets
    // all the stops or none.
    if (records.truncatedAt) {
        result.error = QCoreApplication::translate("RouteFiles", "%1 は停留所 %2 の途中で終わっています。")
                           .arg(shown(path))
                           .arg(records.truncatedAt);
        return result;
    }
    result.stops = std::move(records.stops);
    return result;
}

Loaded readCsv(const QString& path)
{
    Loaded result;
    const QByteArray bytes = readBytes(path, kMaxRouteBytes, &result.error);
    if (!result.error.isEmpty())
        return result;
    RouteCsv::Parsed parsed = RouteCsv::parse(bytes);
    if (!parsed.error.isEmpty()) {
        result.error = QStringLiteral("%1: %2").arg(shown(path), parsed.error);
        return result;
    }
    result.stops = std::move(parsed.stops);
    return result;
}

QString writeBytes(const QString& path, const QByteArray& bytes)
{
    return saveFile(path, bytes);
}

QString writeHy3(const QString& path, const std::vector<StopRecord>& stops)
{
    // The simulator refuses a fare file without stops.
    if (stops.empty())
        return QCoreApplication::translate(
                   "RouteFiles", "%1: 停留所がない系統は保存できません（運賃表示器が読み込めません）。")
            .arg(shown(path));
    const QString error = checkStops(stops);
    return error.isEmpty() ? writeBytes(path, RouteFile::write(stops)) : error;
}

// Unlike writeHy3, this accepts an empty list of stops.
QString writeCsv(const QString& path, const std::vector<StopRecord>& stops)
{
    const QString error = checkStops(stops);
    return error.isEmpty() ? writeBytes(path, RouteCsv::dump(stops)) : error;
}

QString timetablePath(const QString& routePath)
{
    const QFileInfo info(routePath);
    bool ok = false;
    const qint64 route = info.completeBaseName().toLongLong(&ok);
    // Comparing with the number printed again admits one spelling per route: "12.hy3" passes,
    // while "012.hy3" parses to 12, prints as "12" and is refused, as is "+12.hy3". The suffix may
    // be in either case.
    if (!ok || route < 0 || info.suffix().compare(QStringLiteral("hy3"), Qt::CaseInsensitive) != 0 ||
        info.completeBaseName() != QString::number(route))
        return {};
    return info.dir().filePath(RouteDataFiles::timetableFileName(route));
}

LoadedTimes readTimetable(const QString& path, std::size_t stopCount)
{
    LoadedTimes result;
    // Sized before anything is read, so a missing file, or a stop without a row in the timetable,
    // leaves empty times in that stop's place.
    result.times.resize(stopCount);
    if (!QFileInfo::exists(path))
        return result;
    const TimetableFile::Parsed parsed = TimetableFile::read(path);
    if (!parsed.error.isEmpty()) {
        result.error = QStringLiteral("%1: %2").arg(shown(path), parsed.error);
        return result;
    }
    // The editor holds the first trip's times; saving keeps the other trips.
    const QList<TimetableStop> stops =
        parsed.trips.isEmpty() ? QList<TimetableStop>() : parsed.trips.first().timetable.stops;
    for (const TimetableStop& stop : stops) {
        // Rows count from 1 and the vector from 0. With 10 stops, row 10 fills index 9 and row 11
        // is an error. Rows before the bad one are already filled in by then, so times must not be
        // used when error is set.
        if (std::size_t(stop.row) > stopCount) {
            result.error = QCoreApplication::translate("RouteFiles",
                                                       "%1: 行 %2 の停留所がありません（停留所は %3 です）。")
                               .arg(shown(path))
                               .arg(stop.row)
                               .arg(stopCount);
            return result;
        }
        result.times[std::size_t(stop.row) - 1] = {stop.arrival, stop.departure};
    }
    return result;
}

QString writeTimetable(const QString& path, const std::vector<StopTimes>& times)
{
    Timetable timetable;
    // The row is the position plus one, and a stop with neither time gets no row: times at indexes
    // 0 and 3 alone give rows 1 and 4.
    for (std::size_t k = 0; k < times.size(); ++k) {
        const StopTimes& stop = times[k];
        if (stop.arrival || stop.departure)
            timetable.stops.append({int(k) + 1, stop.arrival.value_or(*stop.departure),
                                    stop.departure.value_or(*stop.arrival), -1, QString()});
    }
    // A file of several trips keeps them all, the first with the edited times.
    TimetableFile::Parsed existing;
    if (QFileInfo(path).isFile())
        existing = TimetableFile::read(path);
    if (existing.error.isEmpty() && existing.version >= 2 && !existing.trips.isEmpty()) {
        TimetableTrip& first = existing.trips.first();
        // The editor's times carry no stop_sequence or stop id, so these are taken over from the
        // old row of the same number. A row that the first trip did not have keeps -1 and an empty
        // id.
        for (TimetableStop& stop : timetable.stops)
            for (const TimetableStop& old : std::as_const(first.timetable.stops))
                if (old.row == stop.row) {
                    stop.stopSequence = old.stopSequence;
                    stop.stopId = old.stopId;
                }
        // Must follow the loop above, which still reads the old stops from this trip.
        first.timetable = timetable;
        return writeBytes(path, TimetableFile::write(existing.trips));
    }
    return writeBytes(path, TimetableFile::write(timetable));
}

// An unreadable fare file is an error, but a faulty timetable only a warning, and the stops still
// open. The document's times are then empty rather than one per stop, as they also are when the
// file's name is no route number.
Opened openRoute(const QString& path)
{
    Opened result;
    Loaded loaded = readHy3(path);
    if (!loaded.error.isEmpty()) {
        result.error = loaded.error;
        return result;
    }
    const QString timetable = timetablePath(path);
    LoadedTimes times;
    if (!timetable.isEmpty())
        times = readTimetable(timetable, loaded.stops.size());
    if (!times.error.isEmpty()) {
        result.warning =
            QCoreApplication::translate("RouteFiles", "%1\n時刻なしで開きます。").arg(times.error);
        times.times.clear();
    }
    result.document = {std::move(loaded.stops), std::move(times.times)};
    return result;
}

QString saveRoute(const QString& path, const Document& document)
{
    // Without times an existing timetable stays as it is.
    const bool timed = std::any_of(document.times.begin(), document.times.end(),
                                   [](const StopTimes& times) { return times != StopTimes{}; });
    const QString timetable = timetablePath(path);
    if (timed && timetable.isEmpty())
        return QCoreApplication::translate("RouteFiles",
                                           "%1: 時刻は「系統番号.hy3」の横の「系統番号dia.csv」に保存します。"
                                           "系統番号の名前で保存してください。")
            .arg(QFileInfo(path).fileName());
    // The missing route number was refused above, before anything was written. The timetable
    // follows only once the fare file has been saved.
    QString error = writeHy3(path, document.stops);
    if (error.isEmpty() && timed)
        error = writeTimetable(timetable, document.times);
    return error;
}

// The error is passed on beside whatever stops were loaded; the times and the warning stay empty.
Opened importCsv(const QString& path)
{
    Loaded loaded = readCsv(path);
    return {{std::move(loaded.stops), {}}, loaded.error, {}};
}

} // namespace RouteFiles
