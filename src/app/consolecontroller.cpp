/*
 * Connects the console's signals to the route runner, the board and the services, and keeps their
 * commands from overlapping. Most clicks go through run(), a queue that the outermost call
 * empties; reset and display clear go through runAlone(), which also moves m_barrier so that a
 * driver's waiting presses are dropped. Sounds, scroll settings, the tape's stop and the exit
 * question pass the queue by and act at once, even in the middle of a command.
 */
#include "consolecontroller.h"

#include "core/dataio.h"
#include "core/ports.h"
#include "core/routerunner.h"
#include "panel/frmctl.h"
#include "panel/versiontext.h"
#include "platform/apilib.h"
#include "platform/encoding.h"

ConsoleController::ConsoleController(Parts parts, ConsoleServices& services)
    : m_parts(parts), m_services(services)
{
    frmCtl* panel = &m_parts.panel;
    connect(panel, &frmCtl::soundRequested, this, &ConsoleController::playSound);
    connect(panel, &frmCtl::resetClicked, this, [this](const QString& routeCode, const QString& section) {
        runAlone([this, routeCode, section] { m_parts.runner.reset(routeCode, section); });
    });
    connect(panel, &frmCtl::stepClicked, this,
            [this](StepDirection direction) { run([this, direction] { m_parts.runner.step(direction); }); });
    connect(panel, &frmCtl::displayClearToggled, this,
            [this](bool on) { runAlone([this, on] { displayClear(on); }); });
    connect(panel, &frmCtl::scrollSettingsChanged, this, [this](int speed, int startWait) {
        m_parts.board.setScrollSpeed(speed);
        m_parts.board.setScrollStartWait(startWait);
    });
    connect(panel, &frmCtl::backlightClicked, this,
            [this](Backlight state) { run([this, state] { m_services.applyBacklight(state); }); });
    connect(panel, &frmCtl::tapeNextClicked, this, [this] { run([this] { m_services.tapeNext(); }); });
    connect(panel, &frmCtl::tapeBackClicked, this, [this] { run([this] { m_services.tapeBack(); }); });
    connect(panel, &frmCtl::tapeSetClicked, this, [this] { run([this] { m_services.tapeSet(); }); });
    // ■ silences at once, even while another command waits.
    connect(panel, &frmCtl::tapeStopClicked, this, [this] { m_services.tapeStop(); });
    connect(panel, &frmCtl::optionsClicked, this, [this] { run([this] { showOptions(); }); });
    connect(panel, &frmCtl::versionClicked, this, [this] { run([this] { showVersion(); }); });
    // 小児 applies at once to the row shown; the ticket preview and the announcements stay.
    connect(panel, &frmCtl::childFareToggled, this, [this] {
        // While the display is cleared no fares are drawn; turning the clear off draws the whole
        // row again.
        run([this] {
            if (!m_parts.panel.displayClearOn())
                m_parts.runner.showFares();
        });
    });
    panel->setCloseGuard([this] { return askToExit(); });
}

// A call made while a command runs only queues its own and returns; the loop of the outer call
// carries it out later, in order of arrival. The caller can't assume that its command is done on
// return.
void ConsoleController::run(std::function<void()> command)
{
    m_pending.push_back(std::move(command));
    if (m_running)
        return;
    m_running = true;
    while (!m_pending.empty()) {
        // Taken out of the queue before the call, since the command may itself add to m_pending.
        const std::function<void()> next = std::move(m_pending.front());
        m_pending.pop_front();
        // Skips 0 when the counter wraps, because commandUnderWay() uses 0 for no command.
        if (++m_command == 0)
            m_command = 1;
        next();
    }
    m_running = false;
}

// Moves the barrier at the click, at the start and at the end. From 5, a press queued earlier
// holds 5 and the click makes it 6; a press made while the reset waits holds 6 and the start makes
// it 7; one made during it holds 7 and the end makes it 8. All three are dropped, and a press
// after the end holds 8 and runs.
void ConsoleController::runAlone(std::function<void()> command)
{
    ++m_barrier;
    run([this, command = std::move(command)] {
        ++m_barrier;
        command();
        ++m_barrier;
    });
}

