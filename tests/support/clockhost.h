#pragma once

#include "core/ports.h"

#include <QCoreApplication>
#include <QDateTime>

// A host whose clock the test sets; messages go nowhere and sleeps take no time.
struct ClockHost : HostPort
{
    explicit ClockHost(QDateTime start) : clock(std::move(start)) {}
    QDateTime clock;
    void showMessage(const QString&) override {}
    void yield() override { QCoreApplication::processEvents(); }
    void sleep(int) override {}
    QDateTime now() const override { return clock; }
};
