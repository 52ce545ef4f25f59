#pragma once

#include <functional>

// Waits while the windows keep repainting and timers run; clicks and keys wait in the queue and are
// handled afterwards. Without an application object it simply sleeps.
void waitExcludingInput(int ms);
// Polls done every few milliseconds until it returns true.
void waitExcludingInputUntil(const std::function<bool()>& done);

// What holds the input while a wait runs, in place of the event loop's own hold: it may serve some
// input at once and keeps the rest, in order, until the waits are over.
class InputGate
{
  public:
    virtual ~InputGate() = default;
    // The outermost wait begins or ends.
    virtual void holdBegins() = 0;
    virtual void holdEnds() = 0;
};
// nullptr: the waits hold every input themselves.
void setInputGate(InputGate* gate);
InputGate* inputGate();
