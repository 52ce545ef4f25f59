/*
 * Carries out what the timetable run asks for by passing it to the console controller, the panel,
 * the board or the sounds. Presses go through the controller, as the run reports back whether they
 * were taken.
 */
#include "runconsoleadapter.h"

#include "boardadapter.h"
#include "consolecontroller.h"

#include "board/form1.h"
#include "mirror/boardscreens.h"
#include "panel/frmctl.h"
#include "sound/announcementtape.h"
#include "sound/soundsystem.h"

#include <QCoreApplication>
#include <QFileDialog>

bool RunConsoleAdapter::pressStep()
{
    return m_console.pressStep();
}

bool RunConsoleAdapter::pressTapeNext()
{
    return m_console.pressTapeNext();
}

bool RunConsoleAdapter::tapeNextEnabled() const
{
    return m_panel.tapeNextEnabled();
}

void RunConsoleAdapter::endWaitingSound()
{
    m_sound.player().EndWaitingSound();
}

unsigned RunConsoleAdapter::commandUnderWay() const
{
    return m_console.commandUnderWay();
}

void RunConsoleAdapter::showStrip(bool shown)
{
    m_panel.setRunPanelShown(shown);
}

void RunConsoleAdapter::lightStopRequest(bool lit)
{
    m_board.setStopRequestLit(lit);
}

void RunConsoleAdapter::showBoardClock(bool shown, int hours, int minutes)
{
    m_boardAdapter.showRunClock(shown, hours, minutes);
}

bool RunConsoleAdapter::chimePlaying() const
{
    // Asks the mixer about the alias of the stop request slot alone, so other sounds do not count.
    // RunControl polls this to speak after the chime has ended.
    return m_sound.mixer().isPlaying(m_sound.player().alias(SoundSlot::StopRequest));
}

void RunConsoleAdapter::speak(const QString& text)
{
    m_tape.SpeakText(text);
}

void RunConsoleAdapter::runStateChanged()
{
    // Before the screens are arranged there is nothing to publish from, and the change is passed
    // over.
    if (m_screens)
        m_screens->extrasChanged();
}

QString RunConsoleAdapter::chooseChime()
{
    // Only what the sound slots play: WAV and a Standard MIDI File ending in .mid.
    return QFileDialog::getOpenFileName(
        &m_panel, QCoreApplication::translate("Program", "降車ボタンのチャイム"), QString(),
        QCoreApplication::translate("Program", "サウンド (*.wav *.mid)"));
}
