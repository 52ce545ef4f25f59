/*
 * Drives the board through a route. reset checks and loads the fare file, runs the lamp test and
 * shows the starting stop; step moves the current stop by one and shows it; DispData puts one row
 * on the board, the pager and the ticket preview. They share the DataIo, where CurrentStop is
 * 0-based while table rows are 1-based. Whenever a row is shown, paging stops before its cells are
 * written and starts again after the information digits.
 */
#include "routerunner.h"

#include "farequery.h"
#include "routedatafiles.h"
#include "routefile.h"

#include "platform/datafile.h"
#include "platform/vberror.h"
#include "platform/vbvalue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

const QString kSelectingRoute = QStringLiteral("系統選別中");
const char* const kNoRouteData = QT_TRANSLATE_NOOP("RouteRunner", "指定した系統のデータがありません...");
const char* const kZeroCount =
    QT_TRANSLATE_NOOP("RouteRunner", "指定した系統はデータの数が0(未登録)の可能性があります...");
const char* const kSectionTooLarge = QT_TRANSLATE_NOOP(
    "RouteRunner", "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");
const char* const kTruncated =
    QT_TRANSLATE_NOOP("RouteRunner", "指定した系統のデータは%1件目の途中で終わっています。"
                                     "ファイルが壊れている可能性があります...");

QString translated(const char* text)
{
    return QCoreApplication::translate("RouteRunner", text);
}

constexpr int kFareCells = 70;
constexpr int kLampTestMs = 3000;

// The board's readers see the changes of a scope as one.
class Hold
{
  public:
    // Released by the destructor, so early returns end the hold too. Holds nest: reset still has
    // one while DispData takes its own.
    explicit Hold(BoardPort& board) : m_board(board) { m_board.holdDisplay(true); }
    ~Hold() { m_board.holdDisplay(false); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

  private:
    BoardPort& m_board;
};

// Thrown inside the reset for the refusals that carry a message of their own.
struct Refusal
{
    QString message;
};

} // namespace

RouteRunner::RouteRunner(DataIo& data, const RunnerPorts& ports) : m_data(data), m_ports(ports) {}

int16_t RouteRunner::shownFare(int16_t fare, bool lateNight)
{
    // -1 is the blank cell and must not become -2.
    if (!lateNight || fare == -1)
        return fare;
    // Doubled as int and then clamped: 20000 gives 40000, beyond int16_t, and is shown as 32767.
    const int doubled = 2 * int(fare);
    return int16_t(std::clamp(doubled, int(std::numeric_limits<int16_t>::min()),
                              int(std::numeric_limits<int16_t>::max())));
}

int16_t RouteRunner::shownFare(int16_t fare, bool lateNight, int childUnit)
{
    // Doubling comes before halving: 210 late at night with unit 10 is 420, then 210, whereas
    // halving first would give 110 and then 220.
    const int16_t adult = shownFare(fare, lateNight);
    return childUnit > 0 ? FareQuery::childFare(adult, childUnit) : adult;
}

