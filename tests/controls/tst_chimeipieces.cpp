/*
 * Checks how a name is cut into pieces of at most two code page 932 bytes, where those pieces land
 * on the strip, and what the control then draws and shows. The drawing tests give the control a
 * name through SetChimei and compare its strip with one built here by a bare DotMatrixRenderer at
 * positions from the layout functions. Such an expected strip relies on the cutting and the layout
 * being right, so the tables of literal pieces and positions pin those two down on their own. Time
 * is a plain number moved by hand, so scrolling needs no real waiting.
 */
#include "controls/chimeictl_dx.h"
#include "controls/chimeilayout.h"
#include "controls/chimeipieces.h"
#include "controls/dotmatrixrenderer.h"
#include "controls/japanesefaces.h"
#include "platform/encoding.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Both must equal the colours Rig gives the control, since the strips are compared pixel by pixel.
const QColor back(64, 64, 64);
const QColor dot(255, 192, 128);

QString fromBytes(const char* bytes)
{
    return Cp932::decode(QByteArray(bytes));
}

// Pieces written as one text with "|" between them.
QStringList pieceList(const char* pieces)
{
    return QString::fromUtf8(pieces).split(QLatin1Char('|'));
}

QStringList piecesOf(const QString& text)
{
    const ChimeiPieces pieces(text);
    QStringList out;
    for (int i = 0; i < pieces.count(); ++i)
        out << pieces.text(i);
    return out;
}

// The strip drawn piece by piece with the renderer alone, as the layout places them.
QImage expectedStrip(const QString& text, int tsugiwaMode)
{
    const ChimeiPieces pieces(text);
    // The layout wants the byte count as well as the piece count: a lone one-byte name and a lone
    // two-byte name are both one piece but start at different places.
    const ChimeiLayout layout = chimeiLayoutOfPieces(pieces.count(), pieces.bytes(), tsugiwaMode != 0);
    QImage strip(layout.stripWidth, 56, QImage::Format_RGB32);
    strip.fill(back);
    DotMatrixRenderer renderer;
    // layout.first already leaves room for the prefix, so the prefix goes at x 0 and the pieces
    // need no extra offset.
    if (tsugiwaMode != 0)
        renderer.drawPrefix(strip, tsugiwaMode, 0, false, dot);
    // Font mode 0 and plain weight have to match the control's own defaults, because Rig sets
    // neither.
    for (int i = 0; i < pieces.count(); ++i)
        renderer.drawChar(strip, layout.first + layout.step * i, 0, pieces.text(i), dot, 0, false);
    return strip;
}

// A control on a hand-driven clock. The clock lambda keeps this object's address, so a Rig has to
// stay where it was built and must not be copied or moved.
struct Rig
{
    ChimeiCtl_DX control;
    int64_t now = 0;

    explicit Rig(int tsugiwaMode = 0)
    {
        control.setClock([this] { return now; });
        control.setBackColor(0x404040);
        // Colours have red in the low byte: 0x80C0FF is red 0xFF, green 0xC0 and blue 0x80, the
        // 255, 192, 128 of dot.
        control.setForeColor(0x80C0FF);
        control.setTsugiwaColor(0x80C0FF);
        control.setTsugiwaMode(int16_t(tsugiwaMode));
    }
};

} // namespace

class TestChimeiPieces : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { installJapaneseFaceSubstitutes(); }
    void splitting_data();
    void splitting();
    void layoutByPieces_data();
    void layoutByPieces();
    void drawsEachPieceInItsCell_data();
    void drawsEachPieceInItsCell();
    void twoBytePiecesDrawAsBefore_data();
    void twoBytePiecesDrawAsBefore();
    void longNameShowsWhatTheWholeStripWould();
    void unchangedPropertyStillNotifies_data();
    void unchangedPropertyStillNotifies();
};

