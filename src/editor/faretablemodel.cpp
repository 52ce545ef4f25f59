/*
 * Keeps a route as two parallel vectors, stops and times, and shows them as a grid of cells. The
 * editing methods first validate the whole request, then push a command on the undo stack; pushing
 * runs the command at once, and it comes back through applyCell, applyInsert, applyRemove or
 * applyMove, which change the vectors and tell the views. Undo takes the same road, so the apply
 * methods check nothing again. Loading with setStops goes round the stack and empties it. Both
 * vectors must keep the same length and order, because a row number indexes both.
 */
#include "faretablemodel.h"

#include "movestopscommand.h"
#include "setcellscommand.h"
#include "stoprowscommand.h"

#include "core/timetable.h"
#include "platform/encoding.h"

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <map>

namespace {

// Lists each character of the text that code page 932 lacks, once, in the order met. The separator
// closes one quote and opens the next, as the message supplies the outer pair: two bad characters
// read as 「x」「y」.
QString unencodable(const QString& text)
{
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two UTF-16 units. Testing the halves apart
        // would put broken half characters in the message, so a pair is cut out whole and i skips
        // its second unit.
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, width);
        i += width - 1;
        if (!Cp932::canEncode(piece) && !found.contains(piece))
            found.append(piece);
    }
    return found.join(FareTableModel::tr("」「", "between the characters quoted in a message"));
}

// Counts in the fares beyond the shown columns too, so check() judges a hidden fare like a visible
// one.
bool isNumberColumn(int column)
{
    return column == FareTableModel::NumberColumn ||
           (column >= FareTableModel::FirstFareColumn &&
            column < FareTableModel::FirstFareColumn + StopRecord::FareCount);
}

bool isTimeColumn(int column)
{
    return column == FareTableModel::ArrivalColumn || column == FareTableModel::DepartureColumn;
}

// Gives a reference so that callers can assign through it. A column other than ArrivalColumn
// yields the departure, so ask isTimeColumn first.
std::optional<int>& timeOf(StopTimes& times, int column)
{
    return column == FareTableModel::ArrivalColumn ? times.arrival : times.departure;
}

const std::optional<int>& timeOf(const StopTimes& times, int column)
{
    return column == FareTableModel::ArrivalColumn ? times.arrival : times.departure;
}

} // namespace

FareTableModel::FareTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void FareTableModel::setStops(std::vector<StopRecord> stops, std::vector<StopTimes> times)
{
    beginResetModel();
    m_stops = std::move(stops);
    m_times = std::move(times);
    // Pads a short list with stops without times and cuts a long one, before endResetModel lets
    // the views read the rows again.
    m_times.resize(m_stops.size());
    endResetModel();
    // The recorded steps hold row numbers and values of the route just replaced; clear() drops
    // them without undoing them.
    m_undo.clear();
    m_lastError.clear();
}

// Changes how many fares are columns, not the fares themselves: those hidden stay in the records
// and come back when shown again. Going from 70 to 80 inserts columns 74 to 83, and going back
// removes the same ones. The count has to change between the begin and end calls, since
// columnCount() is worked out from it.
void FareTableModel::setShownFares(int count)
{
    count = std::clamp(count, DefaultShownFares, int(StopRecord::FareCount));
    if (count > m_shownFares) {
        beginInsertColumns({}, FirstFareColumn + m_shownFares, FirstFareColumn + count - 1);
        m_shownFares = count;
        endInsertColumns();
    } else if (count < m_shownFares) {
        beginRemoveColumns({}, FirstFareColumn + count, FirstFareColumn + m_shownFares - 1);
        m_shownFares = count;
        endRemoveColumns();
    }
}

