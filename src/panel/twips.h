#pragma once

#include "platform/apilib.h"

#include <QWidget>

// Places a control by its design values in twips.
inline void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}
