#pragma once

#include "sound/pcmbuffer.h"
#include "sound/voicesettings.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Turns texts into speech samples on a worker thread, so that the caller never waits for it. One
// text at a time: a newer text or cancel() drops the one being prepared, and its samples are never
// handed over.
class SpeechPreparer
{
  public:
    // Polled by the preparation; true once its text has been dropped and the work can end early.
    using Cancelled = std::function<bool()>;
    // Runs on the worker. Nothing when the text cannot be said.
    using Prepare = std::function<std::optional<PcmBuffer>(const QString& text, const VoiceSettings& voice,
                                                           const Cancelled& cancelled)>;
    // Runs on the worker with the samples of the current text, never for a dropped one; false when
    // they could not be played.
    using Deliver = std::function<bool(std::shared_ptr<const PcmBuffer> pcm)>;

    SpeechPreparer(Prepare prepare, Deliver deliver);
    // Drops what is being prepared and waits for the worker to end.
    ~SpeechPreparer();
    SpeechPreparer(const SpeechPreparer&) = delete;
    SpeechPreparer& operator=(const SpeechPreparer&) = delete;

    // Returns at once; the samples are delivered when ready.
    void request(const QString& text, const VoiceSettings& voice);
    // Once this returns, nothing of the texts requested before is delivered.
    void cancel();
    // A text waits or is being prepared; a dropped one no longer counts.
    bool busy() const;
    // The last text prepared gave nothing to play, or its samples could not be played.
    bool failed() const;
    // Blocks until the worker has nothing to do, dropped texts included.
    void waitIdle() const;

  private:
    struct Job
    {
        QString text;
        VoiceSettings voice;
    };

    void run();

    Prepare m_prepare;
    Deliver m_deliver;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::optional<Job> m_pending;
    bool m_preparing = false;
    std::uint64_t m_preparingGeneration = 0;
    bool m_failed = false;
    bool m_quit = false;
    // Changed under m_mutex; read without it by the running preparation.
    std::atomic<std::uint64_t> m_generation{0};
    std::thread m_worker;
};