QString RouteRunner::withTrailingSeparator(const QString& folder)
{
    // An empty folder stays empty: a lone separator would turn the relative file name into one at
    // the root.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

QString RouteRunner::systemDateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

void RouteRunner::reset(const QString& routeCodeText, const QString& sectionText)
{
    OptionsPort& options = *m_ports.options;
    const QString fareFolder = withTrailingSeparator(options.fareFolder());
    const QString announcementFolder = withTrailingSeparator(options.announcementFolder());

    m_ports.sound->PlaySoundFile(options.consoleSound(ConsoleSound::Route), SoundSlot::Console, false, 0);

    // A refused reset leaves the running route, its code and its section as they were.
    const double section = Vb::numericValue(sectionText);
    // The limits are tested on the double, so a huge entry becomes 300 without reaching the 16-bit
    // conversion.
    const int16_t startSection = section < 1 ? 1 : section > 300 ? 300 : Vb::toInt16(section);
    const qint64 routeNumber = qint64(Vb::numericValue(routeCodeText));

    try {
        m_ports.announcements->LoadAnnouncements(announcementFolder, QString::number(routeNumber));
        loadRoute(fareFolder + RouteDataFiles::routeFileName(routeNumber), startSection);
    } catch (const Refusal& refusal) {
        m_ports.host->showMessage(refusal.message);
        return;
    } catch (const VbError& error) {
        m_ports.host->showMessage(error.description());
        return;
    }
    m_data.RouteCode = routeCodeText;
    // Must precede the lamp test, or a page turn falling due meanwhile could write fares over it.
    stopPaging();
    for (RunnerListener* listener : m_listeners)
        listener->routeSet(fareFolder, routeNumber);

    BoardPort& board = *m_ports.board;
    const Hold hold(board);
    const int remembered = board.tsugiwaMode();
    board.setTsugiwaMode(0);
    board.setChimei(kSelectingRoute);
    board.setTsugiwaMode(remembered);

    for (int i = 1; i <= kFareCells; ++i)
        board.resetFareCell(i, true);
    board.setPhase(BoardPhase::LampTest);
    m_ports.host->yield();
    m_ports.host->sleep(kLampTestMs);
    // showFareCells writes only from the start section on, so the zeros below it stay: with
    // section 5, cells 1 to 4 keep this 0 unless an information digit takes them.
    for (int i = 1; i <= kFareCells; ++i)
        board.setFareValue(i, QVariant::fromValue<int16_t>(0));

    m_ports.panel->setSteppingEnabled(true);

    if (options.ticketDate() == TicketDate::Fixed)
        m_data.TicketDate = options.fixedDate();
    else
        m_data.TicketDate = systemDateText(m_ports.host->now().date());

    // loadRoute has set CurrentStop to the section less 1, so section 5 shows row 5.
    DispData(m_data.CurrentStop + 1);
}

// Every check throws before m_data is touched, which is what lets reset refuse a route without
// losing the running one.
void RouteRunner::loadRoute(const QString& fileName, int16_t startSection)
{
    const QString found = findDataFile(fileName);
    m_ports.panel->setSearchedFolder(
        found.isEmpty() ? QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()) : QString());
    if (found.isEmpty()) {
        if (!QFileInfo(fileName).absoluteDir().exists())
            throw VbError(VbError::PathNotFound);
        throw Refusal{translated(kNoRouteData)};
    }
    QFile file(found);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(VbError::PathFileAccessError);

    const int count = RouteFile::readCount(file).value_or(0);
    if (count == 0)
        throw Refusal{translated(kZeroCount)};
    // The last stop cannot be the start: 20 stops allow sections 1 to 19. A negative count is
    // refused here too, since reset passes at least 1.
    if (count - 1 < startSection)
        throw Refusal{translated(kSectionTooLarge)};
    if (count > RouteTable::RowCount)
        throw VbError(VbError::SubscriptOutOfRange);

    const RouteFile::Records records = RouteFile::readRecords(file, count);
    file.close();
    if (records.truncatedAt)
        throw Refusal{translated(kTruncated).arg(records.truncatedAt)};

    m_data.table.fill(records.stops);
    m_data.StartSection = startSection;
    m_data.StopCount = int16_t(count);
    m_data.CurrentStop = int16_t(startSection - 1);
}

void RouteRunner::step(StepDirection direction)
{
    if (direction == StepDirection::Back) {
        if (m_data.CurrentStop == 0)
            return;
        --m_data.CurrentStop;
    } else {
        // With 20 stops CurrentStop ends at 19. Before a route is loaded StopCount is 0 and
        // nothing moves.
        if (m_data.CurrentStop + 1 >= m_data.StopCount)
            return;
        ++m_data.CurrentStop;
    }
    const int row = m_data.CurrentStop + 1;
    for (RunnerListener* listener : m_listeners)
        listener->stepped(row);
    const QString sound = stepSoundFor(row);
    if (!sound.isNull())
        m_ports.sound->PlaySoundFile(sound, SoundSlot::Step, m_ports.options->stepSoundSync(), 0);
    DispData(row);
}

QString RouteRunner::stepSoundFor(int row) const
{
    const OptionsPort& options = *m_ports.options;
    if (options.stepSoundAlways())
        return options.stepSound();
    const int column = options.stepFlagColumn();
    if (column < 1 || column > StopRecord::FareCount)
        return {};
    return options.stepSoundForFlag(m_data.table(row).Fare(column));
}

void RouteRunner::displayCleared()
{
    // Otherwise the next page turn could write fares onto the cleared board.
    stopPaging();
    for (RunnerListener* listener : m_listeners)
        listener->cleared();
}

void RouteRunner::stopPaging()
{
    if (m_pager)
        m_pager->stop();
}

void RouteRunner::startPaging(int n, bool lateNight, int childUnit)
{
    if (!m_pager)
        return;
    // Only rows before n count, as the ticket of row n is issued there; on row 1 highest stays 0.
    int highest = 0;
    for (int row = 1; row < n; ++row)
        highest = std::max<int>(highest, m_data.table(row).SeiriNum);
    const StopRecord& stop = m_data.table(n);
    FarePager::Values values;
    for (int i = 1; i <= StopRecord::FareCount; ++i) {
        const int16_t fare = i < m_data.StartSection ? int16_t(0) : stop.Fare(i);
        values[size_t(i)] = QVariant::fromValue(shownFare(fare, lateNight, childUnit));
    }
    m_pager->showRow(values, highest);
}

