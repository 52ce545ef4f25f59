#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "mirror/boardlook.h"
#include "mirror/boardlookcodec.h"
#include "mirror/pngdatasize.h"
#include "protocol/statemessage.h"

#include <QApplication>

#include <cstdlib>

namespace {

Form1& board()
{
    static Form1 form;
    return form;
}

} // namespace

// Random bytes as a payload from the broker; the first byte picks the topic (board, state, panel). What
// a decoder accepts is drawn on a board as a mirror does, and encodes to what decodes the same again.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    installJapaneseFaceSubstitutes();
    // Qt's font caches fill on the first drawing; made here, they are not taken for an input's leak.
    BoardLook::capture(board()).applyTo(board());
    // The main thread's font cache is freed only after the final leak check would look at it; the
    // checks after each input stay.
    std::atexit([] { std::_Exit(0); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray payload(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0: {
        const std::optional<BoardLook> state = BoardLookCodec::decode(payload);
        if (!state)
            return 0;
        state->applyTo(board());
        const std::optional<BoardLook> again = BoardLookCodec::decode(BoardLookCodec::encode(*state));
        if (!again || !(*again == *state))
            std::abort();
        break;
    }
    case 1: {
        const std::optional<StateMessage> summary = StateMessage::decode(payload);
        if (summary && StateMessage::decode(summary->encode()) != summary)
            std::abort();
        break;
    }
    default: {
        const std::optional<QImage> picture = BoardLookCodec::decodePicture(payload);
        if (picture && (picture->width() > Form1::boardWidth || picture->height() > Form1::boardHeight))
            std::abort();
        const std::optional<PngDataSize> png = pngDataSize(payload, Form1::boardWidth, Form1::boardHeight);
        if (png && (png->width > Form1::boardWidth || png->height > Form1::boardHeight))
            std::abort();
        break;
    }
    }
    return 0;
}
