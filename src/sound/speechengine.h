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

    // Longer texts are said up to this many characters (about a minute and a half of speech).
    static constexpr qsizetype MaxTextLength = 500;
    // The part of text that is said: its first MaxTextLength characters, never half a pair.
    static QString spokenPart(const QString& text);

    virtual ~SpeechEngine() = default;
    // Starts saying text and returns at once; preparing it may go on after the return.
    virtual void speak(const QString& text) = 0;
    // Silences the engine at once.
    virtual void stop() = 0;
    virtual int state() const = 0;
    // The engine's own dialog for the voice, modal over owner (a window, or null).
    virtual void showSettingsDialog(QObject* owner, const QString& caption) = 0;
};
