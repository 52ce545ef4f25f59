#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <array>

// Draws characters as LED dots: a character is drawn in pure black on an 18 x 18 glyph surface and
// every black pixel becomes a 2 x 2 dot, 3 pixels apart, in a 54 x 54 cell of the strip.
// The glyph surface keeps its face, size and bold attribute from one drawing to the next.
class DotMatrixRenderer
{
  public:
    enum class Face { Gothic, Mincho };
    static constexpr int glyphSize = 18;
    static constexpr int dotPitch = 3;
    static constexpr int cellSize = glyphSize * dotPitch;

    DotMatrixRenderer();

    // One piece of the name with its cell's top-left corner at (x, y).
    void drawChar(QImage& strip, int x, int y, const QString& text, const QColor& color, int fontMode,
                  bool bold);
    // "次" in the cell at x 0 and "は" at x 54; tsugiwaMode 1 draws a smaller, lowered "は".
    void drawPrefix(QImage& strip, int tsugiwaMode, int tsugiwaFontMode, bool bold, const QColor& color);

    void setBold(bool bold) { m_bold = bold; }
    void setFace(Face face) { m_face = face; }
    Face face() const { return m_face; }
    int pixelSize() const { return m_pixelSize; }
    bool bold() const { return m_bold; }
    const QImage& glyphSurface() const { return m_glyph; }

    // Face rule of the name by the code page 932 code of text's first character.
    static Face faceForFontMode(int fontMode, const QString& text);
    // The horizontal form of the vertical forms "丨", "｜", "↓" and "↑"; other text as it is.
    static QString horizontalForm(const QString& text);
    // Turns the pure black pixels of glyph (columns and rows 0..17) into dots on strip.
    static void inkToDots(const QImage& glyph, QImage& strip, int x, int y, const QColor& color);
    static QString faceName(Face face);

  private:
    void clearGlyph();
    void drawGlyph(const QString& text, int top);
    const QFont& font() const;

    QImage m_glyph;
    Face m_face = Face::Gothic;
    int m_pixelSize;
    bool m_bold = false;
    std::array<QFont, 8> m_fonts; // face x size x bold
};
