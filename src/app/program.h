#pragma once

#include "adapters.h"
#include "boardadapter.h"
#include "boardpages.h"
#include "consolecontroller.h"
#include "livecontrol.h"
#include "paneladapter.h"
#include "programpolicy.h"
#include "qthost.h"
#include "routenameshown.h"
#include "runconsoleadapter.h"
#include "runcontrol.h"
#include "runsettings.h"

#include "core/dataio.h"
#include "core/routerunner.h"
#include "protocol/statemessage.h"
#include "sound/soundsystem.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class BoardScreens;
class HeldInput;
class HelpOpener;
class ConsoleKeys;
class Form1;
struct StartOptions;
class M_Degit;
class ModalGuard;
class frmCtl;
class frmOption;
class mdlIniIoEx;

class Program;

struct ProgramConfig
{
    QString settingsFile;            // empty: the program's settings location (mdlIniIoEx)
    QString runSettingsFile;         // empty: RunSettings::defaultPath()
    HostPort* host = nullptr;        // empty: message boxes, the message queue and the clock of Qt
    ProgramPolicy* policy = nullptr; // empty: a Yes/No box, and the process ends at once
};

// The whole program: the three windows, the route core, sound and speech, wired together.
class Program : private ConsoleServices
{
  public:
    explicit Program(ProgramConfig config = {});
    ~Program() override;

    // The board's load: builds the defaults, shows both windows and applies the settings file.
    void start();
    // After start: the board's zoom, full screen and publishing as the command line and the screen
    // settings say, and the console's keys on the console and the board.
    void arrangeScreens(const StartOptions& options);

    Form1& board() { return *m_board; }
    frmCtl& panel() { return *m_panel; }
    RouteRunner& runner() { return *m_runner; }
    FarePager& pager() { return m_pages->pager(); }
    RunControl& runControl() { return *m_run; }
    const RouteName& routeName() const { return m_routeName->current(); }
    // Resets route at section 1 and starts its timetable run; speed 0 keeps the chosen speed, trip
    // "HH:MM" picks the trip leaving then. False when the route has no such trip.
    bool startRun(const QString& route, int speed, const QString& trip = {});
    ConsoleController& console() { return *m_console; }
    LiveControl& live() { return *m_live; }
    // Resets route at section 1 and follows the bus of a GTFS-Realtime feed on it; false and a message
    // when following cannot start.
    bool startFollowing(const FollowConfig& config, QString* error);
    frmOption& options() { return *m_options; }
    DataIo& data() { return m_data; }
    AnnouncementTape& tape() { return *m_tape; }
    // After arrangeScreens.
    BoardScreens& screens() { return *m_screens; }
    SoundSystem& sound() { return m_sound; }
    // What the console adds to its board's display in NAME/state: the route, the switches, the run.
    StateExtras stateExtras() const;

  private:
    void SetModelDefaults();
    void placeWindows();

    // ConsoleServices
    bool speechAvailable() const override;
    void showOptions() override;
    void showVersion(QWidget* owner, int mode, const QByteArray& textCp932) override;
    bool ask(QWidget* owner, const QString& text, const QString& caption) override;
    void closeAllSounds() override;
    void releaseSpeechEngine() override;
    void saveSettings() override;
    void endProgram() override;
    void applyBacklight(Backlight state) override;
    void tapeNext() override;
    void tapeBack() override;
    void tapeStop() override;
    void tapeSet() override;
    void buildRouteLine();
    void buildRun();
    void showBoardError(const std::pair<QString, QString>& box);

    ProgramConfig m_config;
    DataIo m_data;
    QtHost m_qtHost;
    HostPort* m_host;
    BoxProgramPolicy m_boxPolicy;
    ProgramPolicy* m_policy;
    SoundSystem m_sound;
    std::unique_ptr<Form1> m_board;
    std::unique_ptr<BoardAdapter> m_boardAdapter;
    RunSettings m_runSettings;
    std::unique_ptr<BoardPages> m_pages;
    std::unique_ptr<frmOption> m_options;
    M_Degit* m_previewCell = nullptr;
    TapeViewAdapter m_tapeView;
    std::unique_ptr<TapeOptionsAdapter> m_tapeOptions;
    std::unique_ptr<AnnouncementTape> m_tape;
    std::unique_ptr<frmCtl> m_panel;
    std::unique_ptr<PanelAdapter> m_panelAdapter;
    std::unique_ptr<RouteRunner> m_runner;
    std::unique_ptr<ConsoleController> m_console;
    std::unique_ptr<RunConsoleAdapter> m_runConsole;
    std::unique_ptr<RunControl> m_run;
    std::unique_ptr<HeldInput> m_heldInput;
    std::unique_ptr<RouteNameShown> m_routeName;
    std::unique_ptr<LiveControl> m_live;
    std::unique_ptr<PluginPanelAdapter> m_pluginPanel;
    std::unique_ptr<mdlIniIoEx> m_settings;
    std::unique_ptr<BoardScreens> m_screens;
    std::unique_ptr<ConsoleKeys> m_keys;
    std::unique_ptr<ModalGuard> m_modalGuard;
    std::optional<QList<std::pair<QString, QString>>> m_heldBoardErrors; // while the settings load
    std::unique_ptr<HelpOpener> m_help;
};
