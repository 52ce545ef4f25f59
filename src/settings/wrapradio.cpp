/*
 * Lays out and paints a radio button with a wrapping caption. heightForWidth() measures the
 * wrapped text in the room beside the indicator, both size hints take their height from it, and
 * paintEvent() draws with the same text flags. Measuring and painting therefore have to change
 * together.
 */
#include "settings/wrapradio.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int textFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
}

WrapRadio::WrapRadio(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrapRadio::indicatorRoom() const
{
    return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this) + 2;
}

QSize WrapRadio::sizeHint() const
{
    const QSize single = fontMetrics().size(Qt::TextSingleLine, text());
    // The extra 2 pixels are what heightForWidth() takes off again, so the caption is measured at
    // exactly its single-line width.
    return QSize(indicatorRoom() + single.width() + 2, heightForWidth(indicatorRoom() + single.width() + 2));
}

QSize WrapRadio::minimumSizeHint() const
{
    const int width = indicatorRoom() + fontMetrics().horizontalAdvance(QChar(0x3042)) * 4;
    return QSize(width, heightForWidth(width));
}

int WrapRadio::heightForWidth(int width) const
{
    // At least 1, so a width smaller than the indicator still gives a valid rectangle.
    const int room = qMax(1, width - indicatorRoom() - 2);
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, room, 10000), textFlags, text());
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
    // The 4 pixels are the margins of 2 above and below the text in paintEvent().
    return qMax(bounds.height(), indicator) + 4;
}

void WrapRadio::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style then draws the indicator alone; otherwise the caption would appear twice.
    option.text.clear();
    // The indicator at the height of the first line.
    const int indicatorHeight = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this);
    const int firstLine = qMin(height(), qMax(indicatorHeight, fontMetrics().height()) + 4);
    option.rect.setHeight(firstLine);
    painter.drawControl(QStyle::CE_RadioButton, option);
    const QRect area(indicatorRoom(), 2, width() - indicatorRoom(), height() - 4);
    painter.drawItemText(area, textFlags, palette(), isEnabled(), text(), QPalette::WindowText);
}

bool WrapRadio::hitButton(const QPoint& pos) const
{
    // Clicks on the wrapped lines and the blank space count too.
    return rect().contains(pos);
}
