#pragma once

#include "segmentrenderer.h"

#include <QChar>
#include <QHash>
#include <QImage>

#include <memory>

// Pictures of one digit position, an unlit "8" with a character lit over it on the background, kept
// per face, size, height and colours, so that a digit cell copies pictures instead of painting
// segments. Shared by every cell; the user-interface thread only.
class DigitPictures
{
  public:
    struct Look
    {
        SegmentRenderer::Face face = SegmentRenderer::Face::A;
        int digitSize = 0;
        int height = 0;
        QRgb back = 0, unlit = 0, lit = 0;
        bool operator==(const Look&) const = default;
    };

    // The set of one look, made on first use.
    static DigitPictures& of(const Look& look);

    // The position showing c lit; a character without segments shows the unlit "8" alone.
    const QImage& position(QChar c);

    // Draws keta positions into target, text right-aligned; target is keta positions wide.
    void drawCell(QImage& target, int keta, const QString& text);

  private:
    explicit DigitPictures(const Look& look) : m_look(look) {}

    Look m_look;
    QHash<QChar, QImage> m_positions;
    QImage m_unlitOnly;
};
