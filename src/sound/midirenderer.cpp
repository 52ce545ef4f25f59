/*
 * Renders MIDI pieces into preallocated sample arrays that can be played while they are still
 * being filled. renderLater queues a Rendering shared by the worker thread and the returned
 * source; the worker writes samples and publishes a frame count, and each MidiStream copies up to
 * that count. render() does the same work on the caller's thread and copies the result out. The
 * synth mutex covers loading and rendering, the queue mutex covers the queue and the stop flag,
 * and samples pass between threads through the two atomics alone.
 */
#include "midirenderer.h"

#include "platform/datafile.h"

#include <QFile>

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Frames made by one synth call, and so the step in which written and the tail grow.
constexpr int Block = 512;
constexpr qint64 MaxMidiBytes = 4 * 1024 * 1024;
// Longest piece rendered; pre-announcement and step sounds are a few seconds.
constexpr std::size_t MaxFrames = std::size_t(PcmBuffer::SampleRate) * 180;
constexpr std::size_t MaxTailFrames = std::size_t(PcmBuffer::SampleRate) * 5;
// Room for the last block of the piece and of its tail.
constexpr std::size_t CapacityFrames = MaxFrames + MaxTailFrames + 2 * Block;
// About 80 dB below full scale; the release tail ends with the first block whose peak is not above
// this.
constexpr float SilenceLevel = 1.0e-4f;

void quietLog(int, const char*, void*) {}

void silenceFluidLog()
{
    // The log functions are global to FluidSynth, so they are set once per process; a local static
    // is initialized by one thread only.
    static const bool done = [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, &quietLog, nullptr);
        return true;
    }();
    (void)done;
}

// 14 bytes are a full MIDI header chunk: 4 for the tag, 4 for the length and 6 of data.
bool looksLikeMidi(const QByteArray& bytes)
{
    return bytes.size() >= 14 && bytes.size() <= MaxMidiBytes && bytes.startsWith("MThd");
}

} // namespace

// One piece, filled by the renderer's thread while plays read what is there. The samples are
// allocated whole but untouched, so only what is rendered takes memory.
struct MidiRenderer::Rendering
{
    // The array is not zeroed, which is what leaves its pages untouched. It spans 8,881,024 stereo
    // frames, about 71 MB of address space.
    explicit Rendering(QByteArray bytes) : file(std::move(bytes)), samples(new float[CapacityFrames * 2]) {}

    QByteArray file;
    std::unique_ptr<float[]> samples;
    std::atomic<std::size_t> frames{0};
    std::atomic<bool> finished{false};
    std::size_t written = 0; // the renderer's own count, published to frames once the piece has events
};

namespace {

using Rendering = MidiRenderer::Rendering;

class MidiStream : public PcmStream
{
  public:
    explicit MidiStream(std::shared_ptr<const Rendering> rendering) : m_rendering(std::move(rendering)) {}

    std::size_t read(float* out, std::size_t frames) override
    {
        // Read before frames on purpose: the renderer stores the last count first and finished
        // afterwards, so seeing finished guarantees the final count. In the other order a stale
        // count could end the play early.
        const bool finished = m_rendering->finished.load(std::memory_order_acquire);
        const std::size_t ready = m_rendering->frames.load(std::memory_order_acquire);
        // The published count only grows and m_frame never passes it, so the subtraction cannot
        // wrap.
        const std::size_t n = std::min(frames, ready - m_frame);
        std::memcpy(out, m_rendering->samples.get() + m_frame * PcmBuffer::Channels,
                    n * PcmBuffer::Channels * sizeof(float));
        // Only rendered frames move the position; the silence added below is not counted, so the
        // play resumes where it left off.
        m_frame += n;
        if (n == frames || finished)
            return n;
        // The renderer is behind: silence until it catches up.
        std::fill(out + n * PcmBuffer::Channels, out + frames * PcmBuffer::Channels, 0.0f);
        return frames;
    }

  private:
    std::shared_ptr<const Rendering> m_rendering;
    std::size_t m_frame = 0;
};

class MidiSource : public PcmSource
{
  public:
    explicit MidiSource(std::shared_ptr<Rendering> rendering) : m_rendering(std::move(rendering)) {}
    std::unique_ptr<PcmStream> play() const override { return std::make_unique<MidiStream>(m_rendering); }

  private:
    std::shared_ptr<Rendering> m_rendering;
};

} // namespace

struct MidiRenderer::Synth
{
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;

    ~Synth()
    {
        // The synth goes before the settings it was built from.
        if (synth != nullptr)
            delete_fluid_synth(synth);
        if (settings != nullptr)
            delete_fluid_settings(settings);
    }

    // Renders one block at the end of out; returns its peak.
    float write(Rendering& out)
    {
        float* p = out.samples.get() + out.written * PcmBuffer::Channels;
        // Both channels go to the same array: left from offset 0, right from offset 1, each
        // stepping by 2, which interleaves them.
        fluid_synth_write_float(synth, Block, p, 0, 2, p, 1, 2);
        out.written += Block;
        float peak = 0.0f;
        for (int i = 0; i < Block * PcmBuffer::Channels; ++i)
            peak = std::max(peak, std::fabs(p[i]));
        return peak;
    }
};

QString MidiRenderer::defaultSoundFont()
{
    return QStringLiteral(NUBARA_DEFAULT_SOUNDFONT);
}

MidiRenderer::MidiRenderer(QString soundFont) : m_soundFont(std::move(soundFont)) {}

