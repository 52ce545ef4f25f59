/*
 * Builds digit cells by copying pixels from ready-made pictures. A caller gets the set for its
 * look from one shared list. drawCell then asks position for a picture per digit, which paints it
 * on first request, and copies them side by side into the target.
 */
#include "digitpictures.h"

#include <QPainter>

#include <cstring>
#include <vector>

namespace {

// Colour sets beyond this many (a user trying colours in the options) start the collection afresh.
constexpr size_t maxLooks = 32;

std::vector<std::unique_ptr<DigitPictures>>& looks()
{
    static std::vector<std::unique_ptr<DigitPictures>> all;
    return all;
}

// Copies raw pixels, so both images must be 32-bit, and left must not exceed the target's width.
void copyInto(QImage& target, int left, const QImage& position)
{
    const int width = std::min(position.width(), target.width() - left);
    const int rows = std::min(position.height(), target.height());
    for (int y = 0; y < rows; ++y)
        std::memcpy(reinterpret_cast<QRgb*>(target.scanLine(y)) + left, position.constScanLine(y),
                    size_t(width) * sizeof(QRgb));
}

} // namespace

DigitPictures& DigitPictures::of(const Look& look)
{
    auto& all = looks();
    for (auto& pictures : all)
        if (pictures->m_look == look)
            return *pictures;
    // Clearing destroys the sets, so a reference from an earlier call must not be kept.
    if (all.size() >= maxLooks)
        all.clear();
    all.push_back(std::unique_ptr<DigitPictures>(new DigitPictures(look)));
    return *all.back();
}

const QImage& DigitPictures::position(QChar c)
{
    const bool lit = SegmentRenderer::segmentsOf(c) != 0;
    // Characters without segments share one picture. A null image means not painted yet.
    QImage& picture = lit ? m_positions[c] : m_unlitOnly;
    if (picture.isNull()) {
        const int advance = SegmentRenderer::sizeClass(m_look.digitSize).digitWidth;
        picture = QImage(advance, m_look.height, QImage::Format_RGB32);
        picture.fill(m_look.back);
        QPainter painter(&picture);
        SegmentRenderer::drawText(painter, m_look.face, m_look.digitSize, 0, -1, QStringLiteral("8"),
                                  QColor(m_look.unlit));
        if (lit)
            SegmentRenderer::drawText(painter, m_look.face, m_look.digitSize, 0, -1, QString(c),
                                      QColor(m_look.lit));
    }
    return picture;
}

void DigitPictures::drawCell(QImage& target, int keta, const QString& text)
{
    const int advance = SegmentRenderer::sizeClass(m_look.digitSize).digitWidth;
    // With keta 4, "12" gives 2, leaving two unlit positions; "12345" gives -1, so its first
    // character is dropped.
    const int firstLit = keta - int(text.size());
    for (int i = 0; i < keta; ++i)
        copyInto(target, i * advance, position(i < firstLit ? QLatin1Char(' ') : text[i - firstLit]));
}
