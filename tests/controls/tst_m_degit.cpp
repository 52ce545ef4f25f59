/*
 * Checks the digit cell largely by reading its painted picture back as characters. The colour
 * helper gives the three layers colours that can be told apart, inkAt tells which layer covers a
 * pixel, and shownText samples the centre of each segment and turns the lit ones into text. Many
 * tests rest on one split in the cell: number-format setters and readProperties store without
 * drawing digits, while setValue and the colour, size and style setters draw the held value again.
 * Other tests cover limits, saving and loading, change signals and the format dialog.
 */
#include "controls/m_degit.h"
#include "controls/segmentrenderer.h"
#include "platform/dialogs/dlg100.h"

#include <QApplication>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace SegmentRenderer;

namespace {

// Colours far apart so that a pixel tells which layer covers it.
constexpr int32_t back = 0x000000;
// Colour numbers keep red in the low byte and blue in the third, so 0xFF0000 is blue.
constexpr int32_t unlit = 0xFF0000; // blue
constexpr int32_t lit = 0x0000FF;   // red

enum class Ink { Back, Unlit, Lit };

// Holds for the colours set by the colour helper: the stronger of red and blue names the layer,
// and the floor of 60 keeps dark pixels as background. A pixel of red 200, blue 40 is Lit; black
// is Back.
Ink inkAt(const QImage& image, QPointF p)
{
    const QColor c = image.pixelColor(int(p.x()), int(p.y()));
    if (c.red() > c.blue() && c.red() > 60)
        return Ink::Lit;
    if (c.blue() > c.red() && c.blue() > 60)
        return Ink::Unlit;
    return Ink::Back;
}

// Reads the cell's picture back as characters: each position's lit segments, '?' when they form no
// character or when an unlit segment is missing.
QString shownText(const M_Degit& cell)
{
    static const QString known = QStringLiteral("0123456789- ");
    const Face face = faceForStyle(cell.DegitStyle());
    const int advance = sizeClass(cell.DegitSize()).digitWidth;
    QString out;
    for (int pos = 0; pos < cell.Keta(); ++pos) {
        uint8_t mask = 0;
        bool whole = true;
        // Walks the segment bits from 1 up to SegG by doubling, so each segment has to be a single
        // bit with SegG the highest.
        for (uint8_t s = 1; s <= SegG; s <<= 1) {
            // segmentCentre is for the first position; the others lie a digit width apart. At size
            // 0 that is 13 pixels, so position 2 is sampled 26 to the right.
            const QPointF centre =
                segmentCentre(face, cell.DegitSize(), Segment(s)) + QPointF(pos * advance, 0);
            const Ink ink = inkAt(cell.picture(), centre);
            if (ink == Ink::Lit)
                mask |= s;
            else if (ink == Ink::Back)
                whole = false;
        }
        // A position with no lit segment matches the blank in the known characters, yet it still
        // needs its unlit segments painted, or it reads as '?'.
        QChar shown = QLatin1Char('?');
        for (QChar c : known)
            if (segmentsOf(c) == mask)
                shown = c;
        out += whole ? shown : QLatin1Char('?');
    }
    return out;
}

// Call this before reading a picture with shownText; inkAt cannot judge the default colours.
void colour(M_Degit& cell)
{
    cell.setBackColor(back);
    cell.setBaseForeColor(unlit);
    cell.setDegitForeColor(lit);
}

} // namespace

// Each slot builds its own cells, so no state passes between tests; a slot ending in _data fills
// the table for the slot of the same name.
class TestMDegit : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void formattedValue_data();
    void formattedValue();
    void everyFaceAndSize_data();
    void everyFaceAndSize();
    void facesDiffer();
    void setterLimits_data();
    void setterLimits();
    void sizeClasses_data();
    void sizeClasses();
    void formatSettersDoNotRedraw();
    void resetDegit_data();
    void resetDegit();
    void persistedDefaults();
    void readingStoresAsIs();
    void readValueKeepsItsKind_data();
    void readValueKeepsItsKind();
    void notifiesChanges();
    void formatDialog_data();
    void formatDialog();
    void doubleClick();
    void picturesMatchPaintedSegments_data();
    void picturesMatchPaintedSegments();
    void unchangedValueStillNotifiesAndRedraws_data();
    void unchangedValueStillNotifiesAndRedraws();
};

