#pragma once

#include "sound/pcmbuffer.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The one audio output of the program: float stereo at 48 kHz, mixing any number of named voices.
// Opens the system's audio device, or SDL's dummy driver when none opens, so playing never fails
// for want of a sound card. Voices end by themselves when their samples are used up.
class AudioMixer
{
  public:
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Starts pcm from its beginning under key, replacing what played under key. False without a device.
    bool start(const QString& key, std::shared_ptr<const PcmBuffer> pcm);
    void stop(const QString& key);
    bool isPlaying(const QString& key) const;

    bool hasDevice() const { return m_device != 0; }
    // The SDL driver in use ("pulseaudio", "disk", "dummy", ...); empty without a device.
    QString driverName() const { return m_driver; }

  private:
    struct Voice
    {
        std::string key;
        std::shared_ptr<const PcmBuffer> pcm;
        std::size_t frame = 0;
    };

    static void callback(void* self, uint8_t* stream, int len);
    void mix(float* out, std::size_t frames);
    bool openDevice();

    uint32_t m_device = 0;
    bool m_subsystem = false;
    QString m_driver;
    std::vector<Voice> m_voices; // touched by the audio thread; lock the device around changes
};
