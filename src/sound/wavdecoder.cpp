#include "wavdecoder.h"

#include "platform/datafile.h"
#include "sound/pcmconvert.h"

#include <QFile>

#include <SDL.h>

namespace {

// Files beyond this are no short sound of this program.
constexpr qint64 MaxWavBytes = 64 * 1024 * 1024;

} // namespace

std::optional<PcmBuffer> decodeWav(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > MaxWavBytes)
        return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
    if (rw == nullptr)
        return std::nullopt;
    SDL_AudioSpec loaded;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(rw, 1, &loaded, &data, &length) == nullptr)
        return std::nullopt;
    auto pcm = convertToMixFormat(data, length, loaded.format, loaded.channels, loaded.freq);
    SDL_FreeWAV(data);
    return pcm;
}

std::optional<PcmBuffer> decodeWavFile(const QString& path)
{
    QFile file(path);
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly) || file.size() > MaxWavBytes)
        return std::nullopt;
    return decodeWav(file.readAll());
}
