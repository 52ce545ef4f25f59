/*
 * Runs a private X display with a window manager on it and drives its windows through command-line
 * X tools. start has to succeed first: the Xvfb step yields the display number in m_display, which
 * environment() passes as DISPLAY to openbox and to each tool that run launches. The window
 * queries rest on the text those tools print: state takes one reading, settled repeats it until it
 * holds still, and waitForWindow searches by title and settles what it finds. Calls block their
 * thread while they wait, and most failures come back as false or an empty optional.
 */
#include "desktopsession.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace {

// Far beyond what a loaded machine needs: it only ends a wait on something that hangs.
constexpr int kReadyBound = 300000;
// How often a part that ends before it is ready is started again.
constexpr int kStarts = 3;
// An X tool answers at once; a busy machine may keep it from running for a while.
constexpr int kToolBound = 60000;

void pause(int ms)
{
    QThread::msleep(ulong(ms));
}

// Reads the whole number after a label in xwininfo's text, so "Width: 640" gives 640. The sign is
// accepted because a window can lie partly off the left or top edge. A missing label gives 0, the
// same as a real 0.
int field(const QString& text, const QString& label)
{
    const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Asks politely first and kills after three seconds, so one call blocks for about six seconds at
// worst. Waiting for the end also leaves the QProcess free to be started again, which start relies
// on between attempts.
void end(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace

QString DesktopSession::missingTool()
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    return {};
}

DesktopSession::DesktopSession(QSize screen) : m_screen(screen) {}

DesktopSession::~DesktopSession()
{
    // openbox is a client of the display, so it goes before the server it is connected to.
    end(m_openbox);
    end(m_xvfb);
}

bool DesktopSession::start(QString* error)
{
    // Each part is waited for until it says it is ready; the bound only ends a session that hangs.
    const QDeadlineTimer deadline(kReadyBound);
    // Each round begins with a new Xvfb, since a server that died takes its openbox with it.
    // startOpenbox has its own retries inside a round, and the one deadline is shared by them all.
    for (int attempt = 0; attempt < kStarts; ++attempt) {
        if (startXvfb(deadline, error) && startOpenbox(deadline, error))
            return true;
        end(m_openbox);
        end(m_xvfb);
        if (deadline.hasExpired())
            break;
    }
    return false;
}

bool DesktopSession::startXvfb(const QDeadlineTimer& deadline, QString* error)
{
    // Xvfb picks a free display number itself and writes it to its standard output once it takes
    // connections.
    const QString size = QStringLiteral("%1x%2x24").arg(m_screen.width()).arg(m_screen.height());
    // Standard output carries the display number and nothing else may be mixed into it, so
    // standard error is kept apart and dropped.
    m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    m_xvfb.setStandardErrorFile(QProcess::nullDevice());
    m_xvfb.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), size, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_xvfb.waitForStarted(int(deadline.remainingTime()))) {
        *error = QStringLiteral("Xvfb does not start");
        return false;
    }
    QByteArray number;
    // The number may arrive in pieces, and only the newline shows that it is complete: "9"
    // followed by "9\n" is display 99, not 9. The one-second waits let the loop notice the
    // deadline or an Xvfb that has ended.
    while (!number.endsWith('\n') && !deadline.hasExpired() && m_xvfb.state() == QProcess::Running) {
        m_xvfb.waitForReadyRead(1000);
        number += m_xvfb.readAllStandardOutput();
    }
    if (!number.endsWith('\n')) {
        *error = m_xvfb.state() == QProcess::Running ? QStringLiteral("Xvfb gives no display number")
                                                     : QStringLiteral("Xvfb ends before it gives a display");
        return false;
    }
    // "99\n" becomes ":99". startOpenbox and run depend on this value through environment().
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