void RouteRunner::showFareCells(int n, bool lateNight, int childUnit)
{
    const StopRecord& stop = m_data.table(n);
    BoardPort& board = *m_ports.board;
    // Starts as zeros, so the board's readers get 0 for tickets below the start section. It holds
    // fares only: information digits laid over cells do not enter it.
    std::array<int16_t, StopRecord::FareCount> shown{};
    // max keeps the index from going below 0 while StartSection is still 0, before the first
    // reset.
    for (int i = std::max<int>(m_data.StartSection, 1); i <= StopRecord::FareCount; ++i)
        shown[size_t(i - 1)] = shownFare(stop.Fare(i), lateNight, childUnit);
    for (int i = std::max<int>(m_data.StartSection, 1); i <= kFareCells; ++i)
        board.setFareValue(i, QVariant::fromValue(shown[size_t(i - 1)]));
    board.setShownFares(shown);
}

// The information digits over the fare cells they take.
void RouteRunner::showInfoDigits(int n)
{
    const StopRecord& stop = m_data.table(n);
    const OptionsPort& options = *m_ports.options;
    BoardPort& board = *m_ports.board;
    auto infoDigit = [&](InfoDigit digit, const QVariant& value) {
        // A cell outside 0..70 drops the digit. Where two digits share a cell, the later call
        // below wins.
        const int cell = options.infoDigitCell(digit);
        if (options.infoDigitShown(digit) && cell >= 0 && cell <= kFareCells)
            board.setFareValue(cell, value);
    };
    infoDigit(InfoDigit::Position,
              QVariant::fromValue<int16_t>(int16_t(options.positionFromZero() ? n - 1 : n)));
    infoDigit(InfoDigit::TicketNumber, QVariant::fromValue(stop.SeiriNum));
    infoDigit(InfoDigit::RouteNumber, m_data.RouteCode);
    // The raw column value, without late-night doubling or child fare.
    const int column = options.infoDataColumn();
    if (column >= 1 && column <= StopRecord::FareCount)
        infoDigit(InfoDigit::DataColumn, QVariant::fromValue(stop.Fare(column)));
}

// Rewrites the current row's cells, digits and pages from the panel's present switches, leaving
// preview, stop name and phase alone. It does not yield, so it needs no display generation.
void RouteRunner::showFares()
{
    const int n = m_data.CurrentStop + 1;
    if (m_data.StopCount <= 0 || n < 1 || n > m_data.StopCount)
        return;
    const PanelPort& panel = *m_ports.panel;
    const Hold hold(*m_ports.board);
    stopPaging();
    showFareCells(n, panel.lateNight(), panel.childFareUnit());
    showInfoDigits(n);
    startPaging(n, panel.lateNight(), panel.childFareUnit());
}

void RouteRunner::DispData(int n)
{
    if (n < 1 || n > RouteTable::RowCount)
        return;
    // Numbers this display. If row 5 runs as 7 and the yield below lets a step show row 6 as 8,
    // the outer call finds 8, not 7, and returns without putting row 5's name over row 6's.
    const unsigned generation = ++m_displayGeneration;
    const StopRecord& stop = m_data.table(n);
    const OptionsPort& options = *m_ports.options;
    BoardPort& board = *m_ports.board;
    PanelPort& panel = *m_ports.panel;
    const Hold hold(board);
    // Comes before the new cells, since stopping goes back to page 1 of the former row.
    stopPaging();

    const bool lateNight = panel.lateNight();
    const int childUnit = panel.childFareUnit();
    showFareCells(n, lateNight, childUnit);

    // Digits come before paging starts, because the pager keeps page 1 as it finds it and returns
    // to it later.
    showInfoDigits(n);
    startPaging(n, lateNight, childUnit);

    const QDateTime now = m_ports.host->now();
    QString date;
    switch (options.ticketDate()) {
    case TicketDate::AtReset:
        date = m_data.TicketDate;
        break;
    case TicketDate::Fixed:
        date = options.fixedDate();
        break;
    case TicketDate::EachPrint:
        date = systemDateText(now.date());
        break;
    }

    panel.clearPreview();
    if (options.usePreview()) {
        TicketRequest request;
        request.pluginPath = options.pluginPath();
        request.chimei = stop.Chimei;
        request.date = date;
        request.time = now.time().toString(QStringLiteral("HH:mm:ss"));
        request.routeNumber = int32_t(Vb::numericValue(m_data.RouteCode));
        request.seiriNum = stop.SeiriNum;
        request.position = int16_t(n);
        request.company = int16_t(panel.companyIndex());
        panel.drawTicket(request);
    }
    panel.repaintPreview();

    m_ports.host->yield();
    // A display started while this one yielded has shown its own stop name already.
    if (generation != m_displayGeneration)
        return;

    // The first row's name is set under mode 0 and the option's mode only follows it; later rows
    // have the mode in place before the name.
    if (n < 2) {
        board.setTsugiwaMode(0);
        board.setChimei(stop.Chimei);
        board.setTsugiwaMode(options.tsugiwaOption());
    } else {
        board.setTsugiwaMode(options.tsugiwaOption());
        board.setChimei(stop.Chimei);
    }
    // Comes last, so a display overtaken during the yield never reports itself shown.
    board.setPhase(BoardPhase::Shown);
}
