#include "reversedscrollbar.h"

#include <QPalette>
#include <QScrollBar>

// The bar itself runs from -leftValue to -rightValue, so that its natural direction is ours.
ReversedScrollBar::ReversedScrollBar(int leftValue, int rightValue, QWidget* parent)
    : QWidget(parent), m_bar(new QScrollBar(Qt::Horizontal, this))
{
    // Black arrows on the light bar (the console's white text would leave them faint); disabled, the
    // bar greys as the console's other controls.
    QPalette palette = m_bar->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, Qt::black);
    palette.setColor(QPalette::Window, QColor(224, 224, 224));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::Light})
        palette.setColor(QPalette::Disabled, role, QColor(176, 176, 176));
    m_bar->setPalette(palette);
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
