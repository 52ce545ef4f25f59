/*
 * Checks how one character becomes a cell of dots: the renderer draws the glyph on a small surface
 * without smoothing, and inkToDots turns its black pixels into spaced dots on the strip. The tests
 * also cover which of two faces a font mode selects, the prefix 次は with its own mode numbers, and
 * the swap of vertical marks for horizontal ones. Expected pictures are drawn rather than stored:
 * reference() renders a character alone, and the cell under test must equal it. That needs the
 * real Gothic and Mincho fonts, so initTestCase looks for them first.
 */
#include "controls/chimeictl_dx.h"
#include "controls/dotmatrixrenderer.h"
#include "controls/japanesefaces.h"

#include <QFontInfo>
#include <QTest>

using Face = DotMatrixRenderer::Face;
// Lets QTest carry the face in a data column; it has to stand outside the namespaces and before
// addColumn uses the type.
Q_DECLARE_METATYPE(DotMatrixRenderer::Face)

namespace {

const QColor back(64, 64, 64);
const QColor dot(255, 192, 128);

QImage blankStrip(int width = 432)
{
    QImage strip(width, 56, QImage::Format_RGB32);
    strip.fill(back);
    return strip;
}

QImage cell(const QImage& strip, int x)
{
    return strip.copy(x, 0, 54, 56);
}

// The cell of one character drawn alone on a blank strip.
QImage reference(const QString& text, int fontMode, bool bold)
{
    // A fresh renderer each time, since a renderer remembers its last face and could carry it into
    // the next picture.
    DotMatrixRenderer renderer;
    QImage strip = blankStrip();
    renderer.drawChar(strip, 0, 0, text, dot, fontMode, bold);
    return cell(strip, 0);
}

int dotCount(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// Topmost strip row with a dot, -1 when none.
int topRow(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return y;
    return -1;
}

} // namespace

class TestDotMatrix : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void dotGeometry_data();
    void dotGeometry();
    void onlyPureBlackInks();
    void lastColumnAndRowNeverInk();
    void glyphsAreDrawnWithoutSmoothing();
    void faceRule_data();
    void faceRule();
    void faceRuleDrawsThatFace_data();
    void faceRuleDrawsThatFace();
    void verticalForms_data();
    void verticalForms();
    void prefixFaces_data();
    void prefixFaces();
    void smallPrefixIsLowered();
    void prefixBoldApartFromName();
    void unknownPrefixFaceKeepsLastFace();
    void emptyPieceDrawsNothing();
};

void TestDotMatrix::initTestCase()
{
    installJapaneseFaceSubstitutes();
    // Should the substitutes not resolve to the IPA fonts, this fails and QTest runs none of the
    // tests, instead of comparing pictures drawn in some fallback font.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"))).family(), QStringLiteral("IPAGothic"));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("ＭＳ 明朝"))).family(), QStringLiteral("IPAMincho"));
}

void TestDotMatrix::dotGeometry_data()
{
    QTest::addColumn<QPoint>("glyphPixel");
    QTest::addColumn<QPoint>("cellCorner");
    QTest::newRow("origin") << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("last inked") << QPoint(17, 17) << QPoint(0, 0);
    // Glyph pixel (5, 9) in the cell at (108, 2) lands at 108 + 15 = 123 across and 2 + 27 = 29
    // down.
    QTest::newRow("inner, moved cell") << QPoint(5, 9) << QPoint(108, 2);
}

void TestDotMatrix::dotGeometry()
{
    QFETCH(QPoint, glyphPixel);
    QFETCH(QPoint, cellCorner);
    QImage glyph(18, 18, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    glyph.setPixel(glyphPixel, qRgb(0, 0, 0));
    QImage strip = blankStrip();
    DotMatrixRenderer::inkToDots(glyph, strip, cellCorner.x(), cellCorner.y(), dot);

    const QPoint corner = cellCorner + glyphPixel * 3;
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) {
            // Each glyph pixel owns a 3 x 3 block: a 2 x 2 dot, then one column and one row of
            // gap.
            const bool inDot = dx < 2 && dy < 2;
            const QPoint p = corner + QPoint(dx, dy);
            if (p.y() < strip.height())
                QCOMPARE(strip.pixelColor(p), inDot ? dot : back);
        }
    QCOMPARE(dotCount(strip, dot.rgb()), 4);
}

