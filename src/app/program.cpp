/*
 * Creates the board, the options dialog and the console, joins them to the route core, the sounds
 * and the timetable run through adapters, and passes the console's service calls on to them. The
 * constructor makes the parts in the order in which they need each other; start then shows and
 * places the windows and loads the settings, and arrangeScreens, called after it, adds zoom,
 * publishing, keys and help. A route is set through m_runner, whose listeners (route name, run,
 * live following) take it up. Callbacks look members up when they run, so some name parts that are
 * created later.
 */
#include "program.h"

#include "commandline.h"
#include "consolestate.h"
#include "faresettings.h"
#include "heldinput.h"
#include "mdliniioex.h"
#include "modalguard.h"
#include "windowstacking.h"

#include "board/form1.h"
#include "board/mdl482_000.h"
#include "controls/m_degit.h"
#include "controls/windowplace.h"
#include "help/helpopener.h"
#include "mirror/boardscreens.h"
#include "mirror/scaledboardview.h"
#include "mirror/screensettings.h"
#include "panel/consolekeys.h"
#include "panel/frmctl.h"
#include "panel/runpanel.h"
#include "platform/apilib.h"
#include "platform/dialogs/dlg110.h"
#include "platform/uilanguage.h"
#include "settings/colorbutton.h"
#include "settings/frmoption.h"
#include "sound/ui/voicesettingsdialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QScreen>

// Without a host or policy in the configuration the pointers lead to this object's own m_qtHost
// and m_boxPolicy. A given one is not owned and must outlive the program.
Program::Program(ProgramConfig config)
    : m_config(std::move(config)), m_host(m_config.host ? m_config.host : &m_qtHost),
      m_policy(m_config.policy ? m_config.policy : &m_boxPolicy)
{
    m_board = std::make_unique<Form1>();
    // Loaded this early because the page time below and the run built in buildRun both take their
    // values from it.
    m_runSettings = RunSettings::load(m_config.runSettingsFile.isEmpty() ? RunSettings::defaultPath()
                                                                         : m_config.runSettingsFile);

    m_options = std::make_unique<frmOption>();
    // The slot widget is the cell's parent and deletes it, so m_previewCell is a plain pointer,
    // valid as long as the dialog lives.
    m_previewCell = new M_Degit(m_options->previewSlot());
    m_options->previewSlot()->layout()->addWidget(m_previewCell);
    QObject::connect(m_options.get(), &frmOption::previewColorsChanged, m_previewCell,
                     [cell = m_previewCell](int32_t back, int32_t base, int32_t lit) {
                         setCellColors(*cell, back, base, lit);
                     });

    m_tapeOptions = std::make_unique<TapeOptionsAdapter>(*m_options);
    // The step callback uses m_runner, which does not exist yet: the tape needs the runner for
    // stepping and the runner needs the tape as a port, so one of them has to be reached late.
    m_tape = std::make_unique<AnnouncementTape>(
        m_tapeView, *m_tapeOptions, m_sound.player(), m_sound.speechFactory(&VoiceSettingsDialog::showModal),
        [this](StepDirection direction) { m_runner->step(direction); });

    m_panel = std::make_unique<frmCtl>();
    // The folder of a failed search becomes the note under the next message box, and an empty
    // folder takes a waiting note away. The note goes to m_qtHost, so a host given in the
    // configuration does not receive it.
    m_panelAdapter = std::make_unique<PanelAdapter>(*m_panel, [this](const QString& folder) {
        m_qtHost.setMessageNote(
            folder.isEmpty() ? QString()
                             : QCoreApplication::translate("Program", "探したフォルダ: %1").arg(folder));
    });
    // The tape view and the message host are members made before the console, so they are told of
    // it here.
    m_tapeView.setPanel(m_panel.get());
    m_qtHost.setMessageOwner(m_panel.get());
    m_boardAdapter = std::make_unique<BoardAdapter>(*m_board, *m_panel, *m_options);
    // The time is taken from m_host at each call, so paging follows the clock of a given host.
    m_pages =
        std::make_unique<BoardPages>(*m_boardAdapter, [this] { return m_host->now().toMSecsSinceEpoch(); });
    // The settings hold seconds and the pager takes milliseconds: 4 becomes 4000.
    m_pages->pager().setPageMs(m_runSettings.pageSeconds * 1000);

    // The ports are bare pointers. The adapters, the tape and the sound system are declared before
    // m_runner in the class and are therefore destroyed after it.
    const RunnerPorts ports{m_boardAdapter.get(), m_options.get(), m_panelAdapter.get(),
                            &m_sound.player(),    m_tape.get(),    m_host};
    m_runner = std::make_unique<RouteRunner>(m_data, ports);
    m_runner->setPager(&m_pages->pager());
    // ConsoleServices is a private base, so the conversion to it has to be made inside the class.
    m_console = std::make_unique<ConsoleController>(
        ConsoleController::Parts{*m_panel, *m_runner, m_data, *m_boardAdapter, m_sound.player(), *m_options,
                                 *m_host},
        static_cast<ConsoleServices&>(*this));

    // Both helpers add listeners to m_runner, and buildRun also hands on m_console, so they follow
    // the creation of these two.
    buildRouteLine();
    buildRun();

    m_options->setTargets(m_boardAdapter.get());
    m_pluginPanel = std::make_unique<PluginPanelAdapter>(*m_panel);
    m_options->setPluginPanel(m_pluginPanel.get());

    // The board closed by the window manager asks the console's exit question.
    QObject::connect(m_board.get(), &Form1::closeRequested, m_panel.get(), [this] { m_panel->close(); });
    // The console is disabled from the start of the board's format dialog to its end; the two
    // signals must come in pairs, or the console stays disabled.
    QObject::connect(m_board.get(), &Form1::formatDialogStarted, m_panel.get(),
                     [this] { m_panel->setEnabled(false); });
    QObject::connect(m_board.get(), &Form1::formatDialogFinished, m_panel.get(),
                     [this] { m_panel->setEnabled(true); });

    m_modalGuard = std::make_unique<ModalGuard>(*m_panel);
    // The board's errors while the settings load wait until the windows stand at their places, and
    // the same error comes once.
    m_board->setMessageBox([this](const QString& title, const QString& text) {
        // Title and text together identify an error. While m_heldBoardErrors holds a list, a pair
        // already in it is dropped; without a list the box opens at once.
        const std::pair<QString, QString> box{title, text};
        if (!m_heldBoardErrors)
            showBoardError(box);
        else if (!m_heldBoardErrors->contains(box))
            m_heldBoardErrors->append(box);
    });
    m_settings = std::make_unique<mdlIniIoEx>(*m_board, *m_panel, *m_options, *m_host, m_config.settingsFile);
}

