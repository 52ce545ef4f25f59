#pragma once

#include "sound/pcmbuffer.h"
#include "sound/pcmstream.h"

#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The one audio output of the program: float stereo at 48 kHz, mixing any number of named voices.
// Opens the system's audio device, or SDL's dummy driver when none opens, so playing never fails
// for want of a sound card. Voices end by themselves when their samples are used up. The device is
// closed while nothing has played for a while (its thread would wake all the time for silence)
// and opened again by the next sound; closing waits for SDL's audio thread, so it is done on a
// thread of its own. start, stop and isPlaying may be called from any thread (the speech worker
// starts its samples); the idle timer stays on the thread that made the mixer.
class AudioMixer
{
  public:
    // How long the device stays open after the last sound.
    static constexpr int IdleCloseMs = 2000;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Starts a play under key, replacing what played under key. False without a device.
    bool start(const QString& key, std::unique_ptr<PcmStream> stream);
    bool start(const QString& key, std::shared_ptr<const PcmBuffer> pcm);
    void stop(const QString& key);
    bool isPlaying(const QString& key) const;

    bool hasDevice() const { return m_usable; }
    // True while the device is open (a sound plays, or played less than IdleCloseMs ago).
    bool isDeviceOpen() const { return m_device != 0; }
    // The SDL driver in use ("pulseaudio", "disk", "dummy", ...); empty without a device.
    QString driverName() const { return m_driver; }

  private:
    struct Voice
    {
        std::string key;
        std::unique_ptr<PcmStream> stream;
    };

    static void callback(void* self, uint8_t* stream, int len);
    void mix(float* out, std::size_t frames);
    bool openDevice();
    void closeLater();
    void closeWhenIdle();
    void joinCloser();

    mutable std::mutex m_deviceChange; // held while the device is opened, closed or used
    std::atomic<uint32_t> m_device = 0;
    bool m_usable = false;
    bool m_subsystem = false;
    QString m_driver;
    QTimer m_idle;
    std::thread m_closer;        // closes the last device; joined before the next opens
    std::vector<Voice> m_voices; // touched by the audio thread; lock the device around changes
    std::vector<float> m_piece;  // the audio thread's
};
