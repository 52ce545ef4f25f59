#include "web/requesthead.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Result
{
    RequestHeads::Verdict verdict;
    const char* status;
    int allowed;
};

Result judge(QByteArrayView bytes, const std::vector<qsizetype>& cuts)
{
    RequestHeads heads("/live");
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        heads.add(bytes.sliced(from, cut - from));
        if (heads.pending() > RequestHeads::maxBytes)
            std::abort();
        from = cut;
    }
    heads.add(bytes.sliced(from));
    return {heads.verdict(), heads.status(), heads.headsAllowed()};
}

} // namespace

// Random bytes as what a client sends the web mirror, arriving in pieces: the first byte seeds where
// the pieces end. However the bytes are cut, the heads are judged the same, and no more than a head's
// limit is ever held.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView bytes(data + 1, qsizetype(size - 1));
    std::vector<qsizetype> cuts;
    unsigned seed = data[0] * 2654435761u + 1;
    for (qsizetype at = 0; bytes.size() > 0;) {
        seed = seed * 1103515245u + 12345u;
        at += 1 + qsizetype(seed >> 16) % 97;
        if (at >= bytes.size())
            break;
        cuts.push_back(at);
    }
    const Result whole = judge(bytes, {});
    const Result pieces = judge(bytes, cuts);
    if (whole.verdict != pieces.verdict || std::strcmp(whole.status, pieces.status) != 0 ||
        whole.allowed != pieces.allowed)
        std::abort();
    return 0;
}
