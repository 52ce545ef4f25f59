#include "sound/wavdecoder.h"

#include <cmath>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto wav = loadWav(bytes);
    if (!wav)
        return 0;
    // Two plays of the one sound, read in pieces of odd sizes, at most 10 s of each.
    for (int play = 0; play < 2; ++play) {
        const auto stream = wav->play();
        std::vector<float> piece(2 * 1500);
        std::size_t total = 0;
        for (std::size_t frames = 1; total < 480000; frames = frames % 1400 + 97) {
            const std::size_t n = stream->read(piece.data(), frames);
            if (n > frames)
                std::abort();
            total += n;
            if (n < frames)
                break;
        }
    }
    return 0;
}
