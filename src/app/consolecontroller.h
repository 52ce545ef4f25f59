#pragma once

#include "core/backlight.h"
#include "core/ports.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>

enum class ConsoleSound;
class BoardPort;
struct DataIo;
class HostPort;
class OptionsPort;
class RouteRunner;
class SoundPort;
class frmCtl;
class QWidget;

// The services the console's commands use but the controller does not own.
class ConsoleServices
{
  public:
    virtual ~ConsoleServices() = default;
    // Whether the speech engine was created; decides grpM_Tape when display clear is turned off.
    virtual bool speechAvailable() const = 0;
    // Shows the options dialog modally and returns when it is closed.
    virtual void showOptions() = 0;
    virtual void showVersion(QWidget* owner, int mode, const QByteArray& textCp932) = 0;
    // A Yes/No question with the question icon; true for Yes.
    virtual bool ask(QWidget* owner, const QString& text, const QString& caption) = 0;
    virtual void closeAllSounds() = 0;
    virtual void releaseSpeechEngine() = 0;
    virtual void saveSettings() = 0;
    // Ends the process.
    virtual void endProgram() = 0;
    virtual void applyBacklight(Backlight state) = 0;
    // The announcement group's buttons.
    virtual void tapeNext() = 0;
    virtual void tapeBack() = 0;
    virtual void tapeStop() = 0;
    virtual void tapeSet() = 0;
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
    ConsoleController(Parts parts, ConsoleServices& services);

    // The exit question; on Yes the program shuts down and true is returned.
    bool askToExit();
    // What Yes does: the stop name emptied, sounds and speech released, the settings saved, the end.
    void exitNow();

    // A driver's press of データ送り (データ戻し) or 音合 送り, carried out as the click is: refused
    // (false) while the button is disabled, and dropped when a reset or display clear comes before its
    // turn.
    bool pressStep(StepDirection direction = StepDirection::Forward);
    bool pressTapeNext();
    // A command is being carried out (a display's yield or a synchronous sound); a press waits for it.
    bool busy() const { return m_running; }
    // The command being carried out, a number of its own for each; 0 while none is.
    unsigned commandUnderWay() const { return m_running ? m_command : 0; }

  Q_SIGNALS:
    // A driver's press came to its turn after a reset or display clear and was not carried out.
    void pressDropped();

  private:
    void run(std::function<void()> command);
    bool press(bool enabled, std::function<void()> command);
    // A reset or display clear: no driver's press queued before it or while it runs is carried out.
    void runAlone(std::function<void()> command);
    void playSound(ConsoleSound sound);
    void displayClear(bool on);
    void showOptions();
    void showVersion();

    Parts m_parts;
    ConsoleServices& m_services;
    bool m_asking = false;
    std::deque<std::function<void()>> m_pending;
    bool m_running = false;
    unsigned m_command = 0;
    unsigned m_barrier = 0;
};
