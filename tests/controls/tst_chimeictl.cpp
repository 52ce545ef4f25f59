/*
 * Checks the stop name display at three levels: chimeiLayout, which turns a text length into
 * positions, ScrollModel, which moves the strip over time, and ChimeiCtl_DX, which joins both and
 * draws. A name that fits stands still at 0 on a strip 432 wide; a longer one gets a wider strip
 * that enters at the right edge, 432, and runs out to the left. Time is passed in by the tests:
 * the model gets elapsed milliseconds, and the display reads a clock held in the Fixture, so
 * nothing waits for real time. Pictures are compared with ones drawn by DotMatrixRenderer at the
 * expected places.
 */
#include "controls/chimeictl_dx.h"
#include "controls/chimeilayout.h"
#include "controls/dotmatrixrenderer.h"
#include "controls/japanesefaces.h"
#include "controls/scrollmodel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The same colours as the numbers 0x404040 and 0x80C0FF given to the display, where red is in the
// low byte.
const QColor back(64, 64, 64);
const QColor dot(255, 192, 128);

// Returns the first characters of a fixed text of 17; a larger request would give just those 17.
// In the layout each of them counts as two bytes, so name(9) has 18.
QString name(int chars)
{
    static const QString pool = QStringLiteral("東京駅前中央郵便局南口停留所入口通");
    return pool.left(chars);
}

// A display on a hand-moved clock. The clock function captures this, so the Fixture must stay in
// place while the display lives.
struct Fixture
{
    ChimeiCtl_DX display;
    int64_t now = 1000;

    Fixture()
    {
        display.setClock([this] { return now; });
    }
    void pass(int64_t ms)
    {
        // The time has to move before the tick, because the tick reads the clock to learn how much
        // has passed.
        now += ms;
        display.scrollTick();
    }
};

} // namespace

class TestChimeiCtl : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { installJapaneseFaceSubstitutes(); }
    void layoutTable_data();
    void layoutTable();
    void characterPositions_data();
    void characterPositions();
    void stepSize_data();
    void stepSize();
    void passWrapsAndPauses();
    void paceFollowsElapsedTime();
    void scrollStartsAtRightEdge();
    void speedZeroBecomesOne();
    void emptyTextKeepsScrollGoing();
    void newNameStopsScroll();
    void frameShowsStripOnePixelUp();
    void tsugiwaModeLimits_data();
    void tsugiwaModeLimits();
    void persistedDefaults();
};

// Expected layout by length in bytes. From 2 bytes on, a prefix adds 4 pieces. A piece is 27 wide,
// and the strip grows once 432 is not enough: 14 bytes with prefix make 18 pieces, and 18 * 27 =
// 486. Seventeen bytes without a prefix are still kept at 432 and do not scroll.
void TestChimeiCtl::layoutTable_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("scrolls");
    const auto row = [](int b, bool p, int e, int d, int n, int w, int l, bool s) {
        QTest::addRow("%d bytes%s", b, p ? " prefix" : "") << b << p << e << d << n << w << l << s;
    };
    row(1, false, 0, 0, 1, 432, 0, false);
    row(1, true, 242, 0, 1, 432, 0, false);
    row(2, false, 188, 0, 2, 432, 0, false);
    row(2, true, 242, 0, 6, 432, 0, false);
    row(4, false, 135, 108, 4, 432, 0, false);
    row(4, true, 188, 108, 8, 432, 0, false);
    row(6, false, 81, 108, 6, 432, 0, false);
    row(6, true, 162, 81, 10, 432, 0, false);
    row(8, false, 67, 81, 8, 432, 0, false);
    row(8, true, 135, 72, 12, 432, 0, false);
    row(10, false, 27, 81, 10, 432, 0, false);
    row(10, true, 135, 54, 14, 432, 0, false);
    row(12, false, 21, 66, 12, 432, 0, false);
    row(12, true, 108, 54, 16, 432, 0, false);
    row(14, false, 18, 57, 14, 432, 0, false);
    // Here and at 16 bytes with prefix, left is 0 although the strip scrolls. The display still
    // starts such a name at 432, as scrollStartsAtRightEdge shows for 7 characters with prefix.
    row(14, true, 108, 54, 18, 486, 0, true);
    row(16, false, 0, 54, 16, 432, 0, false);
    row(16, true, 108, 54, 20, 540, 0, true);
    row(17, false, 0, 54, 17, 432, 0, false);
    row(18, false, 0, 54, 18, 486, 432, true);
    row(18, true, 108, 54, 22, 594, 432, true);
    row(40, false, 0, 54, 40, 1080, 432, true);
}

