/*
 * Keeps the origin of each fare as a CSV table that can be written, read back and shown to the
 * user. write and parse share one header and one table of basis names, so a change there reaches
 * both. Rows count from 0 in memory, but from 1 in the file and in the keys of byCell. parse is
 * strict about the shape of a line: one bad line rejects the whole text.
 */
#include "faresourcefile.h"

#include "platform/csvreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>

namespace Gtfs::FareSourceFile {

namespace {

// Compared as a whole by parse: renaming, adding or moving a column makes files written before
// unreadable, and the field indexes in parse follow this order.
const QString Header =
    QStringLiteral("stop,ticket,basis,fare_id,price,line,route_id,origin_id,destination_id");

const std::array<std::pair<FareBasis, QLatin1String>, 4>& basisNames()
{
    static const std::array<std::pair<FareBasis, QLatin1String>, 4> names{{
        {FareBasis::Rule, QLatin1String("rule")},
        {FareBasis::Flat, QLatin1String("flat")},
        {FareBasis::Ride, QLatin1String("ride")},
        {FareBasis::None, QLatin1String("none")},
    }};
    return names;
}

// parse reads without multiline quotes, so a line break left in an id would cut its record in two.
QString oneLine(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

QByteArray write(const FareSources& sources)
{
    QString out = Header + QStringLiteral("\r\n");
    for (qsizetype k = 0; k < sources.size(); ++k) {
        const FareSource source = sources.at(k);
        QLatin1String basis;
        // A basis missing from the table would leave the field empty, which parse refuses.
        for (const auto& [value, name] : basisNames())
            if (value == source.basis)
                basis = name;
        // Row 0 is written as stop 1. The price is left empty for a cell without a rule, and the
        // line when it is not above 0.
        const QStringList fields{QString::number(source.cell.row + 1),
                                 QString::number(source.cell.ticket),
                                 basis,
                                 Csv::quoted(oneLine(source.fareId)),
                                 source.basis == FareBasis::None ? QString() : QString::number(source.price),
                                 source.line > 0 ? QString::number(source.line) : QString(),
                                 Csv::quoted(oneLine(source.routeId)),
                                 Csv::quoted(oneLine(source.originId)),
                                 Csv::quoted(oneLine(source.destinationId))};
        out += fields.join(u',') + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

std::optional<QList<FareSource>> parse(const QByteArray& bytes, QString* error)
{
    Csv::Reader reader(Csv::decodeText(bytes), Csv::Dialect{.multilineQuotes = false, .trimBlanks = true});
    Csv::Record record;
    // Empty text fails here too, since it cannot match the header.
    if (!reader.next(&record) || record.fields.join(u',') != Header) {
        *error = Csv::atLine(
            1, QCoreApplication::translate("FareSourceFile", "見出し「%1」がありません").arg(Header));
        return std::nullopt;
    }
    QList<FareSource> sources;
    while (reader.next(&record)) {
        if (record.blank)
            continue;
        // error is written through unchecked, so it must not be null. The sources read so far are
        // dropped.
        const auto fail = [&](const QString& why) {
            *error = Csv::atLine(record.line, why);
            return std::nullopt;
        };
        if (!record.error.isEmpty())
            return fail(record.error);
        if (record.fields.size() != 9)
            return fail(QCoreApplication::translate("FareSourceFile", "欄が %1 あります（9 つのはずです）")
                            .arg(record.fields.size()));
        FareSource source;
        bool stopOk = false;
        bool ticketOk = false;
        const int stop = record.fields[0].toInt(&stopOk);
        source.cell.ticket = record.fields[1].toInt(&ticketOk);
        // Stop 0 is refused, as it would become row -1 below.
        if (!stopOk || !ticketOk || stop < 1 || source.cell.ticket < 1)
            return fail(QCoreApplication::translate("FareSourceFile", "停留所と整理券番号がありません"));
        source.cell.row = stop - 1;
        bool known = false;
        for (const auto& [value, name] : basisNames())
            if (record.fields[2] == name) {
                source.basis = value;
                known = true;
            }
        if (!known)
            return fail(QCoreApplication::translate(
                            "FareSourceFile", "basis「%1」は rule, flat, ride, none のどれでもありません")
                            .arg(record.fields[2]));
        source.fareId = record.fields[3];
        // Price and line are not tested: an empty field, as write leaves it, becomes 0.
        source.price = record.fields[4].toDouble();
        source.line = record.fields[5].toInt();
        source.routeId = record.fields[6];
        source.originId = record.fields[7];
        source.destinationId = record.fields[8];
        sources << source;
    }
    return sources;
}

QString pathBeside(const QString& routePath)
{
    // completeBaseName cuts at the last dot only: 12.hy3 gives 12rules.csv, and 12.old.hy3 gives
    // 12.oldrules.csv.
    const QFileInfo info(routePath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("rules.csv"));
}

QString describe(const FareSource& source)
{
    if (source.basis == FareBasis::None)
        return QCoreApplication::translate("FareSourceFile", "フィードに運賃規則がありません（運賃 0）");
    QStringList where;
    // Only the columns the rule fills are named, so a rule for any zone shows neither origin nor
    // destination.
    for (const auto& [column, value] : {std::pair(QStringLiteral("route_id"), source.routeId),
                                        std::pair(QStringLiteral("origin_id"), source.originId),
                                        std::pair(QStringLiteral("destination_id"), source.destinationId)})
        if (!value.isEmpty())
            where << QStringLiteral("%1 %2").arg(column, value);
    QString text = QCoreApplication::translate("FareSourceFile", "fare_rules.txt %1 行目 fare_id %2（%3 円）")
                       .arg(source.line)
                       .arg(source.fareId)
                       .arg(source.price);
    if (!where.isEmpty())
        text += QStringLiteral(" ") + where.join(QStringLiteral(" "));
    // A plain rule gets no addition; only a fare chosen in another way is explained.
    if (source.basis == FareBasis::Flat)
        text +=
            QCoreApplication::translate("FareSourceFile", "、この区間の規則がないため系統のただ一つの運賃");
    else if (source.basis == FareBasis::Ride)
        text += QCoreApplication::translate("FareSourceFile", "、複数の運賃から乗車の長さで選んだもの");
    return text;
}

QHash<std::pair<int, int>, FareSource> byCell(const QList<FareSource>& sources)
{
    QHash<std::pair<int, int>, FareSource> cells;
    // insert replaces, so of two sources for the same cell the later one stays.
    for (const FareSource& source : sources)
        cells.insert(std::pair(source.cell.row + 1, source.cell.ticket), source);
    return cells;
}

} // namespace Gtfs::FareSourceFile
