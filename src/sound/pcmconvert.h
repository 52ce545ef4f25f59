#pragma once

#include "sound/pcmbuffer.h"
#include "sound/pcmstream.h"

#include <cstdint>
#include <memory>
#include <optional>

// Converts raw samples of an SDL audio format (AUDIO_S16SYS, AUDIO_U8, ...) to the mixer's form a
// piece at a time, so that its memory stays a few pieces whatever the rates. The samples stay the
// caller's and must outlive the converter.
class PcmConverter : public PcmStream
{
  public:
    // Rates beyond these are no sound; below MinRate a piece would grow too large to convert in time.
    static constexpr int MinRate = 1000;
    static constexpr int MaxRate = 768000;

    // Nothing for empty input, a format or channel count SDL cannot convert, or a rate outside
    // MinRate..MaxRate.
    static std::unique_ptr<PcmConverter> create(const uint8_t* data, std::size_t bytes, uint16_t sdlFormat,
                                                int channels, int rate);
    ~PcmConverter() override;
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;

    std::size_t read(float* out, std::size_t frames) override;
    // About the number of frames the whole input gives.
    std::size_t expectedFrames() const;

  private:
    struct Stream;
    PcmConverter(std::unique_ptr<Stream> stream, const uint8_t* data, std::size_t bytes, std::size_t piece,
                 double ratio);
    void feed();

    std::unique_ptr<Stream> m_stream;
    const uint8_t* m_data;
    std::size_t m_bytes;
    std::size_t m_piece;
    double m_ratio;
    std::size_t m_at = 0;
    bool m_flushed = false;
};

// The whole input converted at once, for short sounds: nothing as for PcmConverter::create, and
// nothing when the result would be longer than maxSeconds.
std::optional<PcmBuffer> convertToMixFormat(const uint8_t* data, std::size_t bytes, uint16_t sdlFormat,
                                            int channels, int rate, double maxSeconds = 600);
