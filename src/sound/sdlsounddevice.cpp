/*
 * Keeps a table of opened sounds by alias and plays them on the mixer under that same alias.
 * open() reads or starts rendering a file and stores the source in m_open; play() asks that source
 * for a new stream each time, so one open serves repeated plays. stop() and close() reach the
 * mixer only for an alias in the table.
 */
#include "sdlsounddevice.h"

#include "sound/eventwait.h"
#include "sound/wavdecoder.h"

#include <QFileInfo>

#include <chrono>
#include <future>

namespace {

// Above this a WAV file is read on a worker while the windows go on.
constexpr qint64 ReadAsideBytes = 4 * 1024 * 1024;

std::shared_ptr<const PcmSource> readWav(const QString& path)
{
    // A file of exactly 4194304 bytes is still read directly. A missing file has size 0 and also
    // goes this way, to come back as null from loadWavFile().
    if (QFileInfo(path).size() <= ReadAsideBytes)
        return loadWavFile(path);
    auto work = std::async(std::launch::async, [path] { return loadWavFile(path); });
    // wait_for() with zero seconds only asks for the state, so the wait is never held up by the
    // worker. get() then returns at once, or rethrows what the worker threw.
    waitExcludingInputUntil(
        [&] { return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return work.get();
}

} // namespace

SdlSoundDevice::SdlSoundDevice(AudioMixer& mixer, MidiRenderer& midi) : m_mixer(mixer), m_midi(midi) {}

bool SdlSoundDevice::open(const QString& alias, const QString& path, SoundKind kind)
{
    if (m_open.contains(alias))
        return false;
    std::shared_ptr<const PcmSource> sound =
        kind == SoundKind::WaveAudio ? readWav(path) : m_midi.renderFileLater(path);
    if (!sound)
        return false;
    m_open.insert(alias, std::move(sound));
    return true;
}

bool SdlSoundDevice::play(const QString& alias, bool wait)
{
    const auto it = m_open.constFind(alias);
    if (it == m_open.constEnd() || !m_mixer.start(alias, (*it)->play()))
        return false;
    // The test asks the mixer by alias and leaves the iterator alone, so it stays valid if m_open
    // changes during the wait.
    if (wait)
        waitExcludingInputUntil([&] { return !m_mixer.isPlaying(alias); });
    return true;
}

void SdlSoundDevice::stop(const QString& alias)
{
    if (m_open.contains(alias))
        m_mixer.stop(alias);
}

void SdlSoundDevice::close(const QString& alias)
{
    // A WAV stream holds its own share of the samples, so they outlast the table's entry until the
    // stream is gone.
    if (m_open.remove(alias) > 0)
        m_mixer.stop(alias);
}