void TestDotMatrix::onlyPureBlackInks()
{
    QImage glyph(18, 18, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    // Nearly black and dark blue must not ink; just (3, 3) does, and its dot starts at (9, 9).
    glyph.setPixel(1, 1, qRgb(1, 1, 1));
    glyph.setPixel(2, 2, qRgb(0, 0, 128));
    glyph.setPixel(3, 3, qRgb(0, 0, 0));
    QImage strip = blankStrip();
    DotMatrixRenderer::inkToDots(glyph, strip, 0, 0, dot);
    QCOMPARE(dotCount(strip, dot.rgb()), 4);
    QCOMPARE(strip.pixelColor(9, 9), dot);
}

void TestDotMatrix::lastColumnAndRowNeverInk()
{
    // The surface is 19 x 19, but the ink stops at index 17. Index 18 would reach x 54, which
    // belongs to the next cell.
    QImage glyph(19, 19, QImage::Format_RGB32);
    glyph.fill(Qt::black);
    QImage strip = blankStrip();
    DotMatrixRenderer::inkToDots(glyph, strip, 0, 0, dot);
    QCOMPARE(dotCount(strip, dot.rgb()), 18 * 18 * 4);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 53; x < 60; ++x)
            QCOMPARE(strip.pixelColor(x, y), back);
    for (int x = 0; x < 60; ++x)
        QCOMPARE(strip.pixelColor(x, 53), back);
}

void TestDotMatrix::glyphsAreDrawnWithoutSmoothing()
{
    for (int mode : {0, 1}) {
        DotMatrixRenderer renderer;
        QImage strip = blankStrip();
        renderer.drawChar(strip, 0, 0, QStringLiteral("驛"), dot, mode, false);
        const QImage& glyph = renderer.glyphSurface();
        int black = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) {
                const QRgb p = glyph.pixel(x, y) & 0xFFFFFF;
                QVERIFY2(p == 0 || p == 0xFFFFFF, "grey pixel on the glyph surface");
                black += p == 0;
            }
        // Without this a blank surface would pass, as 0 black pixels match 0 dots.
        QVERIFY(black > 20);
        QCOMPARE(dotCount(strip, dot.rgb()), black * 4);
    }
}

void TestDotMatrix::faceRule_data()
{
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Face>("face");
    const auto row = [](const char* name, int mode, const char* text, Face face) {
        QTest::newRow(name) << mode << QString::fromUtf8(text) << face;
    };
    // Mode 2 gives kanji Gothic and kana Mincho, with the border at 亜, the first kanji in code
    // page 932, and ヶ below it; mode 3 is the reverse. A one-byte character goes with the kanji in
    // both.
    row("0 kanji", 0, "東", Face::Gothic);
    row("1 kana", 1, "の", Face::Mincho);
    row("2 kanji", 2, "東", Face::Gothic);
    row("2 kana", 2, "の", Face::Mincho);
    row("2 last below kanji", 2, "ヶ", Face::Mincho);
    row("2 first kanji", 2, "亜", Face::Gothic);
    row("2 single byte", 2, "A", Face::Gothic);
    row("3 kanji", 3, "東", Face::Mincho);
    row("3 kana", 3, "の", Face::Gothic);
    row("3 single byte", 3, "A", Face::Mincho);
    // Mode 4 picks Gothic just for full-width digits and letters, from ０ to ｚ; ぁ is the next
    // character after them in the code page and is already Mincho.
    row("4 full-width letter", 4, "Ａ", Face::Gothic);
    row("4 first digit", 4, "０", Face::Gothic);
    row("4 last letter", 4, "ｚ", Face::Gothic);
    row("4 kana after letters", 4, "ぁ", Face::Mincho);
    row("4 kanji", 4, "東", Face::Mincho);
    row("4 single byte", 4, "A", Face::Mincho);
    // Modes outside the known ones fall back to Gothic, even for kana.
    row("7", 7, "東", Face::Gothic);
    row("-1", -1, "の", Face::Gothic);
}

void TestDotMatrix::faceRule()
{
    QFETCH(int, fontMode);
    QFETCH(QString, text);
    QFETCH(Face, face);
    QCOMPARE(DotMatrixRenderer::faceForFontMode(fontMode, text), face);
}

void TestDotMatrix::faceRuleDrawsThatFace_data()
{
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mincho");
    QTest::newRow("2 東 gothic") << 2 << QStringLiteral("東") << false;
    QTest::newRow("2 の mincho") << 2 << QStringLiteral("の") << true;
    QTest::newRow("4 Ａ gothic") << 4 << QStringLiteral("Ａ") << false;
    QTest::newRow("4 東 mincho") << 4 << QStringLiteral("東") << true;
    QTest::newRow("7 東 gothic") << 7 << QStringLiteral("東") << false;
}

void TestDotMatrix::faceRuleDrawsThatFace()
{
    QFETCH(int, fontMode);
    QFETCH(QString, text);
    QFETCH(bool, mincho);
    const QImage gothic = reference(text, 0, false);
    const QImage minchoCell = reference(text, 1, false);
    // If both faces drew this character alike, the comparison below could not tell them apart.
    QVERIFY(gothic != minchoCell);
    QCOMPARE(reference(text, fontMode, false), mincho ? minchoCell : gothic);
}

void TestDotMatrix::verticalForms_data()
{
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<QString>("horizontal");
    QTest::newRow("丨") << QStringLiteral("丨") << QStringLiteral("ー");
    QTest::newRow("｜") << QStringLiteral("｜") << QStringLiteral("－");
    QTest::newRow("↓") << QStringLiteral("↓") << QStringLiteral("→");
    QTest::newRow("↑") << QStringLiteral("↑") << QStringLiteral("←");
}

