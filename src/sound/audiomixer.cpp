/*
 * Adds up the samples of all named voices in SDL's audio callback and manages the device that asks
 * for them. Starting a sound opens the device if need be and adds a voice; the callback drops a
 * voice when its stream runs short; an idle timer closes the device once no voice is left. Two
 * locks are involved, always taken in this order: m_deviceChange, then SDL's device lock. The
 * callback itself takes no mutex.
 */
#include "audiomixer.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// Keeps the audio callback out while the voices are changed or looked at. It holds its own copy of
// the id, so the unlock meets the same device as the lock; id 0, a closed device, locks nothing.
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
    m_idle.setSingleShot(true);
    m_idle.setInterval(IdleCloseMs);
    m_idle.callOnTimeout([this] { closeWhenIdle(); });
    // Left to itself SDL probes ALSA even on a machine without a sound card, and ALSA then prints
    // a page of errors; an explicit SDL_AUDIODRIVER still wins over this hint.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, hasAlsaCard() ? "pipewire,pulseaudio,alsa" : "pipewire,pulseaudio");
    if (!openDevice()) {
        // No usable output: play into nothing at the real pace.
        if (m_subsystem)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // SDL chooses its driver when the audio subsystem starts, so the subsystem has to be
        // started afresh for the dummy hint to count.
        m_subsystem = false;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        openDevice();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    // Settled once here. Later m_device == 0 only means closed for idleness, while m_usable still
    // tells start whether reopening is worth a try.
    m_usable = m_device != 0;
    closeLater();
}

AudioMixer::~AudioMixer()
{
    // The closing thread must be finished before the subsystem it works in is shut down.
    joinCloser();
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::joinCloser()
{
    if (m_closer.joinable())
        m_closer.join();
}

bool AudioMixer::openDevice()
{
    joinCloser();
    // SDL would otherwise turn SIGINT and SIGTERM into quit events nobody reads, and the program
    // could no longer be ended by a signal.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!m_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        m_subsystem = true;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = PcmBuffer::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = PcmBuffer::Channels;
    want.samples = 1024;
    want.callback = &AudioMixer::callback;
    want.userdata = this;
    SDL_AudioSpec have;
    // No changes to the format are allowed, so SDL converts where the hardware differs and the
    // callback can rely on float samples and the wanted channels.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0)
        return false;
    m_driver = QString::fromUtf8(SDL_GetCurrentAudioDriver());
    // The device opens paused; the buffer gets its size before the callback can run.
    m_piece.assign(std::size_t(have.samples) * PcmBuffer::Channels, 0.0f);
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

// Each call starts the full interval anew. A QTimer may only be started on its own thread, so
// other threads queue the start.
void AudioMixer::closeLater()
{
    // Without an event loop to close it, the device stays open.
    if (m_device == 0 || QCoreApplication::instance() == nullptr)
        return;
    if (QThread::currentThread() == m_idle.thread())
        m_idle.start();
    else
        QMetaObject::invokeMethod(&m_idle, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

void AudioMixer::closeWhenIdle()
{
    const std::lock_guard change(m_deviceChange);
    if (m_device == 0)
        return;
    {
        DeviceLock lock(m_device);
        // A voice still playing gets another interval: a 5 s sound started at 0 is looked at after
        // 2 and 4 s, and the device closes at about 6 s.
        if (!m_voices.empty()) {
            closeLater();
            return;
        }
    }
    // Paused, the device calls back no more; its close then touches nothing of the mixer.
    const uint32_t device = m_device.exchange(0);
    SDL_PauseAudioDevice(device, 1);
    // Assigning to a thread that is still joinable would end the program.
    joinCloser();
    m_closer = std::thread([device] { SDL_CloseAudioDevice(device); });
}

bool AudioMixer::start(const QString& key, std::unique_ptr<PcmStream> stream)
{
    const std::lock_guard change(m_deviceChange);
    if (!m_usable || !stream || (m_device == 0 && !openDevice()))
        return false;
    closeLater();
    const std::string name = key.toStdString();
    DeviceLock lock(m_device);
    // Removal and insertion share one device lock, so the callback never mixes the old and new
    // voice of a key together.
    std::erase_if(m_voices, [&](const Voice& v) { return v.key == name; });
    m_voices.push_back(Voice{name, std::move(stream)});
    return true;
}

bool AudioMixer::start(const QString& key, std::shared_ptr<const PcmBuffer> pcm)
{
    // An empty buffer is refused before anything is replaced; what plays under key goes on.
    if (!pcm || pcm->empty())
        return false;
    return start(key, BufferSource(std::move(pcm)).play());
}

void AudioMixer::stop(const QString& key)
{
    const std::string name = key.toStdString();
    const std::lock_guard change(m_deviceChange);
    DeviceLock lock(m_device);
    std::erase_if(m_voices, [&](const Voice& v) { return v.key == name; });
}

bool AudioMixer::isPlaying(const QString& key) const
{
    const std::string name = key.toStdString();
    const std::lock_guard change(m_deviceChange);
    DeviceLock lock(m_device);
    return std::any_of(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.key == name; });
}

// SDL hands over an uncleared buffer and its length in bytes. With two channels of 4-byte floats,
// 8192 bytes are 1024 frames.
void AudioMixer::callback(void* self, uint8_t* stream, int len)
{
    std::memset(stream, 0, std::size_t(len));
    static_cast<AudioMixer*>(self)->mix(reinterpret_cast<float*>(stream),
                                        std::size_t(len) / (sizeof(float) * PcmBuffer::Channels));
}

void AudioMixer::mix(float* out, std::size_t frames)
{
    const std::size_t samples = frames * PcmBuffer::Channels;
    if (m_piece.size() < samples)
        m_piece.resize(samples);
    std::erase_if(m_voices, [&](Voice& voice) {
        const std::size_t n = voice.stream->read(m_piece.data(), frames);
        for (std::size_t i = 0; i < n * PcmBuffer::Channels; ++i)
            out[i] += m_piece[i];
        // A short read ends the voice after its last samples are mixed: 1500 frames in blocks of
        // 1024 give 1024, then 476, and the voice goes.
        return n < frames;
    });
    // Limited only after all voices are added: 0.8 + 0.7 - 0.6 stays 0.9, whereas limiting midway
    // would give 0.4.
    for (std::size_t i = 0; i < samples; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
