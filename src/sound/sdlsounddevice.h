#pragma once

#include "sound/audiomixer.h"
#include "sound/midirenderer.h"
#include "sound/sounddevice.h"

#include <QHash>

#include <memory>

// Sound devices on the program's mixer: a WAV file is read when it is opened and converted while it
// plays; a MIDI file starts rendering on the renderer's thread when it is opened. Playing starts the
// sound under the alias.
class SdlSoundDevice : public SoundDevice
{
  public:
    SdlSoundDevice(AudioMixer& mixer, MidiRenderer& midi);

    bool open(const QString& alias, const QString& path, SoundKind kind) override;
    bool play(const QString& alias, bool wait) override;
    void stop(const QString& alias) override;
    void close(const QString& alias) override;

    bool isOpen(const QString& alias) const { return m_open.contains(alias); }

  private:
    AudioMixer& m_mixer;
    MidiRenderer& m_midi;
    QHash<QString, std::shared_ptr<const PcmSource>> m_open;
};