void Program::buildRouteLine()
{
    // The runner keeps a pointer to the listener; m_routeName lives as long as the program.
    m_routeName = std::make_unique<RouteNameShown>(*m_panel);
    m_runner->addListener(m_routeName.get());
    m_panel->setChildFareUnit(FareSettings::load(FareSettings::defaultPath()).childUnit);
    // The chosen unit is written at once, to the same path it was loaded from.
    QObject::connect(m_panel.get(), &frmCtl::childFareUnitChosen, m_panel.get(),
                     [](int unit) { FareSettings{unit}.save(FareSettings::defaultPath()); });
}

void Program::buildRun()
{
    m_runConsole = std::make_unique<RunConsoleAdapter>(*m_console, *m_panel, *m_board, *m_boardAdapter,
                                                       m_sound, *m_tape);
    // Must be the path the constructor loaded from, since RunControl saves its changed settings
    // there.
    const QString file =
        m_config.runSettingsFile.isEmpty() ? RunSettings::defaultPath() : m_config.runSettingsFile;
    m_run = std::make_unique<RunControl>(m_data, *m_tape, m_sound.player(), *m_host, *m_panel->runPanel(),
                                         *m_runConsole, m_runSettings, file);
    RunControl* run = m_run.get();
    // The passengers' 降車 is served while a synchronous sound holds the console.
    m_heldInput = std::make_unique<HeldInput>();
    m_heldInput->setPassengerButton(m_panel->runPanel()->stopRequestButton());
    // LiveControl takes the run by reference, so it is made after m_run.
    m_live = std::make_unique<LiveControl>(*m_console, *m_panel, m_data, *m_run, *m_host);
    LiveControl* live = m_live.get();
    m_runner->addListener(run);
    m_runner->addListener(live);
    // A dropped press is told to both, as either the timetable or the live feed may have been
    // behind it.
    QObject::connect(m_console.get(), &ConsoleController::pressDropped, m_panel.get(), [run, live] {
        run->pressDropped();
        live->pressDropped();
    });
    // The queued connection puts the refresh off until control is back in the event loop, after
    // the click's direct handlers have run, so the line shows the tape where the click left it.
    for (auto clicked : {&frmCtl::tapeNextClicked, &frmCtl::tapeBackClicked})
        QObject::connect(
            m_panel.get(), clicked, m_panel.get(), [run] { run->refreshTapeLine(); }, Qt::QueuedConnection);
}