void TestMDegit::formattedValue_data()
{
    QTest::addColumn<int>("keta");
    QTest::addColumn<int>("zeroMode");
    QTest::addColumn<int>("fillZero");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    const auto n = [](int v) { return QVariant::fromValue<qint16>(qint16(v)); };
    const auto t = [](const char* s) { return QVariant(QString::fromUtf8(s)); };
    QTest::newRow("too long keeps the last digits") << 4 << 0 << 0 << 0 << QVariant(12345.0) << "2345";
    // What the rows say about the zero rule: 0 blanks a zero; 1 shows zero and empty text as 0; 2
    // blanks both and shows -1 as 0; 3 shows -1 and empty text as 0. Under 0 and 1 a -1 stays -1.
    QTest::newRow("rule 0 zero blank") << 4 << 0 << 0 << 0 << n(0) << "    ";
    QTest::newRow("rule 0 text zero blank") << 4 << 0 << 0 << 0 << t(" 0") << "    ";
    QTest::newRow("rule 1 zero") << 4 << 1 << 0 << 0 << n(0) << "   0";
    QTest::newRow("rule 1 empty") << 4 << 1 << 0 << 0 << t("") << "   0";
    QTest::newRow("rule 1 zero filled") << 4 << 1 << 3 << 0 << n(0) << " 000";
    QTest::newRow("rule 2 minus one") << 4 << 2 << 0 << 0 << n(-1) << "   0";
    QTest::newRow("rule 2 zero") << 4 << 2 << 0 << 0 << n(0) << "    ";
    QTest::newRow("rule 2 empty") << 4 << 2 << 0 << 0 << t("") << "    ";
    QTest::newRow("rule 0 minus one") << 4 << 0 << 0 << 0 << n(-1) << "  -1";
    QTest::newRow("rule 1 minus one") << 4 << 1 << 0 << 0 << n(-1) << "  -1";
    QTest::newRow("rule 3 minus one") << 4 << 3 << 0 << 0 << t("-1") << "   0";
    QTest::newRow("rule 3 empty") << 4 << 3 << 0 << 0 << t("") << "   0";
    QTest::newRow("shift 1") << 4 << 0 << 0 << 1 << n(123) << "123 ";
    QTest::newRow("shift 3") << 4 << 0 << 0 << 3 << n(7) << "7   ";
    QTest::newRow("one space") << 4 << 0 << 0 << 0 << t(" ") << "    ";
    // The fill counts digits without the sign, so -5 filled to 3 is -005; in the next row a longer
    // number passes through whole.
    QTest::newRow("fill negative") << 4 << 0 << 3 << 0 << n(-5) << "-005";
    QTest::newRow("fill longer number") << 6 << 0 << 3 << 0 << n(12345) << " 12345";
    // Fill comes before shift: 5 becomes 05, then "05 ", then is aligned right in four positions
    // as " 05 ".
    QTest::newRow("fill and shift") << 4 << 1 << 2 << 1 << n(5) << " 05 ";
    QTest::newRow("double") << 4 << 0 << 0 << 0 << QVariant(120.0) << " 120";
    QTest::newRow("text digits") << 4 << 0 << 0 << 0 << t("0230") << "0230";
    QTest::newRow("two digits") << 2 << 0 << 0 << 0 << n(9) << " 9";
}

void TestMDegit::formattedValue()
{
    QFETCH(int, keta);
    QFETCH(int, zeroMode);
    QFETCH(int, fillZero);
    QFETCH(int, shift);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);

    M_Degit cell;
    cell.setKeta(int16_t(keta));
    cell.setZeroMode(int16_t(zeroMode));
    cell.setFillZero(int16_t(fillZero));
    cell.setShift(int16_t(shift));
    colour(cell);
    // Has to follow the format setters, which do not draw by themselves.
    cell.setValue(value);
    QCOMPARE(shownText(cell), shown);
}

