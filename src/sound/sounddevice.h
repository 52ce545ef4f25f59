#pragma once

#include <QString>

enum class SoundKind {
    WaveAudio,
    Sequencer,
};

// Named sound devices: a file opened under an alias is played from its beginning, stopped and
// closed by that alias. Calls on an alias that is not open fail quietly.
class SoundDevice
{
  public:
    virtual ~SoundDevice() = default;
    // Closes nothing; the alias must not be open. False when the file cannot be read as kind.
    virtual bool open(const QString& alias, const QString& path, SoundKind kind) = 0;
    // From the beginning; with wait, returns when the sound has ended.
    virtual bool play(const QString& alias, bool wait) = 0;
    virtual void stop(const QString& alias) = 0;
    virtual void close(const QString& alias) = 0;
};