void TestChimeiPieces::splitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    // Two one-byte characters share a piece, but a two-byte character is kept whole. Cut blindly
    // every two bytes, 本町3丁目 would pair the 3 with the first byte of 丁 and garble the rest; here
    // the 3 stands alone and the 9 bytes make 5 pieces.
    QTest::newRow("half-width digit") << QStringLiteral("本町3丁目") << pieceList("本|町|3|丁|目");
    QTest::newRow("two letters") << QStringLiteral("JR駅前") << pieceList("JR|駅|前");
    QTest::newRow("comma") << QStringLiteral("栄町,三丁目") << pieceList("栄|町|,|三|丁|目");
    QTest::newRow("half-width kana") << QStringLiteral("ｱｲｳ駅前") << pieceList("ｱｲ|ｳ|駅|前");
    QTest::newRow("full-width") << QStringLiteral("東京駅") << pieceList("東|京|駅");
    QTest::newRow("one letter") << QStringLiteral("A") << pieceList("A");
    QTest::newRow("three letters") << QStringLiteral("ABC") << pieceList("AB|C");
    QTest::newRow("five letters") << QStringLiteral("AB CD") << pieceList("AB| C|D");
    QTest::newRow("letter last") << QStringLiteral("駅A") << pieceList("駅|A");
    // Bytes with no character come out as one question mark each and pair up like letters.
    QTest::newRow("0xFF bytes") << fromBytes("\xFF\xFF\xFF") << pieceList("??|?");
    QTest::newRow("lone lead byte") << fromBytes("\x93\x8C\x88") << pieceList("東|?");
    QTest::newRow("bad byte before kanji") << fromBytes("\xFF\x93\x8C") << pieceList("?|東");
    QTest::newRow("outside the code page") << QStringLiteral("😀駅é") << pieceList("?|駅|?");
}

void TestChimeiPieces::splitting()
{
    QFETCH(QString, text);
    QTEST(piecesOf(text), "pieces");
    const ChimeiPieces pieces(text);
    QCOMPARE(pieces.bytes(), LenB_ASCII(text));
}

void TestChimeiPieces::layoutByPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("scrolls");
    // With 5 pieces at step 81 the last starts at 27 + 4 x 81 = 351 and ends at 405, leaving 27 on
    // the right as on the left. With the prefix, the pieces share the 324 pixels after its two
    // cells: 108 + 27 = 135, and the step is 54.
    QTest::newRow("5 pieces") << QStringLiteral("本町3丁目") << false << 27 << 81 << 432 << false;
    QTest::newRow("5 pieces prefix") << QStringLiteral("本町3丁目") << true << 135 << 54 << 432 << false;
    QTest::newRow("4 pieces") << QStringLiteral("ｱｲｳ駅前") << false << 67 << 81 << 432 << false;
    QTest::newRow("3 letters") << QStringLiteral("ABC") << false << 135 << 108 << 432 << false;
    QTest::newRow("1 byte") << QStringLiteral("A") << false << 0 << 0 << 432 << false;
    QTest::newRow("1 byte prefix") << QStringLiteral("A") << true << 242 << 0 << 432 << false;
    QTest::newRow("2 letters") << QStringLiteral("JR") << false << 188 << 0 << 432 << false;
    // 17 letters are 9 pieces: they scroll, where 2-byte pieces would have made 8 and stood still.
    QTest::newRow("17 letters") << QStringLiteral("ABCDEFGHIJKLMNOPQ") << false << 0 << 54 << 486 << true;
    // The two prefix cells count towards the width: 108 + 7 x 54 = 486 passes the 432 visible
    // pixels, so 7 pieces scroll here.
    QTest::newRow("7 pieces prefix") << QStringLiteral("本町3丁目ABC") << true << 108 << 54 << 486 << true;
    QTest::newRow("8 pieces") << QStringLiteral("本町3丁目東口A") << false << 0 << 54 << 432 << false;
}

