/*
 * Draws LED-style digits as filled vector shapes. A character becomes a mask of lit segments, a
 * face and size class become a Box, and segmentLine and segmentPath turn each lit segment of that
 * box into a polygon. drawText repeats this along the text at a fixed advance, and drawCell layers
 * two such runs, unlit then lit. segmentCentre uses the same box and centre line, so it agrees
 * with what is drawn.
 */
#include "segmentrenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace SegmentRenderer {

namespace {

// Proportions of one face. The insets, thickness and slant are fractions and scale with the size
// class; minThickness and gap are pixels and stay the same at every size.
struct FaceShape
{
    qreal insetX;   // of the advance, each side
    qreal insetTop; // of the height
    qreal insetBottom;
    qreal thickness; // of the glyph box width
    qreal minThickness;
    qreal gap;   // pixels between neighbouring segments
    qreal slant; // of the glyph box height: how far the top leans right
    bool rounded;
};

const FaceShape& shapeOf(Face face)
{
    static const FaceShape a{0.17, 0.11, 0.09, 0.19, 1.6, 0.45, 0.0, false};
    static const FaceShape b{0.13, 0.10, 0.08, 0.29, 2.0, 0.35, 0.10, false};
    static const FaceShape c{0.16, 0.12, 0.10, 0.25, 1.8, 0.75, 0.0, true};
    switch (face) {
    case Face::B:
        return b;
    case Face::C:
        return c;
    case Face::A:
        break;
    }
    return a;
}

// The upright glyph in painter coordinates, before the lean; t is the segment thickness and slant
// the sideways shift of the top edge.
struct Box
{
    qreal x, y, w, h, t, slant;
};

// Face A in class 0 has a cell of 13 by 20: w is 13 * 0.66 = 8.58, h is 16 and t is 1.63. In class
// 3 the same share of the width gives only 1.38, so minThickness lifts t to 1.6.
Box glyphBox(Face face, int digitSize, qreal left, qreal top)
{
    const FaceShape& s = shapeOf(face);
    const SizeClass size = sizeClass(digitSize);
    Box box;
    box.slant = s.slant * size.height;
    box.x = left + s.insetX * size.digitWidth;
    // The slant is taken off the width so that the leaning top still ends at the right inset.
    box.w = size.digitWidth * (1 - 2 * s.insetX) - box.slant;
    box.y = top + s.insetTop * size.height;
    box.h = size.height * (1 - s.insetTop - s.insetBottom);
    box.t = std::max(s.minThickness, s.thickness * box.w);
    return box;
}

// Moves a point of the upright glyph to its slanted place; the slant leans about the box's bottom.
QPointF lean(const Box& box, QPointF p)
{
    if (box.slant == 0)
        return p;
    // The shift is nothing at the bottom edge, half the slant at mid-height and all of it at the
    // top.
    return {p.x() + box.slant * (box.y + box.h - p.y()) / box.h, p.y()};
}

// The segment as an upright centre line from p to q with the box thickness.
void segmentLine(const Box& box, Segment segment, QPointF* p, QPointF* q, qreal gap)
{
    // Centre lines run half a thickness inside the box, so the outer edge of a segment touches the
    // box edge. Each end is pulled back by gap to keep neighbours apart where they share a corner.
    const qreal h2 = box.t / 2;
    const qreal left = box.x + h2, right = box.x + box.w - h2;
    const qreal top = box.y + h2, middle = box.y + box.h / 2, bottom = box.y + box.h - h2;
    switch (segment) {
    case SegA:
        *p = {left + gap, top};
        *q = {right - gap, top};
        break;
    case SegG:
        *p = {left + gap, middle};
        *q = {right - gap, middle};
        break;
    case SegD:
        *p = {left + gap, bottom};
        *q = {right - gap, bottom};
        break;
    case SegF:
        *p = {left, top + gap};
        *q = {left, middle - gap};
        break;
    case SegB:
        *p = {right, top + gap};
        *q = {right, middle - gap};
        break;
    case SegE:
        *p = {left, middle + gap};
        *q = {left, bottom - gap};
        break;
    case SegC:
        *p = {right, middle + gap};
        *q = {right, bottom - gap};
        break;
    }
}

// Builds the closed outline around the line from segmentLine. Each point goes through lean once:
// in the loops of the rounded branch, which returns early, or in the shared loop at the end for
// the other faces.
QPainterPath segmentPath(Face face, const Box& box, Segment segment)
{
    const FaceShape& s = shapeOf(face);
    QPointF p, q;
    segmentLine(box, segment, &p, &q, s.gap);
    const qreal h2 = box.t / 2;
    const bool horizontal = p.y() == q.y();
    QPainterPath path;
    if (s.rounded) {
        // A capsule, drawn as a polygon so the slant rule applies to it like to the others.
        QPolygonF poly;
        constexpr int arc = 6;
        const QPointF along = horizontal ? QPointF(1, 0) : QPointF(0, 1);
        const QPointF across = horizontal ? QPointF(0, 1) : QPointF(1, 0);
        // The arc centres sit h2 inside the ends, so the round caps reach p and q without eating
        // into the gap.
        const QPointF p2 = p + along * h2, q2 = q - along * h2;
        for (int i = 0; i <= arc; ++i) {
            // Half a turn from the +across side through p to the -across side; the second loop
            // carries on through q, which gives 14 points in one direction round.
            const qreal a = M_PI / 2 + M_PI * i / arc;
            poly << lean(box, p2 + along * (h2 * std::cos(a)) + across * (h2 * std::sin(a)));
        }
        for (int i = 0; i <= arc; ++i) {
            const qreal a = -M_PI / 2 + M_PI * i / arc;
            poly << lean(box, q2 + along * (h2 * std::cos(a)) + across * (h2 * std::sin(a)));
        }
        path.addPolygon(poly);
        path.closeSubpath();
        return path;
    }
    QPolygonF poly;
    if (face == Face::B) {
        // Heavy bars with bevelled ends.
        const qreal cut = h2 * 0.8;
        // Both bevels take 0.8 of the half thickness, leaving a flat end a fifth of the thickness
        // wide.
        if (horizontal)
            poly << QPointF(p.x(), p.y() - h2 + cut) << QPointF(p.x() + cut, p.y() - h2)
                 << QPointF(q.x() - cut, q.y() - h2) << QPointF(q.x(), q.y() - h2 + cut)
                 << QPointF(q.x(), q.y() + h2 - cut) << QPointF(q.x() - cut, q.y() + h2)
                 << QPointF(p.x() + cut, p.y() + h2) << QPointF(p.x(), p.y() + h2 - cut);
        else
            poly << QPointF(p.x() - h2 + cut, p.y()) << QPointF(p.x() - h2, p.y() + cut)
                 << QPointF(q.x() - h2, q.y() - cut) << QPointF(q.x() - h2 + cut, q.y())
                 << QPointF(q.x() + h2 - cut, q.y()) << QPointF(q.x() + h2, q.y() - cut)
                 << QPointF(p.x() + h2, p.y() + cut) << QPointF(p.x() + h2 - cut, p.y());
    } else {
        // Classic pointed hexagons.
        if (horizontal)
            poly << p << QPointF(p.x() + h2, p.y() - h2) << QPointF(q.x() - h2, q.y() - h2) << q
                 << QPointF(q.x() - h2, q.y() + h2) << QPointF(p.x() + h2, p.y() + h2);
        else
            poly << p << QPointF(p.x() + h2, p.y() + h2) << QPointF(q.x() + h2, q.y() - h2) << q
                 << QPointF(q.x() - h2, q.y() - h2) << QPointF(p.x() - h2, p.y() + h2);
    }
    for (QPointF& point : poly)
        point = lean(box, point);
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

constexpr std::array<Segment, 7> segmentOrder{SegA, SegB, SegC, SegD, SegE, SegF, SegG};

} // namespace

// The class numbers do not follow size: 3 is the smallest, then 0, 1 and 2.
SizeClass sizeClass(int digitSize)
{
    switch (digitSize) {
    case 1:
        return {17, 26, 24};
    case 2:
        return {19, 29, 27};
    case 3:
        return {11, 15, 14};
    default:
        return {13, 20, 18};
    }
}

Face faceForStyle(int digitStyle)
{
    switch (digitStyle) {
    case 1:
        return Face::B;
    case 2:
        return Face::C;
    default:
        return Face::A;
    }
}

QString faceName(Face face)
{
    switch (face) {
    case Face::B:
        return QStringLiteral("M_DegitB");
    case Face::C:
        return QStringLiteral("M_DegitC");
    case Face::A:
        break;
    }
    return QStringLiteral("M_DegitA");
}

// Builds the mask by or-ing segment bits. Where the two cases have shapes of their own, as C and c
// or H and h, they are kept apart; the other letters handled share one shape, so S and s both look
// like 5. Letters such as K, M and X have no shape and give 0.
uint8_t segmentsOf(QChar c)
{
    switch (c.unicode()) {
    case '0':
    case 'O':
        return SegA | SegB | SegC | SegD | SegE | SegF;
    case '1':
        return SegB | SegC;
    case '2':
        return SegA | SegB | SegD | SegE | SegG;
    case '3':
        return SegA | SegB | SegC | SegD | SegG;
    case '4':
        return SegB | SegC | SegF | SegG;
    case '5':
    case 'S':
    case 's':
        return SegA | SegC | SegD | SegF | SegG;
    case '6':
        return SegA | SegC | SegD | SegE | SegF | SegG;
    case '7':
        return SegA | SegB | SegC;
    case '8':
        return AllSegments;
    case '9':
        return SegA | SegB | SegC | SegD | SegF | SegG;
    case '-':
        return SegG;
    case '_':
        return SegD;
    case 'A':
    case 'a':
        return SegA | SegB | SegC | SegE | SegF | SegG;
    case 'b':
    case 'B':
        return SegC | SegD | SegE | SegF | SegG;
    case 'C':
        return SegA | SegD | SegE | SegF;
    case 'c':
        return SegD | SegE | SegG;
    case 'd':
    case 'D':
        return SegB | SegC | SegD | SegE | SegG;
    case 'E':
    case 'e':
        return SegA | SegD | SegE | SegF | SegG;
    case 'F':
    case 'f':
        return SegA | SegE | SegF | SegG;
    case 'G':
    case 'g':
        return SegA | SegC | SegD | SegE | SegF;
    case 'H':
        return SegB | SegC | SegE | SegF | SegG;
    case 'h':
        return SegC | SegE | SegF | SegG;
    case 'J':
    case 'j':
        return SegB | SegC | SegD | SegE;
    case 'L':
    case 'l':
        return SegD | SegE | SegF;
    case 'n':
    case 'N':
        return SegC | SegE | SegG;
    case 'o':
        return SegC | SegD | SegE | SegG;
    case 'P':
    case 'p':
        return SegA | SegB | SegE | SegF | SegG;
    case 'r':
    case 'R':
        return SegE | SegG;
    case 't':
    case 'T':
        return SegD | SegE | SegF | SegG;
    case 'U':
        return SegB | SegC | SegD | SegE | SegF;
    case 'u':
        return SegC | SegD | SegE;
    case 'y':
    case 'Y':
        return SegB | SegC | SegD | SegF | SegG;
    default:
        return 0;
    }
}

QPointF segmentCentre(Face face, int digitSize, Segment segment, qreal top)
{
    const Box box = glyphBox(face, digitSize, 0, top);
    QPointF p, q;
    segmentLine(box, segment, &p, &q, shapeOf(face).gap);
    // The lean is linear, so leaning the midpoint equals the midpoint of the leaned ends. The
    // middle segment of face A in class 0 with top -1 comes out at (6.5, 9.2).
    return lean(box, (p + q) / 2);
}

void drawText(QPainter& painter, Face face, int digitSize, qreal left, qreal top, const QString& text,
              const QColor& color)
{
    const int advance = sizeClass(digitSize).digitWidth;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uint8_t lit = segmentsOf(text[i]);
        // A blank still takes up its advance, because the position comes from i and not from what
        // was drawn.
        if (lit == 0)
            continue;
        const Box box = glyphBox(face, digitSize, left + qreal(i) * advance, top);
        for (Segment segment : segmentOrder)
            if (lit & segment)
                painter.drawPath(segmentPath(face, box, segment));
    }
    painter.restore();
}

void drawCell(QImage& target, const CellPicture& picture)
{
    target.fill(picture.back);
    if (picture.keta <= 0)
        return;
    const Face face = faceForStyle(picture.digitStyle);
    const int advance = sizeClass(picture.digitSize).digitWidth;
    QPainter painter(&target);
    drawText(painter, face, picture.digitSize, 0, -1, QString(picture.keta, QLatin1Char('8')), picture.unlit);
    // With keta 4 and class 0 the unlit run is 52 pixels wide; two characters on a 52-pixel target
    // start at 26, right over the third and fourth 8. The match depends on the target being keta
    // advances wide.
    const qreal width = qreal(picture.text.size()) * advance;
    drawText(painter, face, picture.digitSize, target.width() - width, -1, picture.text, picture.lit);
}

} // namespace SegmentRenderer
