#pragma once

#include "gtfsimport.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The fare rule of each fare cell of an imported route, kept in <n>rules.csv beside its fare file
// (UTF-8): a header, then "stop,ticket,basis,fare_id,price,line,route_id,origin_id,destination_id" with
// the 1-based stop, the ticket number and basis "rule", "flat", "ride" or "none".
namespace Gtfs::FareSourceFile {

constexpr qint64 MaxBytes = 16 * 1024 * 1024;

QByteArray write(const FareSources& sources);
// nullopt with *error ("line N: reason") when the text is no such file.
std::optional<QList<FareSource>> parse(const QByteArray& bytes, QString* error);
// The file beside the fare file at routePath ("<n>.hy3" gives "<n>rules.csv").
QString pathBeside(const QString& routePath);

// The rule as the feed names it, in the user's language.
QString describe(const FareSource& source);

// The sources by 1-based stop and ticket number.
QHash<std::pair<int, int>, FareSource> byCell(const QList<FareSource>& sources);

} // namespace Gtfs::FareSourceFile