void TestMDegit::everyFaceAndSize_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("size");
    for (int style = 0; style <= 2; ++style)
        for (int size = 0; size <= 3; ++size)
            QTest::addRow("style %d size %d", style, size) << style << size;
}

void TestMDegit::everyFaceAndSize()
{
    QFETCH(int, style);
    QFETCH(int, size);
    M_Degit cell;
    cell.setKeta(12);
    cell.setDegitStyle(int16_t(style));
    cell.setDegitSize(int16_t(size));
    colour(cell);
    // Eleven characters in twelve positions leave one blank in front, so digits, minus and blank
    // are read in each face and size.
    cell.setValue(QStringLiteral("-1234567890"));
    QCOMPARE(shownText(cell), QStringLiteral(" -1234567890"));
    cell.ResetDegit(-1);
    QCOMPARE(shownText(cell), QStringLiteral("888888888888"));
}

// Complements everyFaceAndSize, which would also pass if the three styles were drawn alike.
void TestMDegit::facesDiffer()
{
    QList<QImage> pictures;
    for (int style = 0; style <= 2; ++style) {
        M_Degit cell;
        cell.setDegitStyle(int16_t(style));
        cell.setValue(QVariant::fromValue<qint16>(1234));
        pictures << cell.picture();
    }
    QVERIFY(pictures[0] != pictures[1]);
    QVERIFY(pictures[1] != pictures[2]);
    QVERIFY(pictures[0] != pictures[2]);
}

void TestMDegit::setterLimits_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("stored");
    const auto row = [](const char* p, int in, int out) {
        QTest::addRow("%s %d", p, in) << QString::fromLatin1(p) << in << out;
    };
    // Shift and FillZero are clamped to the nearest limit: a Shift of 7 becomes 3 and -2 becomes
    // 0, a FillZero of 9 becomes 4.
    row("Shift", 7, 3);
    row("Shift", 3, 3);
    row("Shift", -2, 0);
    row("FillZero", 9, 4);
    row("FillZero", 4, 4);
    row("FillZero", 2, 2);
    // Above 3 the mode falls back to 0, but -1 is stored as given.
    row("ZeroMode", 5, 0);
    row("ZeroMode", 4, 0);
    row("ZeroMode", 3, 3);
    row("ZeroMode", -1, -1);
    // Outside 1 to 15 the count becomes 4, the default, and not the nearest limit: 16 gives 4.
    row("Keta", 0, 4);
    row("Keta", 16, 4);
    row("Keta", -3, 4);
    row("Keta", 1, 1);
    row("Keta", 15, 15);
    row("DegitSize", 7, 0);
    row("DegitSize", -1, 0);
    row("DegitSize", 3, 3);
    row("DegitStyle", 9, 9);
}

void TestMDegit::setterLimits()
{
    QFETCH(QString, property);
    QFETCH(int, input);
    QFETCH(int, stored);
    M_Degit cell;
    const auto v = int16_t(input);
    int got = 0;
    if (property == QLatin1String("Shift")) {
        cell.setShift(v);
        got = cell.Shift();
    } else if (property == QLatin1String("FillZero")) {
        cell.setFillZero(v);
        got = cell.FillZero();
    } else if (property == QLatin1String("ZeroMode")) {
        cell.setZeroMode(v);
        got = cell.ZeroMode();
    } else if (property == QLatin1String("Keta")) {
        cell.setKeta(v);
        got = cell.Keta();
    } else if (property == QLatin1String("DegitSize")) {
        cell.setDegitSize(v);
        got = cell.DegitSize();
    } else {
        // DegitStyle is the fallback, so a mistyped property name in the table would end up here.
        cell.setDegitStyle(v);
        got = cell.DegitStyle();
    }
    QCOMPARE(got, stored);
}

