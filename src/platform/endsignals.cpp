/*
 * Turns an end signal into one call of a function from the event loop. The handler writes a byte
 * into the socket pair, the notifier wakes on the other end, and received calls the function given
 * to arm, or notes the signal as pending until arm supplies one.
 */
#include "endsignals.h"

#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
int g_pipe[2] = {-1, -1}; // written by the handler, read by the event loop

extern "C" void onEndSignal(int number)
{
    // Only write is called here, as a handler may use just async-signal-safe functions.
    const char byte = char(number);
    const ssize_t written = ::write(g_pipe[0], &byte, 1);
    (void)written;
}

} // namespace

void EndSignals::catchEarly()
{
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    for (const int end : g_pipe)
        ::fcntl(end, F_SETFL, O_NONBLOCK);
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESETHAND a second signal of the same number meets the default action and ends the
    // process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

EndSignals::EndSignals(QObject* parent) : QObject(parent)
{
    catchEarly();
    if (g_pipe[1] < 0)
        return;
    // A byte written before this notifier existed makes it fire at once.
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::received);
}

EndSignals::~EndSignals()
{
    if (!m_notifier)
        return;
    // The handlers go before the descriptors close, so none writes to a closed one.
    for (const int number : kSignals)
        ::signal(number, SIG_DFL);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void EndSignals::arm(std::function<void()> end)
{
    m_end = std::move(end);
    // Deferred to the event loop, so the function does not run inside arm.
    if (m_pending)
        QTimer::singleShot(0, this, &EndSignals::received);
}

void EndSignals::received()
{
    char bytes[16];
    while (::read(g_pipe[1], bytes, sizeof bytes) > 0) {
    }
    if (m_ended)
        return;
    if (!m_end) {
        m_pending = true;
        return;
    }
    m_ended = true;
    m_notifier->setEnabled(false);
    m_end();
}