bool DesktopSession::startOpenbox(const QDeadlineTimer& deadline, QString* error)
{
    // openbox runs its startup command once it manages the screen; that command's line on openbox's
    // own output is the sign. An openbox that ends before it is ready is started again.
    const QByteArray ready = "nubara-desktop-ready";
    for (int attempt = 0; attempt < kStarts; ++attempt) {
        // Has to follow startXvfb, as DISPLAY is taken from m_display and a new server may have
        // picked another number.
        m_openbox.setProcessEnvironment(environment());
        m_openbox.setProcessChannelMode(QProcess::SeparateChannels);
        m_openbox.setStandardErrorFile(QProcess::nullDevice());
        m_openbox.start(QStringLiteral("openbox"),
                        {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                         QStringLiteral("echo ") + QString::fromLatin1(ready)});
        if (!m_openbox.waitForStarted(int(deadline.remainingTime()))) {
            *error = QStringLiteral("openbox does not start");
            return false;
        }
        QByteArray output;
        // Output is gathered across reads, so a marker line that arrives in two halves is still
        // found. The comparison is with whole lines: text that merely contains the marker does not
        // count.
        while (!deadline.hasExpired() && m_openbox.state() == QProcess::Running) {
            m_openbox.waitForReadyRead(1000);
            output += m_openbox.readAllStandardOutput();
            if (output.split('\n').contains(ready))
                return managed(deadline, error);
        }
        // Another openbox is of no use without time left or without a server. When the server is
        // gone, start's next round replaces both.
        if (deadline.hasExpired() || m_xvfb.state() != QProcess::Running)
            break;
        m_openbox.waitForFinished(1000);
    }
    *error = QStringLiteral("openbox does not manage the screen");
    return false;
}

// Asks at least once, even if the deadline has just passed, then every 100 ms while openbox runs.
bool DesktopSession::managed(const QDeadlineTimer& deadline, QString* error) const
{
    // Set before the startup command runs; checked once more as the tests rely on it.
    do {
        const auto check = run(QStringLiteral("xprop"),
                               {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        // xprop also exits normally when the property is not there, so its text has to be looked
        // at and not just its success.
        if (check && check->contains(QStringLiteral("window id")))
            return true;
        pause(100);
    } while (!deadline.hasExpired() && m_openbox.state() == QProcess::Running);
    *error = QStringLiteral("openbox does not manage the screen");
    return false;
}

// The test's own environment with a few changes. An inherited platform choice or Wayland display
// could lead a program away from the X display named in DISPLAY.
QProcessEnvironment DesktopSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

// Launches one tool and blocks until it ends. An empty string means the tool succeeded and printed
// nothing; nullopt means it did not start, ran past kToolBound, crashed or returned a nonzero
// code. A tool still running at the bound is killed when the local QProcess is destroyed.
std::optional<QString> DesktopSession::run(const QString& tool, const QStringList& args) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(tool, args);
    if (!process.waitForFinished(kToolBound) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One reading without waiting. Nothing is returned when xwininfo fails, for example because the
// window no longer exists; a missing frame property only leaves framed false and outer equal to
// client.
std::optional<DesktopSession::Window> DesktopSession::state(qulonglong id) const
{
    const QString hex = QStringLiteral("0x") + QString::number(id, 16);
    const auto info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hex});
    if (!info)
        return std::nullopt;
    Window w;
    w.id = id;
    w.viewable = info->contains(QStringLiteral("Map State: IsViewable"));
    QRect client(field(*info, QStringLiteral("Absolute upper-left X")),
                 field(*info, QStringLiteral("Absolute upper-left Y")), field(*info, QStringLiteral("Width")),
                 field(*info, QStringLiteral("Height")));
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const auto extents =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), hex, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                                          .match(extents.value_or(QString()));
    w.client = client;
    w.framed = m.hasMatch();
    // The property lists left, right, top, bottom, while adjust takes left, top, right, bottom,
    // hence captures 1, 3, 2, 4. With extents 1, 1, 20, 5, a 640x480 client at (101, 120) gets a
    // 642x505 outer rectangle at (100, 100).
    if (m.hasMatch())
        client.adjust(-m.captured(1).toInt(), -m.captured(3).toInt(), m.captured(2).toInt(),
                      m.captured(4).toInt());
    w.outer = client;
    return w;
}

