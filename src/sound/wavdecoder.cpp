#include "wavdecoder.h"

#include "platform/datafile.h"
#include "sound/pcmconvert.h"

#include <QFile>
#include <QtEndian>

#include <SDL.h>

namespace {

// Files beyond this are no short sound of this program.
constexpr qint64 MaxWavBytes = 64 * 1024 * 1024;

struct WavData
{
    SDL_AudioSpec layout{}; // the samples' format, channels and rate
    Uint8* samples = nullptr;
    Uint32 bytes = 0;

    WavData() = default;
    WavData(const WavData&) = delete;
    WavData& operator=(const WavData&) = delete;
    ~WavData()
    {
        if (samples != nullptr)
            SDL_FreeWAV(samples);
    }

    std::unique_ptr<PcmConverter> converter() const
    {
        return PcmConverter::create(samples, bytes, layout.format, layout.channels, layout.freq);
    }
};

class WavStream : public PcmStream
{
  public:
    WavStream(std::shared_ptr<const WavData> data, std::unique_ptr<PcmConverter> converter)
        : m_data(std::move(data)), m_converter(std::move(converter))
    {
    }
    std::size_t read(float* out, std::size_t frames) override
    {
        return m_converter ? m_converter->read(out, frames) : 0;
    }

  private:
    std::shared_ptr<const WavData> m_data; // first in, last out: the converter reads it
    std::unique_ptr<PcmConverter> m_converter;
};

class WavSource : public PcmSource
{
  public:
    explicit WavSource(std::shared_ptr<const WavData> data) : m_data(std::move(data)) {}
    std::unique_ptr<PcmStream> play() const override
    {
        return std::make_unique<WavStream>(m_data, m_data->converter());
    }

  private:
    std::shared_ptr<const WavData> m_data;
};

// SDL allocates what a chunk header declares before it reads: a chunk longer than the bytes left
// is cut to them, as a file cut short would be read.
void clampChunkSizes(QByteArray& bytes)
{
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const qsizetype left = bytes.size() - at - 8;
        qsizetype length = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        if (length > left) {
            length = left;
            qToLittleEndian(quint32(length), bytes.data() + at + 4);
        }
        at += 8 + length + (length & 1);
    }
}

std::shared_ptr<const PcmSource> load(QByteArray bytes)
{
    // SDL would also take a file without its RIFF header, and guess the rest.
    if (bytes.size() < 12 || bytes.size() > MaxWavBytes || !bytes.startsWith("RIFF") ||
        bytes.mid(8, 4) != "WAVE")
        return nullptr;
    clampChunkSizes(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
    if (rw == nullptr)
        return nullptr;
    auto data = std::make_shared<WavData>();
    if (SDL_LoadWAV_RW(rw, 1, &data->layout, &data->samples, &data->bytes) == nullptr) {
        data->samples = nullptr;
        return nullptr;
    }
    if (!data->converter())
        return nullptr;
    return std::make_shared<WavSource>(std::move(data));
}

} // namespace

std::shared_ptr<const PcmSource> loadWav(const QByteArray& bytes)
{
    return load(bytes);
}

std::shared_ptr<const PcmSource> loadWavFile(const QString& path)
{
    QFile file(path);
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly) || file.size() > MaxWavBytes)
        return nullptr;
    return load(file.read(MaxWavBytes + 1));
}