// enabled is judged at the press, not at its turn. True means only that the press was queued or
// run; a later drop is told by pressDropped().
bool ConsoleController::press(bool enabled, std::function<void()> command)
{
    if (!enabled)
        return false;
    run([this, at = m_barrier, command = std::move(command)] {
        if (at == m_barrier)
            command();
        else
            Q_EMIT pressDropped();
    });
    return true;
}

bool ConsoleController::pressStep(StepDirection direction)
{
    return press(m_parts.panel.stepEnabled(direction), [this, direction] { m_parts.runner.step(direction); });
}

bool ConsoleController::pressTapeNext()
{
    return press(m_parts.panel.tapeNextEnabled(), [this] { m_services.tapeNext(); });
}

void ConsoleController::playSound(ConsoleSound sound)
{
    m_parts.sound.PlaySoundFile(m_parts.options.consoleSound(sound), SoundSlot::Console, false, 0);
}

// Turning the clear on empties the board between holdDisplay(true) and holdDisplay(false), so the
// early return must come after the release. Turning it off takes no hold and draws the current
// stop again.
void ConsoleController::displayClear(bool on)
{
    BoardPort& board = m_parts.board;
    if (on)
        board.holdDisplay(true);
    m_parts.runner.displayCleared();
    if (on) {
        board.setChimei(QString());
        for (int cell = 1; cell <= 70; ++cell)
            board.resetFareCell(cell, false);
        board.setClockRunning(false);
        board.setClockValue(0, QString());
        board.setClockValue(1, QString());
        board.setPhase(BoardPhase::Cleared);
        board.holdDisplay(false);
        return;
    }
    if (board.clockVisible())
        board.setClockRunning(true);
    m_parts.panel.setTapeGroupEnabled(m_services.speechAvailable());
    // CurrentStop counts from 0 and the rows from 1.
    m_parts.runner.DispData(m_parts.data.CurrentStop + 1);
}

void ConsoleController::showOptions()
{
    m_parts.board.setBoardEnabled(false);
    m_parts.panel.setEnabled(false);
    m_services.showOptions();
    m_parts.board.setBoardEnabled(true);
    m_parts.panel.setEnabled(true);
    m_parts.board.setChimei(QString());
    const int row = m_parts.data.CurrentStop + 1;
    // The first stop never shows the prefix.
    const int mode = m_parts.board.tsugiwaMode();
    // With CurrentStop 0 the row is 1 and the mode is 0 while the name is set; from row 2 on the
    // mode stays. The saved mode is put back afterwards in both cases.
    if (row < 2)
        m_parts.board.setTsugiwaMode(0);
    m_parts.board.setChimei(m_parts.data.table(row).Chimei);
    m_parts.board.setTsugiwaMode(mode);
}

void ConsoleController::showVersion()
{
    const QString text = versionText(ExecutableBaseName(), m_parts.host.now().date().year());
    m_parts.board.setBoardEnabled(false);
    m_services.showVersion(&m_parts.panel, 1, Cp932::encode(text));
    m_parts.board.setBoardEnabled(true);
}

bool ConsoleController::askToExit()
{
    // A second close request while the question is open (the board's and the console's) asks nothing.
    if (m_asking)
        return false;
    m_asking = true;
    const bool yes = m_services.ask(&m_parts.panel, tr("ヌバラを終了しますか？"), tr("ヌバラの終了確認"));
    m_asking = false;
    if (!yes)
        return false;
    exitNow();
    return true;
}

// The settings must be saved before endProgram(), which ends the process.
void ConsoleController::exitNow()
{
    m_parts.board.setChimei(QString());
    m_services.closeAllSounds();
    m_services.releaseSpeechEngine();
    m_services.saveSettings();
    m_services.endProgram();
}
