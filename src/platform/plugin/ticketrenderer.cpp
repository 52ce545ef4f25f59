/*
 * Paints a parsed ticket template with QPainter. drawTicket fills the background, then walks the
 * items in order, so later items cover earlier ones, and hands each to the function for its kind.
 * Text and barcode patterns are expanded with the current values just before they are drawn. All
 * coordinates are the template's own pixels; the caller sets up the painter and its clip.
 */
#include "ticketrenderer.h"

#include "platform/plugin/codabar.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// Qt's substitution table belongs to the whole program, so the static initialiser fills it once,
// however many fonts are made. Qt turns to a substitute when the named family is not installed.
void substituteJapaneseFaces()
{
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
        return true;
    }();
    (void)done;
}

void drawText(QPainter& painter, const TicketItem& item, const QString& text)
{
    const QFont font = ticketFont(item.font, item.size, item.bold);
    painter.setFont(font);
    painter.setPen(item.color);
    const int flags = int(item.align);
    // Measured against an empty rectangle to get the natural width of the text, independent of the
    // item's box.
    const qreal width = QFontMetricsF(font).boundingRect(QRectF(), flags, text).width();
    // The check for a width of 0 or less also protects the division below, as for an empty text.
    if (!item.fit || width <= item.rect.width() || width <= 0) {
        painter.drawText(item.rect, flags, text);
        return;
    }
    // Narrowed like a condensed print: the whole line fits the box.
    const qreal factor = item.rect.width() / width;
    painter.save();
    // With the origin at the box's left edge, scaling does not shift the text sideways. A text 200
    // wide in a box of 150 is drawn at a factor of 0.75 and ends at the right edge; heights stay
    // as they are.
    painter.translate(item.rect.x(), 0);
    painter.scale(factor, 1);
    painter.drawText(QRectF(0, item.rect.y(), width, item.rect.height()), flags, text);
    painter.restore();
}

void drawBox(QPainter& painter, const TicketItem& item)
{
    const QRect r = item.rect;
    if (item.fill.isValid())
        painter.fillRect(r, item.fill);
    // The frame is never thicker than the box itself. A width of 0 leaves only the fill.
    const int w = std::min({item.width, r.width(), r.height()});
    if (w <= 0)
        return;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), item.color);
    // QRect::bottom() is top + height - 1, hence the + 1: with top 10, height 20 and w 2 the strip
    // covers rows 28 and 29.
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), item.color);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), item.color);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), item.color);
}

void drawLine(QPainter& painter, const TicketItem& item)
{
    // The flat cap ends the line at its end points; Qt's default square cap would lengthen it by
    // half the width on both sides.
    painter.setPen(QPen(item.color, item.width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(item.from, item.to);
}

void drawBarcode(QPainter& painter, const TicketItem& item, const QString& data)
{
    const QList<bool> elements = Codabar::symbolPattern(data);
    // Data that is no valid symbol draws no bars at all.
    if (elements.isEmpty())
        return;
    // The full width is needed before the first bar to align the symbol. "A1B" with narrow 1 and
    // wide 3 takes 13 + 1 + 11 + 1 + 13 = 39 pixels, so centred in a box of 100 it starts 30
    // pixels in.
    int total = 0;
    for (bool wide : elements)
        total += wide ? item.wide : item.narrow;
    int x = item.rect.left();
    if (item.align & Qt::AlignHCenter)
        x += (item.rect.width() - total) / 2;
    else if (item.align & Qt::AlignRight)
        x += item.rect.width() - total;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const int w = elements[i] ? item.wide : item.narrow;
        // symbolPattern starts with a bar, so even indexes are bars; spaces only move x and leave
        // the background showing.
        if (i % 2 == 0)
            painter.fillRect(QRect(x, item.rect.top(), w, item.rect.height()), item.color);
        x += w;
    }
}

} // namespace

QFont ticketFont(const QString& family, int pixelSize, bool bold)
{
    // Must run before the font is used, so that the substitutes are already known when Qt looks
    // for the face.
    substituteJapaneseFaces();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void drawTicket(QPainter& painter, const TicketTemplate& ticket, const TicketValues& values)
{
    painter.save();
    // An invalid colour means the template names no background, and what the device already shows
    // stays visible.
    if (ticket.background.isValid())
        painter.fillRect(QRect(0, 0, ticket.info.PrevWidth, ticket.info.PrevHeight), ticket.background);
    for (const TicketItem& item : ticket.items) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        switch (item.kind) {
        case TicketItem::Text:
            drawText(painter, item, expandPlaceholders(item.text, values, ticket.companies));
            break;
        case TicketItem::Line:
            drawLine(painter, item);
            break;
        case TicketItem::Box:
            drawBox(painter, item);
            break;
        case TicketItem::Barcode:
            drawBarcode(painter, item, expandPlaceholders(item.text, values, ticket.companies));
            break;
        }
    }
    painter.restore();
}