void TestMDegit::sizeClasses_data()
{
    QTest::addColumn<int>("digitSize");
    QTest::addColumn<int>("keta");
    QTest::addColumn<QSize>("size");
    // Width is positions times digit width: 4 x 13 = 52, 4 x 17 = 68, 3 x 19 = 57, 2 x 11 = 22.
    // Size 7 is out of range and behaves as 0.
    QTest::newRow("0") << 0 << 4 << QSize(52, 20);
    QTest::newRow("1") << 1 << 4 << QSize(68, 26);
    QTest::newRow("2") << 2 << 3 << QSize(57, 29);
    QTest::newRow("3") << 3 << 2 << QSize(22, 15);
    QTest::newRow("other") << 7 << 1 << QSize(13, 20);
}

void TestMDegit::sizeClasses()
{
    QFETCH(int, digitSize);
    QFETCH(int, keta);
    QFETCH(QSize, size);
    M_Degit cell;
    cell.setDegitSize(int16_t(digitSize));
    cell.setKeta(int16_t(keta));
    QCOMPARE(cell.size(), size);
    QCOMPARE(cell.picture().size(), size);
}

void TestMDegit::formatSettersDoNotRedraw()
{
    M_Degit cell;
    colour(cell);
    cell.setValue(QVariant::fromValue<qint16>(0));
    const QImage before = cell.picture();
    cell.setZeroMode(1);
    cell.setFillZero(3);
    cell.setShift(1);
    cell.setUserSet(false);
    // A zero under rule 0 is blank and stays blank, though the new settings would show it.
    QCOMPARE(cell.picture(), before);
    // Setting the held value again is what applies them: 0 is filled to 000 and shifted by one.
    cell.setValue(cell.Value());
    QCOMPARE(shownText(cell), QStringLiteral("000 "));
}

void TestMDegit::resetDegit_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shown");
    QTest::newRow("true lights all") << -1 << "8888";
    QTest::newRow("false blanks") << 0 << "    ";
    // Of the modes tried, just -1 lights the segments; 1 does not count as true and blanks them.
    QTest::newRow("other blanks") << 1 << "    ";
}

void TestMDegit::resetDegit()
{
    QFETCH(int, mode);
    QFETCH(QString, shown);
    M_Degit cell;
    colour(cell);
    cell.setShift(1);
    cell.setZeroMode(2);
    cell.setFillZero(3);
    cell.setValue(QVariant::fromValue<qint16>(42));
    int16_t nMode = int16_t(mode);
    cell.ResetDegit(nMode);
    QCOMPARE(shownText(cell), shown);
    // Lamp test and blanking pass the format by and leave its settings for the next value.
    QCOMPARE(cell.Shift(), int16_t(1));
    QCOMPARE(cell.ZeroMode(), int16_t(2));
    QCOMPARE(cell.FillZero(), int16_t(3));
}

void TestMDegit::persistedDefaults()
{
    M_Degit fresh;
    // Properties at their default are left out, so an untouched cell saves nothing. The defaults
    // below are therefore part of the saved format: changing one changes how a save that left it
    // out is loaded.
    QVERIFY(fresh.writeProperties().isEmpty());
    QCOMPARE(fresh.BaseForeColor(), 9868950);
    QCOMPARE(fresh.DegitForeColor(), 7525112);
    QCOMPARE(fresh.BackColor(), 8421504);
    QCOMPARE(fresh.Keta(), int16_t(4));
    QVERIFY(fresh.UserSet());
    QCOMPARE(fresh.Value().typeId(), QMetaType::Short);

    M_Degit cell;
    cell.setDegitStyle(1);
    cell.setUserSet(false);
    cell.setValue(QStringLiteral("0"));
    const QVariantMap saved = cell.writeProperties();
    // QVariantMap returns its keys sorted, so this list is alphabetical. Value is saved because
    // the text 0 differs in kind from the default 16-bit 0.
    QCOMPARE(saved.keys(),
             (QStringList{QStringLiteral("DegitStyle"), QStringLiteral("UserSet"), QStringLiteral("Value")}));

    M_Degit loaded;
    loaded.readProperties(saved);
    QCOMPARE(loaded.DegitStyle(), int16_t(1));
    QVERIFY(!loaded.UserSet());
    QCOMPARE(loaded.Value(), QVariant(QStringLiteral("0")));
    QCOMPARE(loaded.writeProperties(), saved);
}

