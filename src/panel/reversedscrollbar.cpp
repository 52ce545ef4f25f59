#include "reversedscrollbar.h"

#include <QScrollBar>

// The bar itself runs from -leftValue to -rightValue, so that its natural direction is ours.
ReversedScrollBar::ReversedScrollBar(int leftValue, int rightValue, QWidget* parent)
    : QWidget(parent), m_bar(new QScrollBar(Qt::Horizontal, this))
{
    m_bar->setRange(-leftValue, -rightValue);
    m_bar->setSingleStep(1);
    m_bar->setPageStep(1);
    setFocusProxy(m_bar);
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int raw) { Q_EMIT valueChanged(-raw); });
}

int ReversedScrollBar::Value() const
{
    return -m_bar->value();
}

void ReversedScrollBar::setValue(int value)
{
    m_bar->setValue(-value);
}

void ReversedScrollBar::resizeEvent(QResizeEvent*)
{
    m_bar->setGeometry(rect());
}
