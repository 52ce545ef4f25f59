/*
 * Rasterises a character into a small image, then enlarges its black pixels into dots on the
 * caller's strip. drawChar and drawPrefix both clear the glyph surface, choose the face and
 * weight, draw the text and transfer it with inkToDots. The font is looked up from the face, size
 * and bold members at drawing time, so they must be set before drawGlyph.
 */
#include "dotmatrixrenderer.h"

#include "platform/encoding.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// 14 points (and 14.25) at 96 dots per inch make a 19-pixel font; 12 points a 16-pixel one.
constexpr int largePixels = 19;
constexpr int smallPixels = 16;

constexpr QRgb ink = 0xFF000000;

// Lead byte times 256 plus the second byte, or the byte itself for a single-byte character: "あ"
// gives 0x82A0. Empty text gives 0, which the face rules treat as single-byte.
int codeOf(const QString& text)
{
    const QByteArray bytes = Cp932::encode(text.left(1));
    if (bytes.isEmpty())
        return 0;
    const auto lead = uint8_t(bytes[0]);
    if (bytes.size() >= 2)
        return lead * 256 + uint8_t(bytes[1]);
    return lead;
}

} // namespace

DotMatrixRenderer::DotMatrixRenderer()
    : m_glyph(glyphSize, glyphSize, QImage::Format_RGB32), m_pixelSize(largePixels)
{
    // The index is three bits, face, size and bold, and font() must build it the same way: 5 is
    // Mincho, large and bold.
    for (int i = 0; i < 8; ++i) {
        QFont f(faceName(i & 1 ? Face::Mincho : Face::Gothic));
        f.setPixelSize(i & 2 ? smallPixels : largePixels);
        f.setBold(i & 4);
        // Smoothing would turn edges grey, and inkToDots takes only pure black.
        f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        m_fonts[size_t(i)] = f;
    }
    clearGlyph();
}

QString DotMatrixRenderer::faceName(Face face)
{
    return face == Face::Mincho ? QStringLiteral("ＭＳ 明朝") : QStringLiteral("ＭＳ ゴシック");
}

DotMatrixRenderer::Face DotMatrixRenderer::faceForFontMode(int fontMode, const QString& text)
{
    const int code = codeOf(text);
    const bool doubleByte = code > 0xFF;
    switch (fontMode) {
    case 1:
        return Face::Mincho;
    case 2:
        // The kanji begin at 0x889F, so kana, symbols and full-width letters take Mincho here,
        // kanji and single-byte characters Gothic. Mode 3 is the reverse.
        return doubleByte && code < 0x889F ? Face::Mincho : Face::Gothic;
    case 3:
        return doubleByte && code < 0x889F ? Face::Gothic : Face::Mincho;
    case 4:
        // From full-width "０" to "ｚ"; "あ" at 0x82A0 lies just outside and gets Mincho.
        return code >= 0x824F && code <= 0x829A ? Face::Gothic : Face::Mincho;
    default:
        return Face::Gothic;
    }
}

QString DotMatrixRenderer::horizontalForm(const QString& text)
{
    if (text == QStringLiteral("丨"))
        return QStringLiteral("ー");
    if (text == QStringLiteral("｜"))
        return QStringLiteral("－");
    if (text == QStringLiteral("↓"))
        return QStringLiteral("→");
    if (text == QStringLiteral("↑"))
        return QStringLiteral("←");
    return text;
}

void DotMatrixRenderer::inkToDots(const QImage& glyph, QImage& strip, int x, int y, const QColor& color)
{
    const QRgb dot = color.rgb();
    const int columns = std::min(glyph.width(), glyphSize);
    const int rows = std::min(glyph.height(), glyphSize);
    const QImage source = glyph.format() == QImage::Format_RGB32 || glyph.format() == QImage::Format_ARGB32
                              ? glyph
                              : glyph.convertToFormat(QImage::Format_RGB32);
    for (int gy = 0; gy < rows; ++gy) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(gy));
        for (int gx = 0; gx < columns; ++gx) {
            // Forcing the top byte makes the test ignore alpha. Pixels that are not black leave
            // the strip as it was.
            if ((line[gx] | 0xFF000000) != ink)
                continue;
            // Two of every three pixels are filled and the third is the gap: gx 17 fills x + 51
            // and x + 52. Parts outside the strip are cut off.
            for (int py = y + dotPitch * gy; py <= y + dotPitch * gy + 1; ++py) {
                if (py < 0 || py >= strip.height())
                    continue;
                auto* out = reinterpret_cast<QRgb*>(strip.scanLine(py));
                for (int px = x + dotPitch * gx; px <= x + dotPitch * gx + 1; ++px)
                    if (px >= 0 && px < strip.width())
                        out[px] = dot;
            }
        }
    }
}

void DotMatrixRenderer::clearGlyph()
{
    m_glyph.fill(Qt::white);
}

const QFont& DotMatrixRenderer::font() const
{
    const int i = (m_face == Face::Mincho ? 1 : 0) | (m_pixelSize == smallPixels ? 2 : 0) | (m_bold ? 4 : 0);
    return m_fonts[size_t(i)];
}

void DotMatrixRenderer::drawGlyph(const QString& text, int top)
{
    QPainter painter(&m_glyph);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the ascent is added to make top the upper edge.
    painter.drawText(QPointF(0, top + QFontMetrics(font()).ascent()), text);
}

void DotMatrixRenderer::drawChar(QImage& strip, int x, int y, const QString& text, const QColor& color,
                                 int fontMode, bool bold)
{
    clearGlyph();
    if (text.isEmpty())
        return;
    const QString shown = horizontalForm(text);
    // Chosen after the conversion, so "丨" is judged by the code of "ー".
    m_face = faceForFontMode(fontMode, shown);
    m_bold = bold;
    drawGlyph(shown, 0);
    inkToDots(m_glyph, strip, x, y, color);
}

void DotMatrixRenderer::drawPrefix(QImage& strip, int tsugiwaMode, int tsugiwaFontMode, bool bold,
                                   const QColor& color)
{
    auto setFace = [this](bool mincho) { m_face = mincho ? Face::Mincho : Face::Gothic; };
    // 0 makes both characters Gothic, 1 only "は" Mincho, 2 both Mincho, 3 only "次". Any other
    // value keeps the face of the previous drawing.
    const bool known = tsugiwaFontMode >= 0 && tsugiwaFontMode <= 3;

    clearGlyph();
    m_pixelSize = largePixels;
    m_bold = bold;
    if (known)
        setFace(tsugiwaFontMode == 2 || tsugiwaFontMode == 3);
    drawGlyph(QStringLiteral("次"), 0);
    inkToDots(m_glyph, strip, 0, 0, color);

    clearGlyph();
    const bool small = tsugiwaMode == 1;
    m_pixelSize = small ? smallPixels : largePixels;
    if (known)
        setFace(tsugiwaFontMode == 1 || tsugiwaFontMode == 2);
    m_bold = bold;
    drawGlyph(QStringLiteral("は"), small ? 4 : 0);
    inkToDots(m_glyph, strip, cellSize, 0, color);

    // drawChar does not set the size, so a small "は" would otherwise shrink the names drawn next.
    m_pixelSize = largePixels;
    m_bold = false;
}
