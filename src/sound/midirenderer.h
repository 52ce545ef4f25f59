#pragma once

#include "sound/pcmbuffer.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Renders Standard MIDI Files to PCM with FluidSynth and a General MIDI sound font. The font is
// loaded on the first render and kept; one renderer renders one file at a time.
class MidiRenderer
{
  public:
    static QString defaultSoundFont();

    explicit MidiRenderer(QString soundFont = defaultSoundFont());
    ~MidiRenderer();
    MidiRenderer(const MidiRenderer&) = delete;
    MidiRenderer& operator=(const MidiRenderer&) = delete;

    // The whole piece and the release tail of its last notes. Nothing when the file is no MIDI
    // file, holds no events or the sound font cannot be loaded.
    std::optional<PcmBuffer> render(const QByteArray& midiFile);
    std::optional<PcmBuffer> renderFile(const QString& path);

    bool ready();

  private:
    bool load();

    QString m_soundFont;
    struct Synth;
    Synth* m_synth = nullptr;
    bool m_failed = false;
};
