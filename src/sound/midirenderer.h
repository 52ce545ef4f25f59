#pragma once

#include "sound/pcmbuffer.h"
#include "sound/pcmstream.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Renders Standard MIDI Files to PCM with FluidSynth and a General MIDI sound font, on a thread of
// its own, one file after the other. The font is loaded on the first render and kept.
class MidiRenderer
{
  public:
    static QString defaultSoundFont();

    explicit MidiRenderer(QString soundFont = defaultSoundFont());
    ~MidiRenderer();
    MidiRenderer(const MidiRenderer&) = delete;
    MidiRenderer& operator=(const MidiRenderer&) = delete;

    // Returns at once; the piece is rendered on the renderer's thread, far ahead of a play, and its
    // samples are freed once the sound and its plays are gone. Nothing for bytes that are no MIDI
    // file; a file that holds no events, or one rendered without the sound font, plays as nothing.
    std::shared_ptr<const PcmSource> renderLater(const QByteArray& midiFile);
    std::shared_ptr<const PcmSource> renderFileLater(const QString& path);

    // The whole piece and the release tail of its last notes, once rendered. Nothing when the file is
    // no MIDI file, holds no events or the sound font cannot be loaded.
    std::optional<PcmBuffer> render(const QByteArray& midiFile);

    bool ready();

    struct Rendering;

  private:
    bool load();
    void run();
    bool stopping();
    void renderInto(Rendering& rendering, const std::function<bool()>& cancelled);

    QString m_soundFont;
    struct Synth;
    std::mutex m_synthMutex; // the synth is used by one render at a time
    Synth* m_synth = nullptr;
    bool m_failed = false;

    std::mutex m_queueMutex;
    std::condition_variable m_queued;
    std::deque<std::shared_ptr<Rendering>> m_queue;
    bool m_stopping = false;
    std::thread m_worker;
};
