/*
 * Paints the icon in code at four pixel sizes, so it needs no image file.
 */
#include "appicon.h"

#include <QPainter>
#include <QPixmap>

QIcon appIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Everything below is laid out on a 128 by 128 canvas. At size 16 the scale is 0.125,
        // which makes the 120 wide body 15 pixels wide.
        p.scale(size / 128.0, size / 128.0);
        p.setPen(QPen(QColor(0x5a, 0x5a, 0x5a), 4));
        p.setBrush(QColor(0x1c, 0x1c, 0x1c));
        p.drawRoundedRect(QRectF(4, 12, 120, 104), 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3a, 0x2a, 0x10));
        p.drawRoundedRect(QRectF(14, 22, 100, 26), 3, 3);
        p.setBrush(QColor(0xff, 0xb0, 0x20));
        for (int i = 0; i < 9; ++i)
            p.drawEllipse(QPointF(24 + 10 * i, 35), 3, 3);
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Columns start at 14, 49 and 84, so the last cell ends at 114, level with the bar
                // above; rows start at 58 and 86.
                const QRectF cell(14 + 35 * col, 58 + 28 * row, 30, 20);
                p.setBrush(QColor(0x80, 0x80, 0x80));
                p.drawRoundedRect(cell, 2, 2);
                p.setBrush(QColor(0xf8, 0xd2, 0x72));
                p.drawRect(QRectF(cell.x() + 6, cell.y() + 6, 18, 3));
            }
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}
