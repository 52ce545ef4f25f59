/*
 * Turns each input into two display modes and a name, then checks the name in stages: its division
 * into pieces, the layout computed from them, single drawn cells, and a whole scrolling display. A
 * broken rule ends in abort, which the fuzzer reports as a crash. The layout also serves as the
 * reference for the display's strip width and scrolling state. The application is set up once,
 * before the first input, because drawing text needs it.
 */
#include "controls/chimeictl_dx.h"
#include "controls/chimeilayout.h"
#include "controls/chimeipieces.h"
#include "controls/dotmatrixrenderer.h"
#include "controls/japanesefaces.h"
#include "platform/encoding.h"

#include <QApplication>
#include <QImage>

#include <cstdlib>

// Random bytes as a stop name read from a route file: the pieces must cover the name's bytes exactly
// along character boundaries, and the display must draw and scroll it with every dot in place.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so that it outlives this function and serves every later input.
    static QApplication app(*argc, *argv);
    installJapaneseFaceSubstitutes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose the modes and the rest is the name: 7 and 4 give font mode 1 and
    // tsugiwa mode 1.
    const int fontMode = data[0] % 6;
    const int tsugiwaMode = data[1] % 3;
    const QString text =
        Cp932::decode(QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2)));

    const ChimeiPieces pieces(text);
    // The pieces are compared with the text encoded again, not with the raw input, which may hold
    // bytes that decoding does not keep.
    const QByteArray bytes = Cp932::encode(text);
    if (pieces.bytes() != bytes.size())
        std::abort();
    QByteArray joined;
    for (int i = 0; i < pieces.count(); ++i) {
        const QByteArray piece = pieces.pieceBytes(i);
        const bool doubleByte = piece.size() == 2 && Cp932::isLeadByte(uchar(piece[0]));
        const bool twoSingles = piece.size() == 2 && !doubleByte && !Cp932::isLeadByte(uchar(piece[1]));
        const bool last = i + 1 == pieces.count();
        const bool beforeDouble = !last && Cp932::isLeadByte(uchar(pieces.pieceBytes(i + 1)[0])) &&
                                  pieces.pieceBytes(i + 1).size() == 2;
        // A single byte may stand alone only at the end or before a double-byte character;
        // otherwise it must be paired. "ABC" splits into AB and C, while "A漢B" gives three pieces.
        const bool single =
            piece.size() == 1 && !Cp932::isLeadByte(uchar(piece[0])) && (last || beforeDouble);
        if (!doubleByte && !twoSingles && !single)
            std::abort();
        joined += piece;
    }
    if (joined != bytes)
        std::abort();
    if (text.isEmpty())
        return 0;

    const ChimeiLayout layout = chimeiLayoutOfPieces(pieces.count(), pieces.bytes(), tsugiwaMode != 0);
    // 432 is eight cells of 54, the width of the visible frame, so even a short name fills it.
    if (layout.stripWidth < 432 || layout.pieces != pieces.count())
        std::abort();

    // Each piece's dots stay inside its 54 x 54 cell.
    DotMatrixRenderer renderer;
    // A margin of 3 dots on each side: the cell covers 3 to 56, and any dot outside it must still
    // be black.
    QImage cell(54 + 6, 54 + 6, QImage::Format_RGB32);
    for (int i = 0; i < std::min(pieces.count(), 8); ++i) {
        cell.fill(Qt::black);
        renderer.drawChar(cell, 3, 3, pieces.text(i), Qt::white, fontMode, i % 2 == 1);
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                if ((x < 3 || y < 3 || x >= 57 || y >= 57) && cell.pixel(x, y) != qRgb(0, 0, 0))
                    std::abort();
    }

    int64_t now = 0;
    ChimeiCtl_DX display;
    // The clock reads now by reference, so raising it below moves the display's time without
    // waiting.
    display.setClock([&now] { return now; });
    display.setFontMode(int16_t(fontMode));
    display.setTsugiwaMode(int16_t(tsugiwaMode));
    display.setSpeed(2000);
    display.SetChimei(text);
    if (display.isScrolling() != layout.scrolls || display.stripWidth() != layout.stripWidth)
        std::abort();
    for (int i = 0; i < 4; ++i) {
        now += 700;
        display.scrollTick();
        const QImage frame = display.frameImage();
        if (frame.size() != QSize(432, 56))
            std::abort();
    }
    return 0;
}
