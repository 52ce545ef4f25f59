#include "midirenderer.h"

#include "platform/datafile.h"

#include <QFile>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Block = 512;
constexpr qint64 MaxMidiBytes = 4 * 1024 * 1024;
// Longest piece rendered; pre-announcement and step sounds are a few seconds.
constexpr std::size_t MaxFrames = std::size_t(PcmBuffer::SampleRate) * 180;
constexpr std::size_t MaxTailFrames = std::size_t(PcmBuffer::SampleRate) * 5;
constexpr float SilenceLevel = 1.0e-4f;

void quietLog(int, const char*, void*) {}

void silenceFluidLog()
{
    static const bool done = [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, &quietLog, nullptr);
        return true;
    }();
    (void)done;
}

} // namespace

struct MidiRenderer::Synth
{
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;

    ~Synth()
    {
        if (synth != nullptr)
            delete_fluid_synth(synth);
        if (settings != nullptr)
            delete_fluid_settings(settings);
    }

    // Renders one block; returns its peak.
    float write(PcmBuffer& out)
    {
        const std::size_t at = out.samples.size();
        out.samples.resize(at + Block * PcmBuffer::Channels);
        float* p = out.samples.data() + at;
        fluid_synth_write_float(synth, Block, p, 0, 2, p, 1, 2);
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

MidiRenderer::~MidiRenderer()
{
    delete m_synth;
}

bool MidiRenderer::ready()
{
    return load();
}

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
        fluid_settings_setstr(s->settings, "player.timing-source", "sample");
        fluid_settings_setint(s->settings, "synth.lock-memory", 0);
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

std::optional<PcmBuffer> MidiRenderer::renderFile(const QString& path)
{
    QFile file(path);
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly) || file.size() > MaxMidiBytes)
        return std::nullopt;
    return render(file.readAll());
}

std::optional<PcmBuffer> MidiRenderer::render(const QByteArray& midiFile)
{
    if (midiFile.size() < 14 || midiFile.size() > MaxMidiBytes || !midiFile.startsWith("MThd") || !load())
        return std::nullopt;
    fluid_synth_system_reset(m_synth->synth);
    fluid_player_t* player = new_fluid_player(m_synth->synth);
    if (player == nullptr)
        return std::nullopt;
    PcmBuffer out;
    if (fluid_player_add_mem(player, midiFile.constData(), std::size_t(midiFile.size())) == FLUID_OK &&
        fluid_player_play(player) == FLUID_OK) {
        bool events = false;
        while (out.frames() < MaxFrames) {
            m_synth->write(out);
            if (fluid_player_get_status(player) != FLUID_PLAYER_PLAYING)
                break;
            const int total = fluid_player_get_total_ticks(player);
            events = events || total > 0;
            if (total > 0 && fluid_player_get_current_tick(player) >= total)
                break;
        }
        fluid_player_stop(player);
        if (events) {
            std::size_t tail = 0;
            while (tail < MaxTailFrames && m_synth->write(out) > SilenceLevel)
                tail += Block;
        } else {
            out.samples.clear();
        }
    }
    delete_fluid_player(player);
    fluid_synth_system_reset(m_synth->synth);
    if (out.empty())
        return std::nullopt;
    return out;
}
