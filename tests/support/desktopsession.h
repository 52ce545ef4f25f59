#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// A desktop for tests of the real program: its own Xvfb display with the openbox window manager on
// it, and the X tools (xdotool, xwininfo, xprop, import) to look at windows and drive them as a user
// does. Everything it started ends with it.
class DesktopSession
{
  public:
    // The first tool this machine lacks, empty when every tool is there.
    static QString missingTool();

    explicit DesktopSession(QSize screen = {1280, 1024});
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Starts Xvfb and openbox and waits until openbox says it manages the screen, starting a part
    // that ends early again; false with error set.
    bool start(QString* error);
    QString display() const { return m_display; }
    // The environment for a program on this desktop: DISPLAY set, silent audio, no offscreen platform.
    QProcessEnvironment environment() const;

    struct Window
    {
        qulonglong id = 0;
        QRect outer;  // the client area with the window manager's frame (_NET_FRAME_EXTENTS)
        QRect client; // the program's own area, in screen coordinates
        bool viewable = false;
        bool framed = false; // the window manager has set its frame extents: it manages the window
    };
    // The first shown top-level window with exactly this name, once settled, waiting up to timeoutMs
    // for it.
    std::optional<Window> waitForWindow(const QString& name, int timeoutMs = 60000) const;
    // Window id's current state, once the window manager manages it and its outer rectangle has
    // stayed the same for a moment.
    std::optional<Window> settled(qulonglong id, int timeoutMs = 20000) const;
    std::optional<Window> state(qulonglong id) const;
    // Whether a window of this name exists, after waiting up to timeoutMs for the answer to be no.
    bool gone(const QString& name, int timeoutMs = 30000) const;

    // Keys as xdotool names them ("alt+F4", "y"): to the window after activating it, or to whatever
    // has the focus.
    bool key(qulonglong window, const QString& keys) const;
    bool key(const QString& keys) const;
    // Closes the window as the window manager does (Alt+F4), waits for the window named question and
    // answers it with the key answer; a busy machine gets time and a second try at each step.
    bool closeAndAnswer(qulonglong window, const QString& question, const QString& answer) const;
    // A left click at pos inside the window's client area.
    bool click(qulonglong window, const QPoint& pos) const;
    // The whole screen as a PNG file.
    bool screenshot(const QString& file) const;

    // The managed windows, bottom to top (_NET_CLIENT_LIST_STACKING).
    QList<qulonglong> stacking() const;
    // Whether the window manager lets the user do this to the window, e.g. "MINIMIZE", "MAXIMIZE_HORZ"
    // (_NET_WM_ALLOWED_ACTIONS).
    bool allows(qulonglong window, const QString& action) const;

    // Runs an X tool on this display; its standard output, or nothing when it fails.
    std::optional<QString> run(const QString& tool, const QStringList& args) const;

  private:
    bool startXvfb(const QDeadlineTimer& deadline, QString* error);
    bool startOpenbox(const QDeadlineTimer& deadline, QString* error);
    bool managed(const QDeadlineTimer& deadline, QString* error) const;

    QSize m_screen;
    QString m_display;
    QProcess m_xvfb;
    QProcess m_openbox;
};