void TestChimeiPieces::layoutByPieces()
{
    QFETCH(QString, text);
    QFETCH(bool, prefix);
    const ChimeiPieces pieces(text);
    const ChimeiLayout layout = chimeiLayoutOfPieces(pieces.count(), pieces.bytes(), prefix);
    QTEST(layout.first, "first");
    QTEST(layout.step, "step");
    QTEST(layout.stripWidth, "width");
    QTEST(layout.scrolls, "scrolls");
    QCOMPARE(layout.pieces, pieces.count());
}

void TestChimeiPieces::drawsEachPieceInItsCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tsugiwaMode");
    QTest::addColumn<QList<int>>("xs");
    QTest::newRow("本町3丁目") << QStringLiteral("本町3丁目") << 0 << QList<int>{27, 108, 189, 270, 351};
    QTest::newRow("ｱｲｳ駅前 prefix") << QStringLiteral("ｱｲｳ駅前") << 1 << QList<int>{135, 207, 279, 351};
    QTest::newRow("栄町,三丁目") << QStringLiteral("栄町,三丁目") << 0
                                 << QList<int>{21, 87, 153, 219, 285, 351};
    QTest::newRow("one byte after the prefix") << QStringLiteral("A") << 1 << QList<int>{242};
}

void TestChimeiPieces::drawsEachPieceInItsCell()
{
    QFETCH(QString, text);
    QFETCH(int, tsugiwaMode);
    QFETCH(QList<int>, xs);
    Rig display(tsugiwaMode);
    display.control.SetChimei(text);
    const QImage strip = display.control.strip();
    QCOMPARE(strip, expectedStrip(text, tsugiwaMode));

    // Each piece's cell holds exactly that piece's dots, whole characters and no halves of them.
    const QStringList pieces = piecesOf(text);
    QCOMPARE(pieces.size(), xs.size());
    DotMatrixRenderer renderer;
    for (int i = 0; i < pieces.size(); ++i) {
        QImage alone(54, 56, QImage::Format_RGB32);
        alone.fill(back);
        renderer.drawChar(alone, 0, 0, pieces[i], dot, 0, false);
        // Positions in these rows are at least 54 apart, so a cell holds nothing of its neighbour,
        // and a shifted or half-drawn character shows up as a difference.
        QCOMPARE(strip.copy(xs[i], 0, 54, 56), alone);
    }
}

void TestChimeiPieces::twoBytePiecesDrawAsBefore_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tsugiwaMode");
    QTest::newRow("full-width") << QStringLiteral("東京駅前中央") << 0;
    QTest::newRow("pairs of letters") << QStringLiteral("JR駅前AB") << 1;
    QTest::newRow("pairs of kana") << QStringLiteral("ｱｲｳｴ") << 2;
    QTest::newRow("long, scrolling") << QStringLiteral("東京駅前中央郵便局南口停留所入口") << 0;
}

// As the name was drawn in 2-byte pieces cut from its bytes, each at E + D x (i - 1).
void TestChimeiPieces::twoBytePiecesDrawAsBefore()
{
    QFETCH(QString, text);
    QFETCH(int, tsugiwaMode);
    const int bytes = LenB_ASCII(text);
    // Works from the byte count alone. This agrees with the cut by pieces because the rows hold
    // just two-byte characters and even runs of one-byte ones; a name with an odd run would not
    // belong here.
    const ChimeiLayout layout = chimeiLayout(bytes, tsugiwaMode != 0);
    QImage expected(layout.stripWidth, 56, QImage::Format_RGB32);
    expected.fill(back);
    DotMatrixRenderer renderer;
    if (tsugiwaMode != 0)
        renderer.drawPrefix(expected, tsugiwaMode, 0, false, dot);
    // MidB_ASCII counts from 1: in JR駅前AB, i = 3 takes bytes 5 and 6, which are 前.
    for (int i = 1; i <= layout.pieces; ++i)
        renderer.drawChar(expected, layout.first + layout.step * (i - 1), 0,
                          Cp932::decode(MidB_ASCII(text, 2 * i - 1, 2)), dot, 0, false);

    Rig display(tsugiwaMode);
    display.control.SetChimei(text);
    QCOMPARE(display.control.strip(), expected);
    QCOMPARE(display.control.isScrolling(), layout.scrolls);
}

