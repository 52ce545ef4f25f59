#include "sdlsounddevice.h"

#include "sound/eventwait.h"
#include "sound/wavdecoder.h"

SdlSoundDevice::SdlSoundDevice(AudioMixer& mixer, MidiRenderer& midi) : m_mixer(mixer), m_midi(midi) {}

bool SdlSoundDevice::open(const QString& alias, const QString& path, SoundKind kind)
{
    if (m_open.contains(alias))
        return false;
    std::optional<PcmBuffer> pcm =
        kind == SoundKind::WaveAudio ? decodeWavFile(path) : m_midi.renderFile(path);
    if (!pcm)
        return false;
    m_open.insert(alias, std::make_shared<const PcmBuffer>(std::move(*pcm)));
    return true;
}

bool SdlSoundDevice::play(const QString& alias, bool wait)
{
    const auto it = m_open.constFind(alias);
    if (it == m_open.constEnd() || !m_mixer.start(alias, *it))
        return false;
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
    if (m_open.remove(alias) > 0)
        m_mixer.stop(alias);
}
