#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>

class BoardPort;
struct DataIo;
class HostPort;
class OptionsPort;
class RouteRunner;
class SoundPort;
class frmCtl;
class QWidget;

// The services the console's commands use but the controller does not own. An empty one is skipped;
// an empty ask counts as No.
struct ConsoleServices
{
    // Whether the speech engine was created; decides grpM_Tape when display clear is turned off.
    std::function<bool()> speechAvailable;
    // Shows the options dialog modally and returns when it is closed.
    std::function<void()> showOptions;
    std::function<void(QWidget* owner, int mode, const QByteArray& textCp932)> showVersion;
    // A Yes/No question with the question icon; true for Yes.
    std::function<bool(QWidget* owner, const QString& text, const QString& caption)> ask;
    std::function<void()> closeAllSounds;
    std::function<void()> releaseSpeechEngine;
    std::function<void()> saveSettings;
    // Ends the process.
    std::function<void()> endProgram;
    std::function<void(int state)> applyBacklight;
    // The announcement group's buttons.
    std::function<void()> tapeNext;
    std::function<void()> tapeBack;
    std::function<void()> tapeStop;
    std::function<void()> tapeSet;
};

// Carries out what the console's controls ask for: the route core's reset and step, display clear,
// the scroll settings, backlight, announcements, the options and version boxes, and the exit.
// A command that comes while another one waits (a click handled while a display lets the windows
// repaint) runs after that one has finished, so the board always shows one stop whole.
class ConsoleController : public QObject
{
    Q_OBJECT
  public:
    struct Parts
    {
        frmCtl& panel;
        RouteRunner& runner;
        DataIo& data;
        BoardPort& board;
        SoundPort& sound;
        OptionsPort& options;
        HostPort& host;
    };
    ConsoleController(Parts parts, ConsoleServices services);

    // The exit question; on Yes the program shuts down and true is returned.
    bool askToExit();
    // What Yes does: the stop name emptied, sounds and speech released, the settings saved, the end.
    void exitNow();

  private:
    void run(std::function<void()> command);
    void playSound(int soundIndex);
    void displayClear(bool on);
    void showOptions();
    void showVersion();

    Parts m_parts;
    ConsoleServices m_services;
    bool m_asking = false;
    std::deque<std::function<void()>> m_pending;
    bool m_running = false;
};