void TestChimeiCtl::layoutTable()
{
    QFETCH(int, bytes);
    QFETCH(bool, prefix);
    const ChimeiLayout layout = chimeiLayout(bytes, prefix);
    QTEST(layout.first, "first");
    QTEST(layout.step, "step");
    QTEST(layout.pieces, "pieces");
    QTEST(layout.stripWidth, "width");
    QTEST(layout.startLeft, "left");
    QTEST(layout.scrolls, "scrolls");
}

// Character i stands at first + i * step from the layout table: 4 characters are 8 bytes, so 67 +
// 81 * i gives 67, 148, 229, 310. With a prefix it is 135 + 72 * i, the same for both prefix
// modes.
void TestChimeiCtl::characterPositions_data()
{
    QTest::addColumn<int>("chars");
    QTest::addColumn<int>("tsugiwaMode");
    QTest::addColumn<QList<int>>("xs");
    QTest::newRow("4") << 4 << 0 << QList<int>{67, 148, 229, 310};
    QTest::newRow("4 prefix 1") << 4 << 1 << QList<int>{135, 207, 279, 351};
    QTest::newRow("4 prefix 2") << 4 << 2 << QList<int>{135, 207, 279, 351};
    QTest::newRow("1") << 1 << 0 << QList<int>{188};
    QTest::newRow("1 prefix") << 1 << 2 << QList<int>{242};
    QTest::newRow("8") << 8 << 0 << QList<int>{0, 54, 108, 162, 216, 270, 324, 378};
    QTest::newRow("6 prefix") << 6 << 1 << QList<int>{108, 162, 216, 270, 324, 378};
}

void TestChimeiCtl::characterPositions()
{
    QFETCH(int, chars);
    QFETCH(int, tsugiwaMode);
    QFETCH(QList<int>, xs);
    Fixture f;
    f.display.setBackColor(0x404040);
    f.display.setForeColor(0x80C0FF);
    // The prefix gets the colour of the text, so that one dot colour serves for the whole expected
    // picture.
    f.display.setTsugiwaColor(0x80C0FF);
    f.display.setTsugiwaMode(int16_t(tsugiwaMode));
    const QString text = name(chars);
    f.display.SetChimei(text);
    QVERIFY(!f.display.isScrolling());
    QCOMPARE(f.display.stripLeft(), 0);

    // Builds the picture independently of the layout code: the x values come from the table above,
    // one character at a time.
    QImage expected(432, 56, QImage::Format_RGB32);
    expected.fill(back);
    DotMatrixRenderer renderer;
    if (tsugiwaMode != 0)
        renderer.drawPrefix(expected, tsugiwaMode, 0, false, dot);
    for (int i = 0; i < chars; ++i)
        renderer.drawChar(expected, xs[i], 0, text.mid(i, 1), dot, 0, false);
    QCOMPARE(f.display.strip(), expected);
}

void TestChimeiCtl::stepSize_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("left");
    // left after k steps: floor(432 - k * (speed \ 200) - (k - 1) * speed / 200)
    QTest::newRow("5") << 5 << 100 << 429;
    // 9 * 199 / 200 = 8.955 and the whole part of 199 / 200 is 0, so the position is 423.045,
    // rounded down to 423.
    QTest::newRow("199") << 199 << 10 << 423;
    QTest::newRow("200") << 200 << 10 << 413;
    QTest::newRow("2000") << 2000 << 5 << 342;
    // Even the smallest speed shows at once: 432 - 2 / 200 = 431.99 rounds down to 431.
    QTest::newRow("1") << 1 << 3 << 431;
}

void TestChimeiCtl::stepSize()
{
    QFETCH(int, speed);
    QFETCH(int, steps);
    ScrollModel model;
    // Starts at 432 with a strip 486 wide; the last argument is the pause in milliseconds after a
    // pass.
    model.start(432, 486, int16_t(speed), 1500);
    for (int i = 0; i < steps; ++i)
        model.step();
    QTEST(model.left(), "left");
}

