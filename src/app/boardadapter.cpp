/*
 * Turns calls made through three interfaces into calls on one Form1 and its parts: the digit
 * cells, the strip, the clock timer and the display. What is shown is kept by the board; the
 * adapter's own state is m_runClock, which showRunClock sets and setClockRunning obeys. The panel
 * and the options are only read, for the backlight. All three are held by reference and not owned,
 * so they must outlive the adapter.
 */
#include "boardadapter.h"

#include "board/form1.h"
#include "board/mdl482_000.h"
#include "controls/chimeictl_dx.h"
#include "controls/m_degit.h"
#include "panel/frmctl.h"
#include "settings/frmoption.h"

#include <QLabel>

void setCellColors(M_Degit& cell, int32_t back, int32_t base, int32_t lit)
{
    cell.setBackColor(back);
    cell.setBaseForeColor(base);
    cell.setDegitForeColor(lit);
}

void BoardAdapter::setFareValue(int cell, const QVariant& value)
{
    // A number for which the board has no cell is ignored.
    if (M_Degit* digit = m_board.Degit(cell))
        digit->setValue(value);
}

void BoardAdapter::resetFareCell(int cell, bool lampTest)
{
    if (M_Degit* digit = m_board.Degit(cell))
        digit->ResetDegit(lampTest ? int16_t(-1) : int16_t(0));
}

int BoardAdapter::tsugiwaMode() const
{
    return m_board.ChimeiCtl()->TsugiwaMode();
}

void BoardAdapter::setTsugiwaMode(int mode)
{
    m_board.ChimeiCtl()->setTsugiwaMode(int16_t(mode));
}

void BoardAdapter::setChimei(const QString& text)
{
    m_board.ChimeiCtl()->SetChimei(text);
}

void BoardAdapter::setScrollSpeed(int speed)
{
    m_board.ChimeiCtl()->setSpeed(int16_t(speed));
}

void BoardAdapter::setScrollStartWait(int ms)
{
    m_board.ChimeiCtl()->setScrollStartWait(ms);
}

void BoardAdapter::setClockRunning(bool running)
{
    // While the run's clock shows, a request to start stops the timer instead, so callers need not
    // know which clock has the cells.
    if (running && !m_runClock)
        m_board.Timer1()->start();
    else
        m_board.Timer1()->stop();
}

// Hiding does not start Timer1 again. That takes a setClockRunning(true) made afterwards, since
// one made before still finds m_runClock set and stops the timer.
void BoardAdapter::showRunClock(bool shown, int hours, int minutes)
{
    m_runClock = shown;
    if (shown)
        m_board.Timer1()->stop();
    // Only the minutes are padded: 9 and 5 give "9" and "05". When hiding, both cells get an empty
    // string instead, so no old time stays in them.
    const QString values[] = {QString::number(hours),
                              QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'))};
    for (int i = 0; i < 2; ++i)
        setClockValue(i, shown ? values[i] : QString());
    m_board.setClockShown(shown);
}

bool BoardAdapter::clockVisible() const
{
    return m_board.display().clockCell(0).visible;
}

void BoardAdapter::setClockValue(int index, const QString& value)
{
    m_board.TimeDegit(index)->setValue(value);
}

void BoardAdapter::setBoardEnabled(bool enabled)
{
    m_board.setEnabled(enabled);
}

void BoardAdapter::setBoardCaption(const QString& caption)
{
    m_board.setWindowTitle(caption);
}

void BoardAdapter::holdDisplay(bool hold)
{
    if (hold)
        m_board.display().hold();
    else
        m_board.display().release();
}

void BoardAdapter::setPhase(BoardPhase phase)
{
    BoardDisplay& display = m_board.display();
    switch (phase) {
    case BoardPhase::LampTest:
        display.setPhase(DisplayPhase::LampTest);
        break;
    case BoardPhase::Shown:
        display.setPhase(DisplayPhase::Shown);
        break;
    case BoardPhase::Cleared:
        display.setPhase(DisplayPhase::Cleared);
        break;
    }
    display.flush();
}

void BoardAdapter::setShownFares(const std::array<int16_t, 150>& fares)
{
    // The array must have room for 150 entries, as std::copy does not check; any beyond those stay
    // zero.
    BoardDisplay::Fares shown{};
    std::copy(fares.begin(), fares.end(), shown.begin());
    m_board.display().setFares(shown);
}

QVariant BoardAdapter::fareValue(int cell) const
{
    const M_Degit* digit = m_board.Degit(cell);
    // An invalid QVariant means there is no such cell, which differs from a cell holding an empty
    // value.
    return digit ? digit->Value() : QVariant();
}

void BoardAdapter::showLabelPage(int page)
{
    mdl482_000::SeirikenPageSet(m_board, page);
}

std::vector<QObject*> BoardAdapter::boardObjects(BoardTarget target)
{
    switch (target) {
    // Labels have no objects of their own here, so they share the form with Board; their colour
    // goes through setSeiriLabelsColor.
    case BoardTarget::Board:
    case BoardTarget::Labels:
        return {&m_board};
    case BoardTarget::Cells: {
        std::vector<QObject*> cells;
        // Fare cells count from 1 and clock cells from 0. The list holds the fares first, then the
        // two clock cells.
        for (int cell = 1; cell <= Form1::fareCells; ++cell)
            cells.push_back(m_board.Degit(cell));
        for (int clock = 0; clock <= 1; ++clock)
            cells.push_back(m_board.TimeDegit(clock));
        return cells;
    }
    case BoardTarget::Strip:
        return {m_board.ChimeiCtl()};
    case BoardTarget::None:
        break;
    }
    return {};
}

void BoardAdapter::SeirikenNumSet(int16_t scheme, int16_t leadingZero)
{
    mdl482_000::SeirikenNumSet(m_board, scheme, leadingZero);
}

void BoardAdapter::setSeiriLabelsColor(int32_t colour)
{
    m_board.setLabelColor(colour);
}

std::optional<Backlight> BoardAdapter::backlightState() const
{
    return m_panel.backlightState();
}

void BoardAdapter::applyBacklight(Backlight state)
{
    // The choice is looked up for the state passed in, not for the one the panel reports, so the
    // two may differ during the call.
    const BacklightChoice choice = m_options.backlightChoice(state);
    m_board.Option4_Click(state, BacklightOptions{choice.labelColor, choice.individual, choice.userPicture,
                                                  choice.picturePath});
}
