/*
 * Plays samples already in memory. Each play() makes a stream with its own position that shares
 * the buffer and keeps it alive.
 */
#include "pcmstream.h"

#include <algorithm>
#include <cstring>

namespace {

class BufferStream : public PcmStream
{
  public:
    explicit BufferStream(std::shared_ptr<const PcmBuffer> pcm) : m_pcm(std::move(pcm)) {}

    std::size_t read(float* out, std::size_t frames) override
    {
        // m_frame never passes the buffer's end, so the subtraction cannot wrap; once there, reads
        // give 0.
        const std::size_t n = std::min(frames, m_pcm->frames() - m_frame);
        std::memcpy(out, m_pcm->samples.data() + m_frame * PcmBuffer::Channels,
                    n * PcmBuffer::Channels * sizeof(float));
        m_frame += n;
        return n;
    }

  private:
    std::shared_ptr<const PcmBuffer> m_pcm;
    std::size_t m_frame = 0;
};

} // namespace

std::unique_ptr<PcmStream> BufferSource::play() const
{
    return std::make_unique<BufferStream>(m_pcm);
}
