#pragma once

#include "board/form1.h"

#include <QImage>

// The board as the eye sees it: the four corner pixels that the rounding cuts off are black.
inline QImage withoutCorners(QImage image)
{
    image = image.convertToFormat(QImage::Format_RGB32);
    const int r = image.width() - 1, b = image.height() - 1;
    for (const QPoint p : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
        image.setPixel(p, qRgb(0, 0, 0));
    return image;
}

inline QImage shownBoard(Form1& form)
{
    return withoutCorners(form.grab().toImage());
}
