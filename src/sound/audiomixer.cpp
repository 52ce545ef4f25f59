#include "audiomixer.h"

#include <QDir>

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

class DeviceLock
{
  public:
    explicit DeviceLock(uint32_t device) : m_device(device)
    {
        if (m_device != 0)
            SDL_LockAudioDevice(m_device);
    }
    ~DeviceLock()
    {
        if (m_device != 0)
            SDL_UnlockAudioDevice(m_device);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    uint32_t m_device;
};

bool hasAlsaCard()
{
    return !QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcmC*")}, QDir::System).isEmpty();
}

} // namespace

AudioMixer::AudioMixer()
{
    // Left to itself SDL probes ALSA even on a machine without a sound card, and ALSA then prints
    // a page of errors; an explicit SDL_AUDIODRIVER still wins over this hint.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, hasAlsaCard() ? "pipewire,pulseaudio,alsa" : "pipewire,pulseaudio");
    if (openDevice())
        return;
    // No usable output: play into nothing at the real pace.
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystem = false;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    openDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

AudioMixer::~AudioMixer()
{
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::openDevice()
{
    // SDL would otherwise turn SIGINT and SIGTERM into quit events nobody reads, and the program
    // could no longer be ended by a signal.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    m_subsystem = true;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = PcmBuffer::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = PcmBuffer::Channels;
    want.samples = 1024;
    want.callback = &AudioMixer::callback;
    want.userdata = this;
    SDL_AudioSpec have;
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0)
        return false;
    m_driver = QString::fromUtf8(SDL_GetCurrentAudioDriver());
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

bool AudioMixer::start(const QString& key, std::shared_ptr<const PcmBuffer> pcm)
{
    if (m_device == 0 || !pcm || pcm->empty())
        return false;
    const std::string name = key.toStdString();
    DeviceLock lock(m_device);
    std::erase_if(m_voices, [&](const Voice& v) { return v.key == name; });
    m_voices.push_back(Voice{name, std::move(pcm), 0});
    return true;
}

void AudioMixer::stop(const QString& key)
{
    const std::string name = key.toStdString();
    DeviceLock lock(m_device);
    std::erase_if(m_voices, [&](const Voice& v) { return v.key == name; });
}

bool AudioMixer::isPlaying(const QString& key) const
{
    const std::string name = key.toStdString();
    DeviceLock lock(m_device);
    return std::any_of(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.key == name; });
}

void AudioMixer::callback(void* self, uint8_t* stream, int len)
{
    std::memset(stream, 0, std::size_t(len));
    static_cast<AudioMixer*>(self)->mix(reinterpret_cast<float*>(stream),
                                        std::size_t(len) / (sizeof(float) * PcmBuffer::Channels));
}

void AudioMixer::mix(float* out, std::size_t frames)
{
    for (Voice& voice : m_voices) {
        const std::size_t left = voice.pcm->frames() - voice.frame;
        const std::size_t n = std::min(left, frames);
        const float* in = voice.pcm->samples.data() + voice.frame * PcmBuffer::Channels;
        for (std::size_t i = 0; i < n * PcmBuffer::Channels; ++i)
            out[i] += in[i];
        voice.frame += n;
    }
    std::erase_if(m_voices, [](const Voice& v) { return v.frame >= v.pcm->frames(); });
    for (std::size_t i = 0; i < frames * PcmBuffer::Channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
