/*
 * Collects the settings held by the board, the panel and the options window into one record, and
 * puts a record back into them. Both directions start from gather(): saving writes its result,
 * while loading uses it as the base that the file's fields replace. Errors are shown through the
 * host and not returned, so the caller goes on either way.
 */
#include "mdliniioex.h"

#include "app/boardadapter.h"

#include "board/form1.h"
#include "controls/m_degit.h"
#include "core/ports.h"
#include "panel/frmctl.h"
#include "settings/frmoption.h"
#include "settings/record/exactpaths.h"
#include "settings/record/settingsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// A path given by the caller comes with no starting options, so LoadSettings() then reads that
// file or nothing.
mdlIniIoEx::mdlIniIoEx(Form1& board, frmCtl& panel, frmOption& options, HostPort& host, const QString& path)
    : m_board(board), m_panel(panel), m_options(options), m_host(host),
      m_location(path.isEmpty() ? settingsLocation() : SettingsLocation{path, QString()})
{
}

SettingsRecord mdlIniIoEx::gather() const
{
    SettingsRecord record;
    for (int i = 1; i <= Form1::fareCells; ++i) {
        const M_Degit* cell = m_board.Degit(i);
        // Cells count from 1 on the board and from 0 in the record: cell 1 goes to cells[0].
        record.cells[std::size_t(i - 1)] = CellRecord{cell->Shift(), cell->ZeroMode(), cell->FillZero()};
    }
    m_options.GetOptionInfo(record);
    m_panel.GetCtrlDataInfo(record);
    m_board.GetFormInfo(record.boardLeft, record.boardTop);
    record.customColors = m_options.customColors().colors();
    return record;
}

void mdlIniIoEx::SaveSettings()
{
    prepareSettingsFolder(m_location.file);
    const SettingsRecord record = gather();
    // Returning here keeps the exact paths from being saved beside a settings file that was not
    // written.
    if (const std::optional<VbError> error = writeSettingsFile(m_location.file, record)) {
        m_host.showMessage(settingsErrorText(*error));
        return;
    }
    // Paths with characters outside code page 932 are kept in a file of their own. When only this
    // fails, the settings themselves are already written.
    if (!ExactPaths::save(m_location.file, record))
        m_host.showMessage(
            QCoreApplication::translate("mdlIniIoEx",
                                        "コードページ 932 で表せない文字を含むパスを %1 に保存できません。"
                                        "次の起動では、その文字が「?」になります。")
                .arg(QDir::toNativeSeparators(ExactPaths::fileFor(m_location.file))));
}

void mdlIniIoEx::LoadSettings()
{
    // Fields a short file does not hold keep what the windows show now.
    const SettingsRecord now = gather();
    // The starting options are read only while the settings file does not exist; once a save has
    // made it, they are no longer consulted.
    const bool starting = !QFileInfo::exists(m_location.file) && !m_location.starting.isEmpty();
    SettingsReadResult read = readSettingsFile(starting ? m_location.starting : m_location.file, now);
    // Having no file is no error: the windows stay as they are and nothing is shown.
    if (read.status == SettingsReadResult::NoFile)
        return;
    // The exact paths belong to the settings file, so they are not laid over a record read from
    // the starting options.
    if (!starting)
        ExactPaths::restore(m_location.file, read.record);
    if (starting) {
        // The starting options carry no window places: the windows stay where the start put them.
        read.record.panelLeft = now.panelLeft;
        read.record.panelTop = now.panelTop;
        read.record.boardLeft = now.boardLeft;
        read.record.boardTop = now.boardTop;
    }
    if (read.status == SettingsReadResult::Failed) {
        m_host.showMessage(settingsErrorText(*read.error));
        return;
    }
    try {
        // A field can be refused halfway. What was applied before it stays, and the fields after
        // it are not applied.
        apply(read.record);
    } catch (const VbError& error) {
        m_host.showMessage(settingsErrorText(error));
    }
}

// Takes the record in a fixed order: cell formats first, then the board's look, then the windows'
// own fields, and last SetProp(), which works from the controls filled just before it.
void mdlIniIoEx::apply(const SettingsRecord& r)
{
    m_options.customColors().colors() = r.customColors;
    for (int i = 1; i <= Form1::fareCells; ++i) {
        M_Degit* cell = m_board.Degit(i);
        const CellRecord& format = r.cells[std::size_t(i - 1)];
        cell->setZeroMode(format.ZeroMode);
        cell->setShift(format.Shift);
        cell->setFillZero(format.FillZero);
    }
    // The cells' and the strip's colours and prefix are the file's even when a later field is refused.
    BoardAdapter targets(m_board, m_panel, m_options);
    applyLoadedToBoard(r, targets);
    // A cell's record holds its format but no value, so every cell and both time digits are set to
    // a blank.
    for (int i = 1; i <= Form1::fareCells; ++i)
        m_board.Degit(i)->setValue(QStringLiteral(" "));
    for (int i = 0; i < 2; ++i)
        m_board.TimeDegit(i)->setValue(QStringLiteral(" "));

    // The options' controls take the fields, and the options' apply sets the board from them.
    m_options.SetOptionInfo(r);
    m_panel.SetCtrlDataInfo(r);
    m_board.SetFormInfo(r.boardLeft, r.boardTop);
    m_options.SetProp();
}
