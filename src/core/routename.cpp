/*
 * Writes and reads the small CSV that holds a route's name and headsign. read fetches the bytes
 * under the size limit and hands them to parse, which checks the heading before it takes the one
 * data row; both report a bad file as nullopt with text in *error.
 */
#include "routename.h"

#include "platform/csvreader.h"
#include "platform/filereading.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace RouteNameFile {

namespace {

// One line each: a line break in a name would be a second row.
QString oneLine(QString text)
{
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text;
}

} // namespace

QByteArray write(const RouteName& route)
{
    return (QStringLiteral("route_name,headsign\r\n") + Csv::quoted(oneLine(route.name)) + u',' +
            Csv::quoted(oneLine(route.headsign)) + QStringLiteral("\r\n"))
        .toUtf8();
}

std::optional<RouteName> parse(const QByteArray& bytes, QString* error)
{
    Csv::Reader reader(Csv::decodeText(bytes), Csv::Dialect{.multilineQuotes = false, .trimBlanks = true});
    Csv::Record record;
    // Any failure on the first record, a CSV error included, is reported as the missing heading;
    // further columns after the two are accepted.
    if (!reader.next(&record) || !record.error.isEmpty() || record.fields.size() < 2 ||
        record.fields.at(0) != QLatin1String("route_name") ||
        record.fields.at(1) != QLatin1String("headsign")) {
        *error = Csv::atLine(1, QCoreApplication::translate("RouteName", "見出し「%1」がありません")
                                    .arg(QStringLiteral("route_name,headsign")));
        return std::nullopt;
    }
    RouteName route;
    // A file with only its heading, or with a blank line next, yields two empty names. A row of
    // one field leaves headsign empty, and later rows are not read.
    if (reader.next(&record) && !record.blank) {
        if (!record.error.isEmpty()) {
            *error = Csv::atLine(record.line, record.error);
            return std::nullopt;
        }
        route.name = record.fields.value(0);
        route.headsign = record.fields.value(1);
    }
    return route;
}

std::optional<RouteName> read(const QString& path, QString* error)
{
    // Cleared first, because a missing file differs from a bad one only by *error being empty.
    error->clear();
    const FileRead file = readRegularFile(path, MaxBytes);
    if (file.status == FileRead::Missing)
        return std::nullopt;
    if (!file.ok()) {
        *error = fileReadError(QFileInfo(path).fileName(), file, MaxBytes);
        return std::nullopt;
    }
    const std::optional<RouteName> route = parse(file.bytes, error);
    if (!route)
        *error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), *error);
    return route;
}

} // namespace RouteNameFile
