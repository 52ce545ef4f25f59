#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>

// A scheduler for the core's timed objects on a single-shot timer: a delay in milliseconds starts the
// timer, a negative one stops it; due runs when it fires.
std::function<void(int64_t delayMs)> timerScheduler(QTimer& timer, std::function<void()> due);