// Works on the value alone, so it can be asked without a model. *converted is written on success
// only, in the same form cellValue() gives, which lets setCells compare the two directly.
QString FareTableModel::check(int column, const QVariant& value, QVariant* converted)
{
    if (column == NameColumn) {
        const QString name = value.toString();
        if (!Cp932::canEncode(name))
            return tr("「%1」は停留所名に使えません（コード ページ 932 にない文字です）。")
                .arg(unencodable(name));
        // The limit is on encoded bytes, not characters: most Japanese characters take two bytes
        // in this code page. Encoding comes after canEncode, so the count is that of the real
        // name.
        const qsizetype bytes = Cp932::encode(name).size();
        if (bytes > MaxNameBytes)
            return tr("停留所名が長すぎます（%1 バイト、%2 バイトまで）。").arg(bytes).arg(MaxNameBytes);
        if (converted)
            *converted = name;
        return {};
    }
    if (isTimeColumn(column)) {
        const QString text = value.toString().trimmed();
        // Blank text leaves this invalid, the stored form of a stop without a time. Otherwise it
        // holds seconds: 7:05:00 is 25500 and 25:10:00, after midnight on the same service day, is
        // 90600.
        QVariant time;
        if (!text.isEmpty()) {
            const std::optional<int> seconds = TimetableFile::parseTime(text);
            if (!seconds)
                return tr("「%1」は時刻ではありません。時刻は 7:05:00 や 25:10:00 "
                          "のように時:分:秒で入力してください。")
                    .arg(text);
            time = *seconds;
        }
        if (converted)
            *converted = time;
        return {};
    }
    if (!isNumberColumn(column))
        return tr("この列はありません。");
    const QString what = column == NumberColumn ? tr("整理券番号") : tr("運賃");
    const QString text = value.toString().trimmed();
    // Blank text counts as 0. The number is read in 64 bits so that 40000 reaches the range test
    // below and gets its message, where a 16-bit read would merely fail or wrap.
    qlonglong number = 0;
    if (!text.isEmpty()) {
        bool ok = false;
        number = text.toLongLong(&ok);
        if (!ok)
            return tr("「%1」は数ではありません。%2は整数で入力してください。").arg(text, what);
    }
    if (number < std::numeric_limits<int16_t>::min() || number > std::numeric_limits<int16_t>::max())
        return tr("%1 %2 はファイルに書けません（-32768 から 32767 まで）。").arg(what).arg(number);
    if (converted)
        *converted = int(number);
    return {};
}

// Reads a row without checking it, so callers must pass one that exists. The column may lie past
// the shown ones, as long as the record has that fare. Fares count from 1: column 4 is Fare(1).
QVariant FareTableModel::cellValue(int row, int column) const
{
    const StopRecord& stop = m_stops[std::size_t(row)];
    if (isTimeColumn(column)) {
        const std::optional<int>& time = timeOf(m_times[std::size_t(row)], column);
        return time ? QVariant(*time) : QVariant();
    }
    if (column == NameColumn)
        return stop.Chimei;
    if (column == NumberColumn)
        return int(stop.SeiriNum);
    return int(stop.Fare(column - FirstFareColumn + 1));
}

int FareTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_stops.size());
}

int FareTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FirstFareColumn + m_shownFares;
}

QVariant FareTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const QVariant value = cellValue(index.row(), index.column());
    const bool time = isTimeColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return time && value.isValid() ? TimetableFile::formatTime(value.toInt()) : value;
    case Qt::EditRole:
        // Text, so that every cell is edited in a line edit and anything typed reaches check().
        if (time)
            return value.isValid() ? TimetableFile::formatTime(value.toInt()) : QString();
        return value.toString();
    // Marks are compared by position on every request, so they are drawn without being stored with
    // the stop.
    case Qt::BackgroundRole:
        return isMarked(index) ? QVariant(QColor(0xff, 0xe0, 0x80)) : QVariant();
    case Qt::ToolTipRole:
        return isMarked(index) ? QVariant(m_markReason) : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == NameColumn)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Marks are positions and are not tied to a stop. setStops leaves them as they are, which is why
// the import dialog sets them again after loading a route.
void FareTableModel::setMarkedCells(QSet<std::pair<int, int>> cells, const QString& reason)
{
    m_marked = std::move(cells);
    m_markReason = reason;
    // The whole fare area is announced, not just the new cells, because cells that lost their mark
    // must be redrawn as well. With no rows there is no valid index to announce.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, FirstFareColumn), index(rowCount() - 1, columnCount() - 1),
                           {Qt::BackgroundRole, Qt::ToolTipRole});
}

bool FareTableModel::isMarked(const QModelIndex& index) const
{
    // The set holds ticket numbers, not columns: the cell in row 2, column 6 is looked up as (2,
    // 3).
    return index.column() >= FirstFareColumn &&
           m_marked.contains(std::pair(index.row(), index.column() - FirstFareColumn + 1));
}

QVariant FareTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section == NameColumn)
        return tr("停留所名");
    if (section == NumberColumn)
        return tr("整理券");
    if (section == ArrivalColumn)
        return tr("着");
    if (section == DepartureColumn)
        return tr("発");
    // Fare columns are headed by their ticket number, so column 4 shows 1.
    return section - FirstFareColumn + 1;
}

