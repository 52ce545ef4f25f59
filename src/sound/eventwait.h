#pragma once

#include <functional>

// Waits while the windows keep repainting and timers run; clicks and keys wait in the queue and are
// handled afterwards. Without an application object it simply sleeps.
void waitExcludingInput(int ms);
// Polls done every few milliseconds until it returns true.
void waitExcludingInputUntil(const std::function<bool()>& done);