// The flag is set under the queue mutex so the worker cannot miss the wake-up, and the mutex is
// released before the join because the worker needs it to see the flag. The synth is deleted last,
// once no thread renders with it.
MidiRenderer::~MidiRenderer()
{
    {
        const std::lock_guard lock(m_queueMutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_queued.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    delete m_synth;
}

bool MidiRenderer::ready()
{
    const std::lock_guard lock(m_synthMutex);
    return load();
}

// Call with m_synthMutex held. A failure is remembered, so a missing font is not tried again for
// each piece.
bool MidiRenderer::load()
{
    if (m_synth != nullptr)
        return true;
    if (m_failed)
        return false;
    silenceFluidLog();
    auto* s = new Synth;
    s->settings = new_fluid_settings();
    if (s->settings != nullptr) {
        fluid_settings_setnum(s->settings, "synth.sample-rate", PcmBuffer::SampleRate);
        fluid_settings_setnum(s->settings, "synth.gain", 0.5);
        // Ties the player's clock to the samples rendered instead of real time, so a piece can be
        // rendered faster than it plays.
        fluid_settings_setstr(s->settings, "player.timing-source", "sample");
        fluid_settings_setint(s->settings, "synth.lock-memory", 0);
        // FluidSynth's own locking is not needed, as m_synthMutex already serializes the calls.
        fluid_settings_setint(s->settings, "synth.threadsafe-api", 0);
        s->synth = new_fluid_synth(s->settings);
    }
    const QByteArray font = QFile::encodeName(m_soundFont);
    if (s->synth == nullptr || m_soundFont.isEmpty() ||
        fluid_synth_sfload(s->synth, font.constData(), 1) == FLUID_FAILED) {
        delete s;
        m_failed = true;
        return false;
    }
    m_synth = s;
    return true;
}

std::shared_ptr<const PcmSource> MidiRenderer::renderFileLater(const QString& path)
{
    QFile file(path);
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly) || file.size() > MaxMidiBytes)
        return nullptr;
    return renderLater(file.readAll());
}

std::shared_ptr<const PcmSource> MidiRenderer::renderLater(const QByteArray& midiFile)
{
    if (!looksLikeMidi(midiFile))
        return nullptr;
    auto rendering = std::make_shared<Rendering>(midiFile);
    {
        const std::lock_guard lock(m_queueMutex);
        m_queue.push_back(rendering);
        // The thread starts with the first queued piece; checking under the queue mutex keeps two
        // callers from both starting it.
        if (!m_worker.joinable())
            m_worker = std::thread([this] { run(); });
    }
    m_queued.notify_one();
    return std::make_shared<MidiSource>(std::move(rendering));
}

void MidiRenderer::run()
{
    for (;;) {
        std::shared_ptr<Rendering> next;
        {
            std::unique_lock lock(m_queueMutex);
            m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            next = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Only this thread holds it: nobody will hear the rest.
        const auto abandoned = [&] { return next.use_count() == 1 || stopping(); };
        // A piece dropped while it was still queued is skipped without loading the font or waiting
        // for the synth.
        if (!abandoned()) {
            const std::lock_guard lock(m_synthMutex);
            renderInto(*next, abandoned);
        }
        // Set for skipped and failed pieces too; otherwise their plays would give silence without
        // end.
        next->finished.store(true, std::memory_order_release);
    }
}

std::optional<PcmBuffer> MidiRenderer::render(const QByteArray& midiFile)
{
    if (!looksLikeMidi(midiFile))
        return std::nullopt;
    Rendering rendering(midiFile);
    {
        // Waits for a piece the worker is rendering, since both use the one synth.
        const std::lock_guard lock(m_synthMutex);
        renderInto(rendering, [this] { return stopping(); });
    }
    const std::size_t frames = rendering.frames.load();
    if (frames == 0)
        return std::nullopt;
    PcmBuffer out;
    out.samples.assign(rendering.samples.get(), rendering.samples.get() + frames * PcmBuffer::Channels);
    return out;
}

// Asked while m_synthMutex is held, so the order is synth mutex, then queue mutex. Taking them the
// other way round could deadlock.
bool MidiRenderer::stopping()
{
    const std::lock_guard lock(m_queueMutex);
    return m_stopping;
}

void MidiRenderer::renderInto(Rendering& out, const std::function<bool()>& cancelled)
{
    if (!load())
        return;
    // Clears notes and controllers left by the previous piece.
    fluid_synth_system_reset(m_synth->synth);
    fluid_player_t* player = new_fluid_player(m_synth->synth);
    if (player == nullptr)
        return;
    if (fluid_player_add_mem(player, out.file.constData(), std::size_t(out.file.size())) == FLUID_OK &&
        fluid_player_play(player) == FLUID_OK) {
        // Becomes true once the player reports a length in ticks. The first block of 512 frames is
        // therefore held back, and the second turn publishes 1024 at once.
        bool events = false;
        while (out.written < MaxFrames) {
            m_synth->write(out);
            if (events)
                out.frames.store(out.written, std::memory_order_release);
            if (fluid_player_get_status(player) != FLUID_PLAYER_PLAYING)
                break;
            const int total = fluid_player_get_total_ticks(player);
            events = events || total > 0;
            if (total > 0 && fluid_player_get_current_tick(player) >= total)
                break;
            // Asked every 64 blocks, 32768 frames or about 0.7 seconds of sound, to keep the check
            // and its lock rare.
            if (out.written % (64 * Block) == 0 && cancelled())
                break;
        }
        fluid_player_stop(player);
        if (events) {
            std::size_t tail = 0;
            // The limit of 240000 frames is 468.75 blocks, so up to 469 are written, 128 frames
            // past it; the spare blocks in CapacityFrames hold them.
            while (tail < MaxTailFrames && m_synth->write(out) > SilenceLevel)
                tail += Block;
            out.frames.store(out.written, std::memory_order_release);
        }
    }
    delete_fluid_player(player);
    fluid_synth_system_reset(m_synth->synth);
}
