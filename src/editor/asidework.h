#pragma once

#include <QEventLoop>
#include <QThread>

#include <optional>
#include <utility>

// Runs work on a thread of its own and returns its result; meanwhile the calling thread's events
// are handled, so that its windows repaint and a cancel button can be pressed.
template <typename Work> auto runAside(Work work)
{
    std::optional<decltype(work())> result;
    QEventLoop loop;
    QThread* thread = QThread::create([&] { result.emplace(work()); });
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    delete thread;
    return std::move(*result);
}