void TestDotMatrix::verticalForms()
{
    QFETCH(QString, vertical);
    QFETCH(QString, horizontal);
    const QImage drawn = reference(vertical, 0, false);
    // Two blank cells would also be equal, so the vertical mark must first show some dots.
    QVERIFY(dotCount(drawn, dot.rgb()) > 0);
    QCOMPARE(drawn, reference(horizontal, 0, false));
    QCOMPARE(DotMatrixRenderer::horizontalForm(QStringLiteral("東")), QStringLiteral("東"));
}

void TestDotMatrix::prefixFaces_data()
{
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<bool>("tsugiMincho");
    QTest::addColumn<bool>("haMincho");
    // These mode numbers differ from those of single characters: here 1 is a Gothic 次 with a
    // Mincho は, and all Mincho is 2.
    QTest::newRow("all gothic") << 0 << false << false;
    QTest::newRow("は mincho") << 1 << false << true;
    QTest::newRow("all mincho") << 2 << true << true;
    QTest::newRow("は gothic") << 3 << true << false;
}

void TestDotMatrix::prefixFaces()
{
    QFETCH(int, fontMode);
    QFETCH(bool, tsugiMincho);
    QFETCH(bool, haMincho);
    DotMatrixRenderer renderer;
    QImage strip = blankStrip();
    renderer.drawPrefix(strip, 2, fontMode, false, dot);
    QCOMPARE(cell(strip, 0), reference(QStringLiteral("次"), tsugiMincho ? 1 : 0, false));
    QCOMPARE(cell(strip, 54), reference(QStringLiteral("は"), haMincho ? 1 : 0, false));
    // The prefix must leave the renderer at its normal size and weight, or the name drawn next
    // could inherit the prefix's.
    QCOMPARE(renderer.pixelSize(), 19);
    QVERIFY(!renderer.bold());
}

void TestDotMatrix::smallPrefixIsLowered()
{
    DotMatrixRenderer renderer;
    QImage same = blankStrip();
    renderer.drawPrefix(same, 2, 0, false, dot);
    QImage small = blankStrip();
    renderer.drawPrefix(small, 1, 0, false, dot);
    QCOMPARE(cell(small, 0), cell(same, 0));
    const QImage smallHa = cell(small, 54), sameHa = cell(same, 54);
    // Strip row 12 is glyph row 4, and 6 strip rows are two glyph pixels. The first check also
    // catches an empty cell, for which topRow gives -1.
    QVERIFY(topRow(smallHa, dot.rgb()) >= 12);
    QVERIFY(topRow(smallHa, dot.rgb()) >= topRow(sameHa, dot.rgb()) + 6);
    QVERIFY(dotCount(smallHa, dot.rgb()) < dotCount(sameHa, dot.rgb()));
    QCOMPARE(renderer.pixelSize(), 19);
}

void TestDotMatrix::prefixBoldApartFromName()
{
    ChimeiCtl_DX display;
    display.setForeColor(0x0080C0FF);
    display.setTsugiwaColor(0x0080C0FF);
    display.setBackColor(0x00404040);
    display.setTsugiwaMode(2);
    display.setTsugiwaBold(false);
    display.setFontBold(true);
    // The name comes after the colours, because setting the background erases the strip.
    display.SetChimei(QStringLiteral("東"));
    const QImage& strip = display.strip();
    QCOMPARE(cell(strip, 0), reference(QStringLiteral("次"), 0, false));
    QCOMPARE(cell(strip, 242), reference(QStringLiteral("東"), 0, true));
    // Shows that bold changes the picture at all; otherwise the cell check above would pass with
    // either weight.
    QVERIFY(reference(QStringLiteral("東"), 0, true) != reference(QStringLiteral("東"), 0, false));
}

void TestDotMatrix::unknownPrefixFaceKeepsLastFace()
{
    DotMatrixRenderer renderer;
    QImage strip = blankStrip();
    // Leaves the renderer on Mincho, the face that the unknown mode -1 must then keep.
    // faceForFontMode treats -1 differently and gives Gothic.
    renderer.drawChar(strip, 0, 0, QStringLiteral("東"), dot, 1, false);
    strip = blankStrip();
    renderer.drawPrefix(strip, 2, -1, false, dot);
    QCOMPARE(cell(strip, 0), reference(QStringLiteral("次"), 1, false));
}

void TestDotMatrix::emptyPieceDrawsNothing()
{
    DotMatrixRenderer renderer;
    QImage strip = blankStrip();
    renderer.drawChar(strip, 0, 0, QStringLiteral("東"), dot, 0, false);
    const QImage before = strip;
    renderer.drawChar(strip, 54, 0, QString(), dot, 0, false);
    QCOMPARE(strip, before);
    // The kanji drawn first left ink on the glyph surface, so white here proves that an empty
    // piece still wipes it.
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x)
            QCOMPARE(renderer.glyphSurface().pixel(x, y), qRgb(255, 255, 255));
}

QTEST_MAIN(TestDotMatrix)
#include "tst_dotmatrix.moc"