// Works in a fixed order: the reset makes RunControl read the route's trips, then a trip can be
// chosen among them, then the speed is set and the run started. On false the route stays reset but
// the run is not started.
bool Program::startRun(const QString& route, int speed, const QString& trip)
{
    m_panel->showRouteEntry(route, QStringLiteral("1"));
    m_runner->reset(route, QStringLiteral("1"));
    if (!trip.isEmpty()) {
        // The parser wants seconds as well: "08:15" is completed to "08:15:00", which is 29700
        // seconds after midnight. Text that does not parse is refused like an unknown trip.
        const std::optional<int> minute = TimetableFile::parseTime(trip + QStringLiteral(":00"));
        if (!minute || !m_run->chooseTripAt(*minute))
            return false;
    }
    if (speed > 0) {
        m_run->run().setSpeed(speed);
        // The strip shows the speed read back from the run rather than the one asked for.
        m_panel->runPanel()->setSpeed(m_run->run().speed());
    }
    m_run->run().start();
    return true;
}

StateExtras Program::stateExtras() const
{
    StateExtras extras = consoleExtras(m_data, *m_panel, routeName());
    extras.run = m_run->summary();
    return extras;
}

bool Program::startFollowing(const FollowConfig& config, QString* error)
{
    const QString route = config.target.routeId;
    m_panel->showRouteEntry(route, QStringLiteral("1"));
    m_runner->reset(route, QStringLiteral("1"));
    // The outcome of the reset is read from the data: no stops, or a route code other than the one
    // asked for, means that the route was not set. Following is then not tried.
    if (m_data.StopCount == 0 || m_data.RouteCode != route) {
        *error = QCoreApplication::translate("Program", "系統 %1 をリセットできません。").arg(route);
        return false;
    }
    return m_live->follow(config, error);
}

// From here to tapeSet are the services ConsoleController calls through the reference given to it
// in the constructor. Each hands the call to the part that does the work, so the console does not
// need to know these parts.
bool Program::speechAvailable() const
{
    return m_tape->available();
}
void Program::showOptions()
{
    m_options->exec();
}
void Program::showVersion(QWidget* owner, int mode, const QByteArray& textCp932)
{
    Call_dlg110(owner, mode, textCp932);
}
bool Program::ask(QWidget* owner, const QString& text, const QString& caption)
{
    // The question goes through the policy, so a tool with its own policy can answer it without a
    // box.
    return m_policy->ask(owner, text, caption);
}
void Program::closeAllSounds()
{
    m_sound.player().CloseAllSounds();
}
void Program::releaseSpeechEngine()
{
    m_tape->ReleaseSpeechEngine();
}
void Program::saveSettings()
{
    m_settings->SaveSettings();
}
void Program::endProgram()
{
    // Does not return with the built-in policy; a given policy may return, and the program then
    // goes on running.
    m_policy->endProgram();
}
void Program::applyBacklight(Backlight state)
{
    m_boardAdapter->applyBacklight(state);
}
void Program::tapeNext()
{
    m_tape->cmdTapeNextClick();
}
void Program::tapeBack()
{
    m_tape->cmdTapeBackClick();
}
void Program::tapeStop()
{
    m_tape->StopAnnouncement();
}
void Program::tapeSet()
{
    m_tape->ShowVoiceSettings();
}

// Defined here because the header merely declares several of the owned classes, and unique_ptr
// needs the full types to delete them.
Program::~Program() = default;

StateMessage consoleState(Program& program)
{
    // The time is the system clock's and not the host's, so a given host does not change it.
    return stateOf(program.board().display(), program.stateExtras(), 0, QDateTime::currentMSecsSinceEpoch());
}

// The order matters: defaults are set before the windows appear, windows are framed before they
// are placed, and the settings load last so that they work on windows already in their first
// places.
void Program::start()
{
    m_sound.player().CloseAllSounds();
    mdl482_000::ClearFareCells(*m_board);
    SetModelDefaults();
    m_board->show();
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    // Places are outer frames: wait for the window manager to frame both windows first.
    waitUntilShown({m_board.get(), m_panel.get()}, 5000);
    keepAboveTheProgram(*m_panel);
    placeWindows();
    m_board->update();
    // From here the board's errors are collected instead of shown, as an open box would stop the
    // loading halfway.
    m_heldBoardErrors.emplace();
    m_settings->LoadSettings();
    // The board's zoomed view opens where the board is: wait for the saved places to arrive.
    waitUntilPlaced({m_board.get(), m_panel.get()}, 2000);
    // Takes the list and ends the holding in one step. Each box runs an event loop, and an error
    // raised during it is then shown directly instead of being added to the list being walked.
    const QList<std::pair<QString, QString>> held = *std::exchange(m_heldBoardErrors, std::nullopt);
    for (const auto& box : held)
        showBoardError(box);
}

