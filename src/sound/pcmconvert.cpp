#include "pcmconvert.h"

#include <SDL.h>

#include <cstring>
#include <limits>

std::optional<PcmBuffer> convertToMixFormat(const uint8_t* data, std::size_t bytes, uint16_t sdlFormat,
                                            int channels, int rate)
{
    if (data == nullptr || bytes == 0 || channels < 1 || channels > 8 || rate <= 0)
        return std::nullopt;
    const std::size_t frameBytes = std::size_t(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * std::size_t(channels);
    if (frameBytes == 0)
        return std::nullopt;
    bytes -= bytes % frameBytes;
    if (bytes == 0 || bytes > std::size_t(std::numeric_limits<int>::max() / 16))
        return std::nullopt;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, sdlFormat, Uint8(channels), rate, AUDIO_F32SYS, PcmBuffer::Channels,
                          PcmBuffer::SampleRate) < 0)
        return std::nullopt;
    cvt.len = int(bytes);
    std::vector<Uint8> work(std::size_t(cvt.len) * std::size_t(cvt.len_mult));
    std::memcpy(work.data(), data, bytes);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        return std::nullopt;

    const std::size_t outBytes = cvt.needed ? std::size_t(cvt.len_cvt) : bytes;
    PcmBuffer pcm;
    pcm.samples.resize(outBytes / sizeof(float));
    pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % PcmBuffer::Channels);
    std::memcpy(pcm.samples.data(), work.data(), pcm.samples.size() * sizeof(float));
    if (pcm.empty())
        return std::nullopt;
    return pcm;
}
