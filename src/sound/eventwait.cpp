#include "eventwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <thread>
#include <utility>

namespace {

constexpr int PollMs = 5;

InputGate* gate = nullptr;
InputGate* holding = nullptr; // the gate told of the outermost wait under way
int depth = 0;

// One wait of the windows' thread, nested or not; the gate hears of the outermost.
class Held
{
  public:
    Held() : m_windows(QThread::currentThread() == QCoreApplication::instance()->thread())
    {
        if (m_windows && depth++ == 0 && gate) {
            holding = gate;
            holding->holdBegins();
        }
    }
    ~Held()
    {
        if (m_windows && --depth == 0 && holding)
            std::exchange(holding, nullptr)->holdEnds();
    }
    bool gated() const { return m_windows && holding; }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

  private:
    const bool m_windows;
};

void runLoop(const std::function<bool()>& done)
{
    if (done())
        return;
    if (QCoreApplication::instance() == nullptr) {
        while (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
        return;
    }
    const Held held;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(PollMs);
    loop.exec(held.gated() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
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

void setInputGate(InputGate* newGate)
{
    // A gate taken away during a wait is not told its end.
    if (holding == gate)
        holding = nullptr;
    gate = newGate;
}

InputGate* inputGate()
{
    return gate;
}
