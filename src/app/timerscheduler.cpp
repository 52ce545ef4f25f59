/*
 * Wraps a QTimer in a scheduling function that holds it by reference, so the timer must outlive
 * that function.
 */
#include "timerscheduler.h"

std::function<void(int64_t delayMs)> timerScheduler(QTimer& timer, std::function<void()> due)
{
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, std::move(due));
    return [&timer](int64_t delayMs) {
        if (delayMs < 0)
            timer.stop();
        else
            timer.start(std::chrono::milliseconds(delayMs));
    };
}
