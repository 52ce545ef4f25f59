/*
 * Runs a single worker that takes the newest text from a one-place queue, prepares it without the
 * lock and delivers it under the lock. Each request() and cancel() raises m_generation; a result
 * counts only if the number it started with is still current. If text A starts as 1 and B arrives
 * as 2, A's samples are dropped and B is prepared next.
 */
#include "speechpreparer.h"

// The worker starts here and uses the other members at once, so m_worker has to stay the last one
// declared.
SpeechPreparer::SpeechPreparer(Prepare prepare, Deliver deliver)
    : m_prepare(std::move(prepare)), m_deliver(std::move(deliver)), m_worker([this] { run(); })
{
}

SpeechPreparer::~SpeechPreparer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
        m_pending.reset();
        // Makes the running preparation's poll turn true, so that join() need not wait for the
        // whole text.
        ++m_generation;
    }
    m_changed.notify_all();
    m_worker.join();
}

void SpeechPreparer::request(const QString& text, const VoiceSettings& voice)
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_generation;
        m_pending = Job{text, voice};
        m_failed = false;
    }
    // The worker and waitIdle() share this condition; waking just one could reach the wrong
    // waiter.
    m_changed.notify_all();
}

void SpeechPreparer::cancel()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_generation;
        m_pending.reset();
        m_failed = false;
    }
    m_changed.notify_all();
}

bool SpeechPreparer::busy() const
{
    const std::lock_guard lock(m_mutex);
    // A dropped text may still be running, which m_preparing alone would report as busy.
    return m_pending.has_value() || (m_preparing && m_preparingGeneration == m_generation);
}

bool SpeechPreparer::failed() const
{
    const std::lock_guard lock(m_mutex);
    return m_failed;
}

void SpeechPreparer::waitIdle() const
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_pending && !m_preparing; });
}

void SpeechPreparer::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_quit || m_pending.has_value(); });
        if (m_quit)
            return;
        // Taking the job and setting m_preparing happen under one lock, so busy() sees no gap
        // between waiting and preparing.
        const Job job = std::move(*m_pending);
        m_pending.reset();
        m_preparing = true;
        const std::uint64_t generation = m_generation;
        m_preparingGeneration = generation;
        lock.unlock();

        // Unlocked, so request() and cancel() need not wait for the preparation.
        std::optional<PcmBuffer> pcm =
            m_prepare(job.text, job.voice, [this, generation] { return m_generation != generation; });
        std::shared_ptr<const PcmBuffer> samples;
        if (pcm && !pcm->empty())
            samples = std::make_shared<const PcmBuffer>(std::move(*pcm));

        // m_deliver runs with this mutex held and must not call back into the preparer, or it
        // would deadlock. A dropped text leaves m_failed as it is.
        lock.lock();
        // Delivered under the lock, so that a cancel() either comes before and drops it, or after
        // and finds it playing.
        if (generation == m_generation)
            m_failed = !samples || !m_deliver(std::move(samples));
        m_preparing = false;
        lock.unlock();
        // The samples of a dropped text are freed here, away from the caller.
        samples.reset();
        m_changed.notify_all();
        lock.lock();
    }
}