void TestChimeiPieces::longNameShowsWhatTheWholeStripWould()
{
    // 300 different kanji: a strip of 16,200 pixels, far more than the part the control keeps.
    QByteArray bytes;
    // Lead bytes run from 0x88 to 0x8B and trail bytes from 0x9F to 0xF8. Starting at 0x889F, the
    // first kanji 亜, and wrapping after 90 keeps each pair on a valid kanji without repeats.
    for (int i = 0; i < 300; ++i) {
        bytes += char(0x88 + i / 90);
        bytes += char(0x9F + i % 90);
    }
    const QString text = Cp932::decode(bytes) + QStringLiteral("3");
    Rig display(1);
    display.control.setSpeed(2000);
    display.control.SetChimei(text);
    QVERIFY(display.control.isScrolling());
    QCOMPARE(display.control.stripWidth(), 303 * 54);
    const QImage whole = expectedStrip(text, 1);
    QCOMPARE(display.control.strip(), whole);

    // Through a whole pass and into the next one, the frame shows the whole strip's part at its place.
    for (int t = 0; t < 900; ++t) {
        display.now += 17;
        display.control.scrollTick();
        if (t % 7 != 0)
            continue;
        // A positive left means the strip is still coming in from the right, a negative one that
        // its start has passed the left edge; the loop bounds clip both cases. Frame row y shows
        // strip row y + 1, so the strip's top row isn't shown and frame row 55 stays background.
        const int left = display.control.stripLeft();
        QImage frame(432, 56, QImage::Format_RGB32);
        frame.fill(back);
        for (int y = 0; y < 55; ++y)
            for (int x = std::max(0, left); x < std::min(432, left + whole.width()); ++x)
                frame.setPixel(x, y, whole.pixel(x - left, y + 1));
        QCOMPARE(display.control.frameImage(), frame);
    }
    QVERIFY(display.control.pictureBytes() < 8 * 1024 * 1024);
}

void TestChimeiPieces::unchangedPropertyStillNotifies_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("erases");
    QTest::newRow("BackColor") << QStringLiteral("BackColor") << true;
    QTest::newRow("Appearance") << QStringLiteral("Appearance") << true;
    QTest::newRow("ForeColor") << QStringLiteral("ForeColor") << false;
    QTest::newRow("Speed") << QStringLiteral("Speed") << false;
    QTest::newRow("TsugiwaMode") << QStringLiteral("TsugiwaMode") << false;
}

// Setting a property to the value it holds notifies the host and, for the two that erase the strip,
// erases it all the same.
void TestChimeiPieces::unchangedPropertyStillNotifies()
{
    QFETCH(QString, property);
    QFETCH(bool, erases);
    Rig display;
    display.control.SetChimei(QStringLiteral("本町3丁目"));
    const QImage shown = display.control.strip();
    // Attached after the name is set, so signals from the setup aren't in the count.
    QSignalSpy spy(&display.control, &ChimeiCtl_DX::propertyChanged);
    ChimeiCtl_DX& c = display.control;
    if (property == QLatin1String("BackColor"))
        c.setBackColor(c.BackColor());
    else if (property == QLatin1String("Appearance"))
        c.setAppearance(c.Appearance());
    else if (property == QLatin1String("ForeColor"))
        c.setForeColor(c.ForeColor());
    else if (property == QLatin1String("Speed"))
        c.setSpeed(c.Speed());
    else
        c.setTsugiwaMode(c.TsugiwaMode());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toString(), property);
    QImage blank(shown.size(), QImage::Format_RGB32);
    blank.fill(back);
    QCOMPARE(c.strip(), erases ? blank : shown);
}

QTEST_MAIN(TestChimeiPieces)
#include "tst_chimeipieces.moc"