void TestChimeiCtl::passWrapsAndPauses()
{
    ScrollModel model;
    model.start(432, 486, 2000, 1500);
    // left = 442 - 20k reaches -486 first at k = 47
    for (int k = 1; k <= 46; ++k) {
        model.step();
        QCOMPARE(model.left(), 442 - 20 * k);
    }
    // Step 46 ends at 442 - 920 = -478, where the strip is still partly in view. Step 47 would
    // reach -498, past -486, so the model goes back to 432 and starts the pause.
    QVERIFY(!model.pausing());
    model.step();
    QCOMPARE(model.left(), 432);
    QVERIFY(model.pausing());

    const int64_t steps = model.stepsTaken();
    // One millisecond short of the pause: no step and no movement. The next one ends the pause but
    // does not step yet.
    QVERIFY(!model.advance(1499));
    QCOMPARE(model.stepsTaken(), steps);
    QCOMPARE(model.left(), 432);
    model.advance(1);
    QVERIFY(!model.pausing());
    QCOMPARE(model.stepsTaken(), steps);
    QVERIFY(model.advance(16));
    QCOMPARE(model.stepsTaken(), steps + 1);
    // After a wrap the first step moves the full 20, to 412. The very first step after start()
    // moved just 10, to 422, since the part from speed / 200 sets in with the second step.
    QCOMPARE(model.left(), 432 - 10 - 10);
}

// The pace is 64 steps in 1000 ms, 15.625 ms each, however the time is divided into calls. The
// remainder is carried over: 100 ms are 6.4 steps and give 6, and 10 ms more make 7.04 and give 7.
// Dropping the 0.4 would lose that step.
void TestChimeiCtl::paceFollowsElapsedTime()
{
    ScrollModel even;
    even.start(432, 486, 5, 0);
    for (int i = 0; i < 100; ++i)
        even.advance(10);
    QCOMPARE(even.stepsTaken(), int64_t(64));

    ScrollModel late;
    late.start(432, 486, 5, 0);
    late.advance(100); // one late tick still runs every step that fell in it
    QCOMPARE(late.stepsTaken(), int64_t(6));
    late.advance(10);
    QCOMPARE(late.stepsTaken(), int64_t(7));
    late.advance(890);
    QCOMPARE(late.stepsTaken(), int64_t(64));
}

void TestChimeiCtl::scrollStartsAtRightEdge()
{
    // Two ways to the same 486: 9 characters are 18 bytes, and 7 characters are 14 bytes plus 4
    // pieces for the prefix.
    for (int mode : {0, 1}) {
        Fixture f;
        f.display.setTsugiwaMode(int16_t(mode));
        f.display.SetChimei(name(mode ? 7 : 9));
        QVERIFY(f.display.isScrolling());
        QCOMPARE(f.display.stripWidth(), 486);
        QCOMPARE(f.display.stripLeft(), 432);
        // No pause before the first pass: the first step comes one step time later.
        f.display.setSpeed(400);
        // 16 ms are enough for one step, and the first step at speed 400 moves 400 / 200 = 2, from
        // 432 to 430. The speed was set after the name, so it acts on a scroll already under way.
        f.pass(16);
        QCOMPARE(f.display.stripLeft(), 430);
    }
}

// Speed 0 is kept as long as the name fits. It is raised to 1 when a name has to scroll, as the
// strip could not move otherwise, and the change is announced by propertyChanged.
void TestChimeiCtl::speedZeroBecomesOne()
{
    Fixture f;
    f.display.setSpeed(0);
    f.display.SetChimei(name(4));
    QCOMPARE(f.display.Speed(), int16_t(0));
    // Created after the short name, so it counts the signals of the long one alone.
    QSignalSpy spy(&f.display, &ChimeiCtl_DX::propertyChanged);
    f.display.SetChimei(name(10));
    QCOMPARE(f.display.Speed(), int16_t(1));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toString(), QStringLiteral("Speed"));
}

// An empty text blanks the strip but neither stops the scroll nor puts it back: the position keeps
// moving from where it was, with nothing to see.
void TestChimeiCtl::emptyTextKeepsScrollGoing()
{
    Fixture f;
    f.display.setBackColor(0x404040);
    f.display.setSpeed(2000);
    f.display.SetChimei(name(12));
    // 100 ms give 6 steps, and at speed 2000 the position is then 442 - 120 = 322.
    f.pass(100);
    const int left = f.display.stripLeft();
    QVERIFY(left < 432);

    f.display.SetChimei(QString());
    QVERIFY(f.display.isScrolling());
    QImage blank(f.display.stripWidth(), 56, QImage::Format_RGB32);
    blank.fill(back);
    QCOMPARE(f.display.strip(), blank);
    f.pass(100);
    QVERIFY(f.display.stripLeft() < left);
    QCOMPARE(f.display.strip(), blank);
}

