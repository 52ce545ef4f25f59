/*
 * Paints the button in two passes: the style draws the button without a caption, then the caption
 * goes on top with word wrap and the line breaks from displayText.
 */
#include "controls/wrapbutton.h"

#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

WrapButton::WrapButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

QString WrapButton::displayText(const QString& caption)
{
    static const QRegularExpression spaces(QStringLiteral("\u3000+"));
    return caption.split(spaces, Qt::SkipEmptyParts).join(QLatin1Char('\n'));
}

void WrapButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Cleared so that the style draws no caption of its own beneath the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 0, -2, 0);
    // The caption follows the shift the style gives a pressed or checked button.
    if (isDown() || isChecked())
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                         displayText(text()), QPalette::ButtonText);
}
