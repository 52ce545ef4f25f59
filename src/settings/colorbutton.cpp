#include "settings/colorbutton.h"

#include "platform/colorref.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

ColorButton::ColorButton(int32_t colour, QWidget* parent) : QPushButton(parent), m_colour(colour)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ColorButton::setBackColor(int32_t colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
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
    painter.fillRect(face, colorFromRef(m_colour));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = face.adjusted(2, 2, -2, -2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
