/*
 * Paints a ticket-number label from the board's display instead of the label's own text. Each
 * paint remembers the text and colour it used, and followShown compares these with the display to
 * ask for a repaint only on a difference.
 */
#include "ticketlabel.h"

#include "display/boarddisplay.h"
#include "platform/colorref.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TicketLabel::TicketLabel(const BoardDisplay& display, int k, QWidget* parent)
    : QLabel(parent), m_display(display), m_k(k)
{
}

void TicketLabel::followShown()
{
    if (m_display.label(m_k) != m_paintedText || m_display.labelColor() != m_paintedColor)
        update();
}

void TicketLabel::paintEvent(QPaintEvent*)
{
    const QString text = m_display.label(m_k);
    // Noted before the return for an empty text; otherwise a blanked label would look changed at
    // every followShown.
    m_paintedText = text;
    m_paintedColor = m_display.labelColor();
    if (text.isEmpty())
        return;
    // As a plain-text label draws itself.
    QStyleOption option;
    option.initFrom(this);
    option.palette.setColor(QPalette::WindowText, colorFromRef(m_display.labelColor()));
    const int flags =
        int(QStyle::visualAlignment(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment())) |
        (text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), text,
                          foregroundRole());
}
