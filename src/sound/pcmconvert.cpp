/*
 * Pulls raw samples through an SDL audio stream that resamples and remixes them. create() checks
 * the input and works out the piece size, read() takes converted frames and calls feed() whenever
 * the stream holds too few, and feed() puts in one more piece or flushes at the end.
 * convertToMixFormat drives the same converter over the whole input in a single read.
 */
#include "pcmconvert.h"

#include <SDL.h>

#include <algorithm>

namespace {

constexpr std::size_t FrameBytes = sizeof(float) * PcmBuffer::Channels;
// Output frames one piece of input makes, about.
constexpr std::size_t PieceFrames = 1024;

} // namespace

struct PcmConverter::Stream
{
    SDL_AudioStream* sdl = nullptr;
    ~Stream()
    {
        if (sdl != nullptr)
            SDL_FreeAudioStream(sdl);
    }
};

std::unique_ptr<PcmConverter> PcmConverter::create(const uint8_t* data, std::size_t bytes, uint16_t sdlFormat,
                                                   int channels, int rate)
{
    if (data == nullptr || channels < 1 || channels > 8 || rate < MinRate || rate > MaxRate)
        return nullptr;
    // A 16-bit stereo format gives 16 / 8 * 2 = 4 bytes.
    const std::size_t frameBytes = std::size_t(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * std::size_t(channels);
    if (frameBytes == 0)
        return nullptr;
    // Drops an incomplete last frame: 10 bytes of 4-byte frames become 8.
    bytes -= bytes % frameBytes;
    if (bytes == 0)
        return nullptr;
    auto stream = std::make_unique<Stream>();
    stream->sdl = SDL_NewAudioStream(sdlFormat, Uint8(channels), rate, AUDIO_F32SYS, PcmBuffer::Channels,
                                     PcmBuffer::SampleRate);
    if (stream->sdl == nullptr)
        return nullptr;
    // Input frames that make about PieceFrames of output: at 44100 Hz, 1024 * 44100 / 48000 gives
    // 940.
    const std::size_t pieceFrames =
        std::max<std::size_t>(1, PieceFrames * std::size_t(rate) / PcmBuffer::SampleRate);
    return std::unique_ptr<PcmConverter>(
        new PcmConverter(std::move(stream), data, bytes, pieceFrames * frameBytes,
                         double(PcmBuffer::SampleRate) / rate / double(frameBytes)));
}

PcmConverter::PcmConverter(std::unique_ptr<Stream> stream, const uint8_t* data, std::size_t bytes,
                           std::size_t piece, double ratio)
    : m_stream(std::move(stream)), m_data(data), m_bytes(bytes), m_piece(piece), m_ratio(ratio)
{
}

PcmConverter::~PcmConverter() = default;

std::size_t PcmConverter::expectedFrames() const
{
    // m_ratio is output frames per input byte. For 16-bit mono at 8000 Hz it is 48000 / 8000 / 2 =
    // 3, so 16000 bytes give 48000 frames.
    return std::size_t(double(m_bytes) * m_ratio);
}

void PcmConverter::feed()
{
    if (m_at < m_bytes) {
        const std::size_t n = std::min(m_piece, m_bytes - m_at);
        if (SDL_AudioStreamPut(m_stream->sdl, m_data + m_at, int(n)) == 0) {
            m_at += n;
            return;
        }
        m_at = m_bytes; // what SDL refuses ends the sound
    }
    // SDL holds back some samples for resampling; without the flush the end of the sound would be
    // missing.
    SDL_AudioStreamFlush(m_stream->sdl);
    m_flushed = true;
}

std::size_t PcmConverter::read(float* out, std::size_t frames)
{
    std::size_t done = 0;
    while (done < frames) {
        // A few pieces at a time, so SDL never holds more.
        const std::size_t wanted = std::min(frames - done, 4 * PieceFrames) * FrameBytes;
        // Each feed() either moves m_at forward or sets m_flushed, so this loop ends. After the
        // flush, whatever is left is taken even if it is less than wanted.
        if (!m_flushed && std::size_t(SDL_AudioStreamAvailable(m_stream->sdl)) < wanted) {
            feed();
            continue;
        }
        const int got = SDL_AudioStreamGet(m_stream->sdl, out + done * PcmBuffer::Channels, int(wanted));
        if (got <= 0)
            break;
        done += std::size_t(got) / FrameBytes;
    }
    return done;
}

std::optional<PcmBuffer> convertToMixFormat(const uint8_t* data, std::size_t bytes, uint16_t sdlFormat,
                                            int channels, int rate, double maxSeconds)
{
    const auto converter = PcmConverter::create(data, bytes, sdlFormat, channels, rate);
    // Judged from the estimate, before anything is converted or the output is allocated.
    if (!converter || double(converter->expectedFrames()) > maxSeconds * PcmBuffer::SampleRate)
        return std::nullopt;
    PcmBuffer pcm;
    // The estimate is rounded down, so one piece is added as room; the second resize cuts what was
    // not filled.
    const std::size_t expected = converter->expectedFrames() + PieceFrames;
    pcm.samples.resize(expected * PcmBuffer::Channels);
    const std::size_t frames = converter->read(pcm.samples.data(), expected);
    pcm.samples.resize(frames * PcmBuffer::Channels);
    if (pcm.empty())
        return std::nullopt;
    return pcm;
}