void Program::showBoardError(const std::pair<QString, QString>& box)
{
    QMessageBox message(QMessageBox::Critical, box.first, box.second, QMessageBox::Ok, m_board.get());
    message.exec();
}

// Needs the board and console as start leaves them. The signals and the extras source are
// connected before publish is called, so a refusal is heard and the published state has its
// extras.
void Program::arrangeScreens(const StartOptions& options)
{
    m_screens = std::make_unique<BoardScreens>(*m_board, BoardScreens::Role::Console,
                                               ScreenSettings::defaultPath(), BoardScreens::consoleGroup());
    QObject::connect(m_screens.get(), &BoardScreens::failed, m_screens.get(), [this](const QString& reason) {
        QMessageBox::warning(m_panel.get(), QtHost::title(), reason);
    });
    // The zoomed or full-screen board closed by the window manager asks the exit question as at 1x.
    QObject::connect(m_screens.get(), &BoardScreens::closeRequested, m_panel.get(),
                     [this] { m_panel->close(); });
    m_screens->start(options.zoom, options.fullScreenOn);
    m_screens->setExtrasSource([this] { return stateExtras(); });
    // Until this call the run's state changes have nowhere to go and are dropped by the adapter.
    m_runConsole->setScreens(m_screens.get());
    QObject::connect(m_panel.get(), &frmCtl::lateNightToggled, m_screens.get(), &BoardScreens::extrasChanged);
    QObject::connect(m_panel.get(), &frmCtl::childFareToggled, m_screens.get(), &BoardScreens::extrasChanged);
    // A refusal is said, never asked about: the console goes on, its board marked.
    QObject::connect(m_screens.get(), &BoardScreens::publishRefused, m_screens.get(),
                     [](const QString& reason) { qWarning("%s", qPrintable(reason)); });
    m_keys = std::make_unique<ConsoleKeys>(*m_panel);
    m_keys->addWindow(m_board.get());
    m_heldInput->setKeys(m_keys.get());
    m_keys->addWindow(&m_screens->view());
    // The return value tells whether there was a full screen to leave; false means that nothing
    // was done.
    m_keys->setLeaveFullScreen([this] {
        if (!m_screens->isFullScreen())
            return false;
        m_screens->leaveFullScreen();
        return true;
    });
    if (options.publish)
        m_screens->publish(*options.publish);
    m_help = std::make_unique<HelpOpener>(UiLanguage::current());
    // Stacked with the console above the rest of the program, so that it can come in front of it.
    m_help->setFirstShown([](QWidget& window) { keepAboveTheProgram(window); });
    // The casts give the three window types the one type a braced list needs.
    for (QWidget* window : {static_cast<QWidget*>(m_board.get()), static_cast<QWidget*>(&m_screens->view()),
                            static_cast<QWidget*>(m_panel.get())})
        m_help->addWindow(window);
    QObject::connect(m_screens.get(), &BoardScreens::helpRequested, m_help.get(), &HelpOpener::open);
}

void Program::SetModelDefaults()
{
    // The options dialog was created and loaded with the program; its preview cell is the dialog's.
    m_previewCell->setDegitSize(0);
    // The cell shows a sample fare, so that the colours picked in the dialog can be judged on
    // digits.
    m_previewCell->setUserSet(false);
    m_previewCell->setValue(QStringLiteral("123"));

    m_options->applyModelDefaults();
    m_board->useBuiltInPanel();
    m_boardAdapter->setBoardCaption(
        QCoreApplication::translate("Program", "ヌバラ・システム - 型番:%1").arg(ExecutableBaseName()));
    m_panel->shapeKeys();
    m_tape->CheckSpeechEngine();
    m_options->SetProp();
}

void Program::placeWindows()
{
    const QPoint boardPlace(0, 0);
    moveOuterTopLeft(*m_board, boardPlace);
    // Without a console screen the primary one serves; with neither, the console stays where it is
    // and only the board has been moved.
    const QScreen* screen = m_panel->screen() ? m_panel->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = m_panel->frameGeometry().size();
    // QRect's right and bottom are the last pixels inside, hence the + 1. With an area of 1920 x
    // 1040 at 0,0 and an outer size of 400 x 300 the console goes to 1919 + 1 - 400 = 1520 and
    // 1039 + 1 - 300 = 740, flush with the corner.
    const QPoint panelPlace(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height());
    moveOuterTopLeft(*m_panel, panelPlace);
    // The settings read the places back at once (the starting settings keep them).
    waitUntilPlaced({m_board.get(), m_panel.get()}, 2000);
}
