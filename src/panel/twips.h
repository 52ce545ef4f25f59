#pragma once

#include "platform/apilib.h"

#include <QRect>
#include <QWidget>

// Places a control by its design values in twips.
inline void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height)));
}
