#pragma once

#include <QString>

class QObject;

// The text-to-speech engine of the announcements.
class SpeechEngine
{
  public:
    // Values of state().
    enum State {
        Failed = -1, // the last text could not be spoken
        Idle = 0,
        Speaking = 1,
    };

    virtual ~SpeechEngine() = default;
    // Starts saying text and returns at once.
    virtual void speak(const QString& text) = 0;
    // Silences the engine at once.
    virtual void stop() = 0;
    virtual int state() const = 0;
    // The engine's own dialog for the voice, modal over owner (a window, or null).
    virtual void showSettingsDialog(QObject* owner, const QString& caption) = 0;
};
