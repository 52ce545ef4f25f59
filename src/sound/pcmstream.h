#pragma once

#include "sound/pcmbuffer.h"

#include <cstddef>
#include <memory>

// One play of a sound, read by the mixer as it goes.
class PcmStream
{
  public:
    virtual ~PcmStream() = default;
    // Writes up to frames interleaved stereo frames at the mixer's rate; fewer only at the end.
    virtual std::size_t read(float* out, std::size_t frames) = 0;
};

// A sound ready to be played, any number of times and at once; it does not change.
class PcmSource
{
  public:
    virtual ~PcmSource() = default;
    virtual std::unique_ptr<PcmStream> play() const = 0;
};

// Samples already in the mixer's form.
class BufferSource : public PcmSource
{
  public:
    explicit BufferSource(std::shared_ptr<const PcmBuffer> pcm) : m_pcm(std::move(pcm)) {}
    std::unique_ptr<PcmStream> play() const override;

  private:
    std::shared_ptr<const PcmBuffer> m_pcm;
};