Qt::ItemFlags FareTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && !m_readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Records the message before the signal, so that a slot can already read lastError(). It returns
// false so that an edit can refuse and leave in one statement.
bool FareTableModel::refuse(const QModelIndex& index, const QString& message)
{
    m_lastError = message;
    Q_EMIT editRefused(index, message);
    return false;
}

bool FareTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) || m_readOnly)
        return false;
    return fill({index}, value);
}

bool FareTableModel::fill(const QModelIndexList& cells, const QVariant& value)
{
    QList<std::pair<QModelIndex, QVariant>> values;
    for (const QModelIndex& cell : cells)
        values.append({cell, value});
    return setCells(values, tr("範囲の入力"));
}

// Works in two passes over unchanged data: the first checks and converts each value, the second
// checks the times of the rows touched. The command is built after both, so a single bad value
// leaves the table as it was.
bool FareTableModel::setCells(const QList<std::pair<QModelIndex, QVariant>>& cells, const QString& text)
{
    if (m_readOnly)
        return false;
    QList<SetCellsCommand::Change> changes;
    std::map<int, std::pair<StopTimes, QModelIndex>> timedRows; // the times as the edit leaves them
    for (const auto& [cell, value] : cells) {
        if (!checkIndex(cell, CheckIndexOption::IndexIsValid))
            continue;
        QVariant stored;
        const QString error = check(cell.column(), value, &stored);
        if (!error.isEmpty())
            return refuse(cell, error);
        if (isTimeColumn(cell.column())) {
            // Collects the edits of a row on a copy of its times, made at the row's first time
            // cell. Judging cells one by one would refuse a valid paste: moving 7:00/7:05 to
            // 8:00/8:05 passes through an arrival of 8:00 with a departure of 7:05. The last time
            // cell seen is the one a refusal points at.
            auto& [times, at] =
                timedRows.try_emplace(cell.row(), m_times[std::size_t(cell.row())], cell).first->second;
            timeOf(times, cell.column()) = stored.isValid() ? std::optional(stored.toInt()) : std::nullopt;
            at = cell;
        }
        const QVariant before = cellValue(cell.row(), cell.column());
        // Cells that keep their value are left out, so retyping the same text adds no undo step.
        if (before != stored)
            changes.append({cell.row(), cell.column(), before, stored});
    }
    // Equal times pass, and so does a stop with just one of the two. The map is ordered by row, so
    // the topmost bad row is reported.
    for (const auto& [row, entry] : timedRows) {
        const StopTimes& times = entry.first;
        if (times.arrival && times.departure && *times.departure < *times.arrival)
            return refuse(entry.second, tr("発 %1 が着 %2 より前です。")
                                            .arg(TimetableFile::formatTime(*times.departure),
                                                 TimetableFile::formatTime(*times.arrival)));
    }
    m_lastError.clear();
    if (changes.isEmpty())
        return true;
    // Has to come before the push, which moves the changes away.
    const QString caption = changes.size() == 1 ? tr("セルの変更") : text;
    // The stack owns the command from here on and runs it at once, which is what writes the cells.
    m_undo.push(new SetCellsCommand(this, std::move(changes), caption));
    return true;
}

// Takes the edit text, so a missing time becomes an empty field, and ends with a line break;
// paste() reads both back.
QString FareTableModel::copy(const QModelIndex& topLeft, const QModelIndex& bottomRight) const
{
    QStringList rows;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        QStringList cells;
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
            cells.append(data(index(row, column), Qt::EditRole).toString());
        rows.append(cells.join(QLatin1Char('\t')));
    }
    return rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool FareTableModel::paste(const QModelIndex& topLeft, const QString& text)
{
    if (!checkIndex(topLeft, CheckIndexOption::IndexIsValid))
        return false;
    // The line break after the last row yields one empty line too many: "a\nb\n" splits into
    // three, of which two are rows. A lone empty line is kept, so pasting empty text sets one cell
    // to empty.
    QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    const auto overflow = [&](int width) {
        return refuse(topLeft,
                      tr("貼り付ける %1 行 × %2 列が表からはみ出します。").arg(lines.size()).arg(width));
    };
    if (topLeft.row() + lines.size() > rowCount())
        return overflow(int(lines.first().count(QLatin1Char('\t'))) + 1);
    QList<std::pair<QModelIndex, QVariant>> cells;
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList fields = lines[r].split(QLatin1Char('\t'));
        // Lines may differ in length, so each is measured. With 70 fares shown there are 74
        // columns, and three fields from column 72 on would need 75.
        if (topLeft.column() + fields.size() > columnCount())
            return overflow(int(fields.size()));
        for (int c = 0; c < fields.size(); ++c)
            cells.append({index(topLeft.row() + r, topLeft.column() + c), fields[c]});
    }
    return setCells(cells, tr("貼り付け"));
}