// A name that fits ends the scroll and returns to 0 and 432, even after an empty text came in
// between. Passing 500 ms more must not move it.
void TestChimeiCtl::newNameStopsScroll()
{
    Fixture f;
    f.display.setSpeed(2000);
    f.display.SetChimei(name(12));
    f.pass(200);
    f.display.SetChimei(QString());
    f.pass(200);
    f.display.SetChimei(name(3));
    QVERIFY(!f.display.isScrolling());
    QCOMPARE(f.display.stripLeft(), 0);
    QCOMPARE(f.display.stripWidth(), 432);
    f.pass(500);
    QCOMPARE(f.display.stripLeft(), 0);

    f.display.SetChimei(name(12));
    f.pass(300);
    f.display.SetChimei(name(10)); // a new long name starts its own pass
    QVERIFY(f.display.isScrolling());
    QCOMPARE(f.display.stripLeft(), 432);
    // 10 characters are 20 bytes, and 20 * 27 = 540. The strip is back at 432 although the name
    // before it had already moved.
    QCOMPARE(f.display.stripWidth(), 540);
}

void TestChimeiCtl::frameShowsStripOnePixelUp()
{
    Fixture f;
    f.display.setBackColor(0x404040);
    f.display.setForeColor(0x80C0FF);
    // Eight characters fit without scrolling, so the strip lies at 0 and its columns match those
    // of the frame.
    f.display.SetChimei(name(8));
    const QImage frame = f.display.frameImage();
    const QImage& strip = f.display.strip();
    for (int x = 0; x < 432; ++x) {
        QCOMPARE(frame.pixel(x, 10), strip.pixel(x, 11));
        // Frame row y shows strip row y + 1. The strip ends at row 55, so nothing is left for the
        // last frame row, and it has the background colour.
        QCOMPARE(frame.pixelColor(x, 55), back);
    }
}

// Modes 0 to 2 are valid; the setter turns a value outside them into 0 and does not pick the
// nearest valid one, so 3 becomes 0 and not 2.
void TestChimeiCtl::tsugiwaModeLimits_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("stored");
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << 0;
}

void TestChimeiCtl::tsugiwaModeLimits()
{
    QFETCH(int, input);
    ChimeiCtl_DX display;
    display.setTsugiwaMode(int16_t(input));
    QTEST(int(display.TsugiwaMode()), "stored");
}

// There are two sets of defaults: the values of a new object, and those readProperties uses for
// missing keys. writeProperties leaves out what equals the second set. A new object therefore
// writes its two colours, 4210752 and 8438015, because a load without them would give 8421504 and
// 48895.
void TestChimeiCtl::persistedDefaults()
{
    ChimeiCtl_DX fresh;
    QCOMPARE(fresh.BackColor(), 4210752);
    QCOMPARE(fresh.ForeColor(), 8438015);
    QCOMPARE(fresh.Speed(), int16_t(5));
    QCOMPARE(fresh.ScrollStartWait(), 1500);
    QCOMPARE(fresh.TsugiwaColor(), 7977471);
    QCOMPARE(fresh.writeProperties(),
             (QVariantMap{{QStringLiteral("BackColor"), 4210752}, {QStringLiteral("ForeColor"), 8438015}}));

    ChimeiCtl_DX loaded;
    loaded.readProperties({{QStringLiteral("TsugiwaMode"), 5}, {QStringLiteral("Speed"), 0}});
    QCOMPARE(loaded.BackColor(), 8421504);
    QCOMPARE(loaded.ForeColor(), 48895);
    QCOMPARE(loaded.Appearance(), int16_t(1));
    // Loading does not go through the limits of the setter: mode 5 and speed 0 are kept as read
    // and written back unchanged.
    QCOMPARE(loaded.TsugiwaMode(), int16_t(5));
    QCOMPARE(loaded.Speed(), int16_t(0));
    QCOMPARE(loaded.writeProperties(),
             (QVariantMap{{QStringLiteral("TsugiwaMode"), 5}, {QStringLiteral("Speed"), 0}}));
}

QTEST_MAIN(TestChimeiCtl)
#include "tst_chimeictl.moc"
