/*
 * Draws a push button in the current style, then paints its color over the contents area, so that
 * the style's bevel stays visible as a frame around it.
 */
#include "settings/colorbutton.h"

#include "platform/colorref.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

ColorButton::ColorButton(int32_t color, QWidget* parent) : QPushButton(parent), m_color(color)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ColorButton::setBackColor(int32_t color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ColorButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect face =
        style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 1, -1, -1);
    painter.fillRect(face, colorFromRef(m_color));
    // Drawn after the fill, which would otherwise cover the focus frame.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = face.adjusted(2, 2, -2, -2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
