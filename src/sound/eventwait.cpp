/*
 * Blocks the caller until a condition holds by running a nested Qt event loop whose timer asks the
 * condition every PollMs; both public waits go through runLoop.
 */
#include "eventwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {

constexpr int PollMs = 5;

void runLoop(const std::function<bool()>& done)
{
    // Asked before any loop starts, so a condition that already holds returns without processing a
    // single event.
    if (done())
        return;
    if (QCoreApplication::instance() == nullptr) {
        while (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
        return;
    }
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(PollMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void waitExcludingInput(int ms)
{
    if (ms <= 0)
        return;
    QElapsedTimer clock;
    clock.start();
    runLoop([&] { return clock.elapsed() >= ms; });
}

void waitExcludingInputUntil(const std::function<bool()>& done)
{
    runLoop(done);
}