// A saved value equal in number to the one held but of another kind is stored in its own kind, and so
// saved again as read.
void TestMDegit::readValueKeepsItsKind_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("int 0 over qint16 0") << QVariant(0);
    QTest::newRow("double 0 over qint16 0") << QVariant(0.0);
    QTest::newRow("qint16 0 after a double") << QVariant::fromValue<qint16>(0);
}

void TestMDegit::readValueKeepsItsKind()
{
    QFETCH(QVariant, value);
    M_Degit cell;
    // A fresh cell already holds a 16-bit 0, so this row needs a value of another kind in place
    // first.
    if (value.typeId() == QMetaType::Short)
        cell.setValue(0.0);
    cell.readProperties({{QStringLiteral("Value"), value}});
    QCOMPARE(cell.Value().typeId(), value.typeId());
    M_Degit again;
    again.readProperties(cell.writeProperties());
    QCOMPARE(again.Value().typeId(), value.typeId());
}

void TestMDegit::readingStoresAsIs()
{
    M_Degit cell;
    const QSize size = cell.size();
    // The setters would turn 9 into 3, 0 into 4 and 7 into 0; reading keeps all three and leaves
    // the widget's size alone, although Keta is 0.
    cell.readProperties({{QStringLiteral("Shift"), 9},
                         {QStringLiteral("Keta"), 0},
                         {QStringLiteral("ZeroMode"), 7},
                         {QStringLiteral("BackColor"), 255},
                         {QStringLiteral("Value"), 77}});
    QCOMPARE(cell.Shift(), int16_t(9));
    QCOMPARE(cell.Keta(), int16_t(0));
    QCOMPARE(cell.ZeroMode(), int16_t(7));
    QCOMPARE(cell.size(), size);
    // Only the background shows: no digits are drawn until a setter redraws.
    const QImage expected = [&] {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 0));
        return image;
    }();
    QCOMPARE(cell.picture(), expected);
}

void TestMDegit::notifiesChanges()
{
    M_Degit cell;
    QSignalSpy spy(&cell, &M_Degit::propertyChanged);
    cell.setKeta(3);
    cell.setShift(9);
    cell.setValue(1);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy[0][0].toString(), QStringLiteral("Keta"));
    QCOMPARE(spy[1][0].toString(), QStringLiteral("Shift"));
    QCOMPARE(spy[2][0].toString(), QStringLiteral("Value"));
}

void TestMDegit::formatDialog_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
}

void TestMDegit::formatDialog()
{
    QFETCH(bool, confirm);
    M_Degit cell;
    colour(cell);
    cell.setValue(QVariant::fromValue<qint16>(0));
    // Queued before ShowSetDlg, which does not return until the dialog closes; the timer fires
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [confirm] {
        auto* dialog = qobject_cast<Dlg100*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->shiftBox()->maximum(), 3);
        QCOMPARE(dialog->fillZeroBox()->maximum(), 4);
        dialog->zeroModeBox()->setValue(1);
        dialog->fillZeroBox()->setValue(2);
        dialog->shiftBox()->setValue(1);
        confirm ? dialog->accept() : dialog->reject();
    });
    const int result = cell.ShowSetDlg();
    QCOMPARE(result, confirm ? 1 : 0);
    QCOMPARE(cell.ZeroMode(), int16_t(confirm ? 1 : 0));
    QCOMPARE(cell.FillZero(), int16_t(confirm ? 2 : 0));
    QCOMPARE(cell.Shift(), int16_t(confirm ? 1 : 0));
    // After ok the cell draws by itself: 0 becomes 00 and, shifted by one, " 00 ". After cancel
    // rule 0 still blanks it.
    QCOMPARE(shownText(cell), confirm ? QStringLiteral(" 00 ") : QStringLiteral("    "));
}

