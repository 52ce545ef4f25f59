#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>

#include <cstdint>

class QPainter;

// The three LED digit faces and the four size classes of the digit cell.
namespace SegmentRenderer {

enum class Face { A, B, C }; // "M_DegitA" slim, "M_DegitB" heavy slanted, "M_DegitC" rounded

// Segments a..g in the usual order: top, upper right, lower right, bottom, lower left, upper left, middle.
enum Segment : uint8_t { SegA = 1, SegB = 2, SegC = 4, SegD = 8, SegE = 16, SegF = 32, SegG = 64 };
constexpr uint8_t AllSegments = 0x7F;

struct SizeClass
{
    int digitWidth; // pixels, also the advance of every glyph
    int height;     // pixels
    int pointSize;  // the nominal typeface size
};

// DegitSize 0..3; any other value is class 0.
SizeClass sizeClass(int digitSize);
// DegitStyle 1 is face B, 2 face C, any other face A.
Face faceForStyle(int digitStyle);
QString faceName(Face face);

// Lit segments of a character; 0 for the space and for characters the faces do not have.
uint8_t segmentsOf(QChar c);

// Centre of a segment of the glyph whose advance box starts at (0, top).
QPointF segmentCentre(Face face, int digitSize, Segment segment, qreal top = -1);

// Draws text, one advance per character, from left with the glyph tops at top.
void drawText(QPainter& painter, Face face, int digitSize, qreal left, qreal top, const QString& text,
              const QColor& color);

struct CellPicture
{
    QColor back;
    QColor unlit;
    QColor lit;
    int keta = 4;
    int digitSize = 0;
    int digitStyle = 0;
    QString text; // the characters to light, already cut to keta
};

// Clears target to the background, draws keta unlit "8"s from the left and the text right-aligned over them.
void drawCell(QImage& target, const CellPicture& picture);

} // namespace SegmentRenderer