bool FareTableModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || m_readOnly || row < 0 || row > rowCount() || count < 1)
        return false;
    // Appending gives a row past the end, so the message is put at the last stop instead.
    if (rowCount() + count > MaxStops)
        return refuse(index(std::min(row, rowCount() - 1), NameColumn),
                      tr("停留所は %1 までです。これ以上は挿入できません。").arg(MaxStops));
    m_lastError.clear();
    m_undo.push(StopRowsCommand::insert(this, row, std::vector<StopRecord>(std::size_t(count))));
    return true;
}

bool FareTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || m_readOnly || row < 0 || count < 1 || row + count > rowCount())
        return false;
    m_undo.push(StopRowsCommand::remove(this, row, count));
    return true;
}

// destinationChild is the row before which the block goes, numbered as before the move. With rows
// 2 and 3 moving, 2, 3 and 4 would leave them in place and are turned down, as Qt's beginMoveRows
// does not accept them; 5 puts them behind row 4.
bool FareTableModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                              const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || m_readOnly || count < 1 || sourceRow < 0 ||
        sourceRow + count > rowCount() || destinationChild < 0 || destinationChild > rowCount() ||
        (destinationChild >= sourceRow && destinationChild <= sourceRow + count))
        return false;
    m_undo.push(new MoveStopsCommand(this, sourceRow, count, destinationChild));
    return true;
}

// Takes values in the form cellValue() gives. The narrowing to 16 bits loses nothing for values
// that went through check().
void FareTableModel::applyCell(int row, int column, const QVariant& value)
{
    StopRecord& stop = m_stops[std::size_t(row)];
    if (isTimeColumn(column))
        timeOf(m_times[std::size_t(row)], column) =
            value.isValid() ? std::optional(value.toInt()) : std::nullopt;
    else if (column == NameColumn)
        stop.Chimei = value.toString();
    else if (column == NumberColumn)
        stop.SeiriNum = int16_t(value.toInt());
    else
        stop.Fare(column - FirstFareColumn + 1) = int16_t(value.toInt());
    if (column < columnCount()) {
        const QModelIndex changed = index(row, column);
        Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    } else {
        // A fare beyond the shown columns: the row still changed for those who show the stop.
        Q_EMIT dataChanged(index(row, NameColumn), index(row, NameColumn), {});
    }
}

// Both lists must have the same length, or the times would slip against the stops from this row
// on. A row equal to the number of stops appends.
void FareTableModel::applyInsert(int row, const std::vector<StopRecord>& stops,
                                 const std::vector<StopTimes>& times)
{
    beginInsertRows({}, row, row + int(stops.size()) - 1);
    m_stops.insert(m_stops.begin() + row, stops.begin(), stops.end());
    m_times.insert(m_times.begin() + row, times.begin(), times.end());
    endInsertRows();
}

// Hands back what it takes out, in the form applyInsert accepts. The rows are copied before
// erase(), which invalidates the iterators.
std::pair<std::vector<StopRecord>, std::vector<StopTimes>> FareTableModel::applyRemove(int row, int count)
{
    beginRemoveRows({}, row, row + count - 1);
    const auto first = m_stops.begin() + row;
    std::vector<StopRecord> taken(first, first + count);
    m_stops.erase(first, first + count);
    const auto firstTimes = m_times.begin() + row;
    std::vector<StopTimes> takenTimes(firstTimes, firstTimes + count);
    m_times.erase(firstTimes, firstTimes + count);
    endRemoveRows();
    return {std::move(taken), std::move(takenTimes)};
}

void FareTableModel::applyMove(int sourceRow, int count, int destinationChild)
{
    beginMoveRows({}, sourceRow, sourceRow + count - 1, {}, destinationChild);
    // Turns the block and the rows it passes in place. For a b c d e f, moving b c (row 1, count
    // 2) before row 5 rotates rows 1 to 4 and gives a d e b c f. It is generic because the two
    // vectors hold different types.
    const auto move = [&](auto& rows) {
        const auto first = rows.begin() + sourceRow;
        if (destinationChild < sourceRow)
            std::rotate(rows.begin() + destinationChild, first, first + count);
        else
            std::rotate(first, first + count, rows.begin() + destinationChild);
    };
    move(m_stops);
    move(m_times);
    endMoveRows();
}