// Searches every 100 ms until a match is still viewable after settling. settled has its own time
// limit, so a call can last longer than timeoutMs.
std::optional<DesktopSession::Window> DesktopSession::waitForWindow(const QString& name, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    // xdotool takes the name as a regular expression that may match anywhere in a title. The
    // anchors keep "Note" from finding "Notes", and the escaping makes characters such as
    // parentheses literal.
    const QString pattern = QLatin1Char('^') + QRegularExpression::escape(name) + QLatin1Char('$');
    do {
        const auto ids =
            run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--name"), pattern});
        // A window that the program hides again at once (the board giving way to its zoomed view) is
        // passed over.
        if (ids && !ids->trimmed().isEmpty())
            for (const QString& id : ids->trimmed().split(QLatin1Char('\n')))
                if (const std::optional<Window> w = settled(id.toULongLong()); w && w->viewable)
                    return w;
        pause(100);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

// Needs four readings in a row, 100 ms apart, that equal the one before; a change sets the count
// back to 0. At the deadline the last reading is returned even if it has not settled, so callers
// check its fields. A window that vanishes meanwhile ends the loop with nullopt.
std::optional<DesktopSession::Window> DesktopSession::settled(qulonglong id, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    std::optional<Window> last = state(id);
    int same = 0;
    while (last && same < 4 && !deadline.hasExpired()) {
        pause(100);
        const std::optional<Window> now = state(id);
        // A viewable window must also have its frame, as its outer rectangle still grows when the
        // frame is added. A hidden one may settle without a frame, so that waitForWindow can pass
        // over it soon.
        same = now && now->outer == last->outer && now->viewable == last->viewable &&
                       (now->framed || !now->viewable)
                   ? same + 1
                   : 0;
        last = now;
    }
    return last;
}

// Returns true as soon as the search gives no visible window with this exact title, and false if
// one is still there at the deadline. A search that ends with an error counts as no match.
bool DesktopSession::gone(const QString& name, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    const QString pattern = QLatin1Char('^') + QRegularExpression::escape(name) + QLatin1Char('$');
    do {
        const auto ids =
            run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--name"), pattern});
        if (!ids || ids->trimmed().isEmpty())
            return true;
        pause(100);
    } while (!deadline.hasExpired());
    return false;
}

// The --sync option holds the key back until the window is active; otherwise it could reach the
// window that had the focus before. --clearmodifiers keeps modifiers that are held down from
// changing the key.
bool DesktopSession::key(qulonglong window, const QString& keys) const
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window),
                QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys})
        .has_value();
}

bool DesktopSession::key(const QString& keys) const
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys})
        .has_value();
}

bool DesktopSession::closeAndAnswer(qulonglong window, const QString& question, const QString& answer) const
{
    std::optional<Window> box;
    // Alt+F4 is sent a second time only if the question has not appeared within 20 seconds.
    for (int attempt = 0; attempt < 2 && !box; ++attempt) {
        if (!key(window, QStringLiteral("alt+F4")))
            return false;
        box = waitForWindow(question, 20000);
    }
    if (!box)
        return false;
    // The answer counts once the question's window is gone. Until then it is sent again, up to
    // three times with 10 seconds each; true says nothing about whether the program itself has
    // ended.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (key(box->id, answer) && gone(question, 10000))
            return true;
    }
    return false;
}

// pos counts from the window's own corner, but the button press goes to whatever lies on top at
// that point, so the window must not be covered there.
bool DesktopSession::click(qulonglong window, const QPoint& pos) const
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                QString::number(pos.x()), QString::number(pos.y()), QStringLiteral("click"),
                QStringLiteral("1")})
        .has_value();
}

bool DesktopSession::screenshot(const QString& file) const
{
    return run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file})
        .has_value();
}

// Picks each hexadecimal id out of xprop's line in the order given: "0x1a, 0x2b" becomes 26, 43.
// The list is empty if xprop fails.
QList<qulonglong> DesktopSession::stacking() const
{
    QList<qulonglong> ids;
    const auto list =
        run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("0x[0-9a-fA-F]+")).globalMatch(list.value_or(QString()));
    while (it.hasNext())
        ids << it.next().captured().toULongLong(nullptr, 16);
    return ids;
}

bool DesktopSession::allows(qulonglong window, const QString& action) const
{
    const auto actions = run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                       QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    // The word boundary demands the full action name: "MAXIMIZE" does not match
    // _NET_WM_ACTION_MAXIMIZE_HORZ, because an underscore is a word character.
    return actions &&
           actions->contains(QRegularExpression(QStringLiteral("_NET_WM_ACTION_") +
                                                QRegularExpression::escape(action) + QStringLiteral("\\b")));
}
