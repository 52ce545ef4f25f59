// Draws the built-in panel picture of the fare board: a dark matt faceplate in a bezel, the recessed
// stop-name window, recesses for the 70 fare cells and engraved row separators. Writes a PNG.
#include "controls/japanesefaces.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace {

// Paints the panel from back to front into one image and saves it: bezel, faceplate, name window,
// row bands with the fare cell recesses, then the lettering. Later layers cover earlier ones, so
// the order of the steps shapes the picture. The tables below fix the rows and columns, and recess
// draws the hollows for both the window and the cells. The format follows from the extension of
// the output name.
constexpr int width = 621;
constexpr int height = 410;

// Board layout in pixels (twips / 15).
constexpr int columns[] = {49, 103, 158, 213, 268, 322, 377, 432, 486, 543};
// The row steps are uneven (40, 39, 39, 39, 39, 41), so the tops are listed and not computed. Both
// row tables need seven entries, as the row loops index 0 to 6.
constexpr int cellTops[] = {127, 167, 206, 245, 284, 323, 364};
constexpr int labelTops[] = {111, 150, 189, 229, 268, 306, 346};
constexpr int cellW = 52, cellH = 20;
const QRect nameWindow(118, 25, 432, 56);

// Draws filled rectangles from the outermost inward, each covering the middle of the last, which
// leaves one-pixel rings. With depth 3 the red value rises 4, 7, 10 towards r. The lip lies one
// pixel further out, so a recess takes depth + 1 pixels beyond r at the right and bottom.
void recess(QPainter& p, const QRect& r, int depth, const QColor& inside)
{
    for (int i = depth; i >= 1; --i) {
        const QRect ring = r.adjusted(-i, -i, i, i);
        // With a pen, drawRect would come out one pixel wider and taller than the ring.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(4 + 3 * (depth - i), 4 + 3 * (depth - i), 6 + 3 * (depth - i)));
        p.drawRect(ring);
    }
    p.fillRect(r, inside);
    // lit lower and right lip
    p.setPen(QColor(70, 72, 76));
    p.drawLine(r.left() - depth, r.bottom() + depth + 1, r.right() + depth + 1, r.bottom() + depth + 1);
    p.drawLine(r.right() + depth + 1, r.top() - depth, r.right() + depth + 1, r.bottom() + depth + 1);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object is built, which picks its platform then; this way
    // no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installJapaneseFaceSubstitutes();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("panel482.png");

    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Bezel: brushed dark metal with a bevel.
    QLinearGradient metal(0, 0, 0, height);
    metal.setColorAt(0, QColor(92, 94, 98));
    metal.setColorAt(0.5, QColor(58, 60, 64));
    metal.setColorAt(1, QColor(40, 41, 44));
    p.fillRect(image.rect(), metal);
    p.setPen(QColor(140, 142, 146));
    p.drawLine(0, 0, width - 1, 0);
    p.drawLine(0, 0, 0, height - 1);
    p.setPen(QColor(18, 18, 20));
    p.drawLine(0, height - 2, width - 1, height - 2);
    p.drawLine(width - 1, 0, width - 1, height - 1);

    // Faceplate: matt near-black with a faint grain.
    const QRect face(7, 7, width - 14, height - 16);
    p.fillRect(face.adjusted(-1, -1, 1, 1), QColor(12, 12, 14));
    // The fixed seed gives the same grain on every run.
    QRandomGenerator grain(482);
    for (int y = face.top(); y <= face.bottom(); ++y) {
        // Writes pixels directly, which works because Format_RGB32 stores one QRgb per pixel;
        // another format would break the cast.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Integer division darkens the plate in steps from 26 at the top to 21 in the last row
        // (393 * 6 / 394 is 5). The grain then adds -2 to +2.
        const int base = 26 - (y - face.top()) * 6 / face.height();
        for (int x = face.left(); x <= face.right(); ++x) {
            const int v = base + int(grain.bounded(5)) - 2;
            line[x] = qRgb(v, v, v + 2);
        }
    }
    p.setPen(QColor(70, 72, 76));
    p.drawLine(face.left(), face.bottom() + 1, face.right() + 1, face.bottom() + 1);
    p.drawLine(face.right() + 1, face.top(), face.right() + 1, face.bottom() + 1);

    // Stop-name window.
    recess(p, nameWindow.adjusted(-3, -3, 3, 3), 3, QColor(8, 8, 8));

    // Rows: a slightly lighter band per row and engraved separators between rows.
    for (int r = 0; r < 7; ++r) {
        // The band runs from two pixels above the label to just below the cell: 109 to 148 for the
        // first row. A QRect made from two points includes both.
        const int top = labelTops[r] - 2;
        const int bottom = cellTops[r] + cellH + 1;
        p.fillRect(QRect(QPoint(16, top), QPoint(width - 17, bottom)), QColor(32, 32, 35));
        if (r < 6) {
            const int sep = (bottom + labelTops[r + 1] - 2) / 2;
            p.setPen(QColor(6, 6, 7));
            p.drawLine(16, sep, width - 17, sep);
            p.setPen(QColor(48, 49, 52));
            p.drawLine(16, sep + 1, width - 17, sep + 1);
        }
        // One pixel of room on each side makes the hollow 54 by 22 for a cell of 52 by 20.
        for (int x : columns)
            recess(p, QRect(x - 1, cellTops[r] - 1, cellW + 2, cellH + 2), 2, QColor(10, 10, 10));
    }

    // Printed captions on the left margin and the model plate.
    QFont small(QStringLiteral("ＭＳ ゴシック"));
    // Sizes in pixels keep the lettering in step with the fixed layout, whatever the screen
    // resolution.
    small.setPixelSize(9);
    p.setFont(small);
    p.setPen(QColor(150, 150, 150));
    for (int r = 0; r < 7; ++r) {
        p.drawText(QRect(15, labelTops[r], 32, 16), Qt::AlignCenter, QStringLiteral("番号"));
        p.drawText(QRect(15, cellTops[r], 32, 20), Qt::AlignCenter, QStringLiteral("運賃"));
    }
    QFont plate(QStringLiteral("ＭＳ ゴシック"));
    plate.setPixelSize(11);
    plate.setBold(true);
    p.setFont(plate);
    p.setPen(QColor(170, 170, 172));
    // The text box ends at x 109, short of the window's recess, which begins at 112.
    p.drawText(QRect(14, 30, 96, 16), Qt::AlignCenter, QStringLiteral("運 賃 表 示 器"));
    p.setFont(small);
    p.setPen(QColor(120, 120, 124));
    p.drawText(QRect(14, 50, 96, 14), Qt::AlignCenter, QStringLiteral("NUBARA  482"));
    // Painting has to be finished before the image is saved.
    p.end();
    return image.save(out) ? 0 : 1;
}