void TestMDegit::doubleClick()
{
    M_Degit cell;
    QSignalSpy spy(&cell, &M_Degit::DblClick);
    QTest::mouseDClick(&cell, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
}

void TestMDegit::picturesMatchPaintedSegments_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("keta");
    QTest::addColumn<QString>("value");
    // Six values per face and size make 72 rows. Letters and a question mark go past the
    // characters shownText can read, which is why whole pictures are compared here.
    for (int style = 0; style < 3; ++style)
        for (int size = 0; size < 4; ++size)
            for (const char* value : {"-12345", "AbCdEF", "8 0", "", "7", "x9?"})
                QTest::addRow("style %d size %d '%s'", style, size, value)
                    << style << size << 6 << QString::fromLatin1(value);
    QTest::newRow("one position") << 1 << 0 << 1 << QStringLiteral("4");
}

// The copied pictures of lit and unlit positions give exactly the picture painted segment by segment.
void TestMDegit::picturesMatchPaintedSegments()
{
    QFETCH(int, style);
    QFETCH(int, size);
    QFETCH(int, keta);
    QFETCH(QString, value);
    M_Degit cell;
    cell.setBackColor(0x202020);
    cell.setBaseForeColor(0x303838);
    cell.setKeta(int16_t(keta));
    cell.setDegitSize(int16_t(size));
    cell.setDegitStyle(int16_t(style));
    cell.setValue(value);

    CellPicture painted;
    painted.back = QColor(0x20, 0x20, 0x20);
    // Channel order is reversed against the setter's number: 0x303838 has 38 hex in red and green
    // and 30 in blue. The lit colour is left at the cell's default, 7525112, which is 248, 210,
    // 114.
    painted.unlit = QColor(0x38, 0x38, 0x30);
    painted.lit = QColor(248, 210, 114);
    painted.keta = keta;
    painted.digitSize = size;
    painted.digitStyle = style;
    painted.text = value.right(keta);
    QImage expected(cell.picture().size(), QImage::Format_RGB32);
    drawCell(expected, painted);
    QCOMPARE(cell.picture(), expected);
}

void TestMDegit::unchangedValueStillNotifiesAndRedraws_data()
{
    QTest::addColumn<QString>("property");
    // ZeroMode, FillZero and Shift are absent because their setters do not draw.
    QTest::newRow("Value") << QStringLiteral("Value");
    QTest::newRow("DegitForeColor") << QStringLiteral("DegitForeColor");
    QTest::newRow("BaseForeColor") << QStringLiteral("BaseForeColor");
    QTest::newRow("BackColor") << QStringLiteral("BackColor");
    QTest::newRow("DegitStyle") << QStringLiteral("DegitStyle");
    QTest::newRow("Keta") << QStringLiteral("Keta");
    QTest::newRow("DegitSize") << QStringLiteral("DegitSize");
}

// Reading the property set blanks the picture without redrawing; setting a property to the value it
// already holds must still notify and draw the value again.
void TestMDegit::unchangedValueStillNotifiesAndRedraws()
{
    QFETCH(QString, property);
    M_Degit cell;
    colour(cell);
    cell.setValue(QVariant::fromValue<qint16>(42));
    const QImage shown = cell.picture();
    cell.readProperties(cell.writeProperties());
    // Proves the digits are gone, so that the comparison at the end cannot pass by leaving the
    // picture alone.
    QVERIFY(cell.picture() != shown);

    // Created after the preparations, so the count covers the one setter below.
    QSignalSpy spy(&cell, &M_Degit::propertyChanged);
    if (property == QLatin1String("Value"))
        cell.setValue(cell.Value());
    else if (property == QLatin1String("DegitForeColor"))
        cell.setDegitForeColor(cell.DegitForeColor());
    else if (property == QLatin1String("BaseForeColor"))
        cell.setBaseForeColor(cell.BaseForeColor());
    else if (property == QLatin1String("BackColor"))
        cell.setBackColor(cell.BackColor());
    else if (property == QLatin1String("DegitStyle"))
        cell.setDegitStyle(cell.DegitStyle());
    else if (property == QLatin1String("Keta"))
        cell.setKeta(cell.Keta());
    else
        cell.setDegitSize(cell.DegitSize());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toString(), property);
    QCOMPARE(cell.picture(), shown);
}

QTEST_MAIN(TestMDegit)
#include "tst_m_degit.moc"
