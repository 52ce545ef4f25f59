/*
 * Checks that the board's cells, labels and strip paint what the board's display holds, whichever
 * side was changed. One path goes through a control or the board and reads the display back; the
 * other writes the display and looks at the control. For the picture, drawnAs builds a separate
 * control with the same look, feeds it the expected values and grabs it, so a control that paints
 * something stale differs from its reference. The stop lamp is compared by visibility instead.
 */
#include "board/form1.h"
#include "controls/chimeictl_dx.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "platform/colorref.h"

#include <QLabel>
#include <QTest>
#include <QTime>

#include <functional>

namespace {

// What a cell of this look draws for a shown text and its colours, on a cell of its own.
QImage drawnAs(const M_Degit& cell, const DisplayCell& shown)
{
    M_Degit reference;
    // The property set carries the look but does not resize the cell, hence the explicit resize.
    // The text comes last because the colour setters draw the held value again and would replace
    // it.
    reference.readProperties(cell.writeProperties());
    reference.resize(cell.size());
    reference.setBackColor(shown.back);
    reference.setBaseForeColor(shown.unlit);
    reference.setDegitForeColor(shown.lit);
    reference.showText(shown.text);
    return reference.grab().toImage();
}

// Font, alignment and size come from the label under test, text and colour from the caller, so a
// difference in the pictures points to the last two.
QImage drawnAs(const QLabel& label, const QString& text, int32_t color)
{
    QWidget board; // a label of a board, as the board's own
    QLabel reference(text, &board);
    reference.setFont(label.font());
    reference.setAlignment(label.alignment());
    QPalette palette = reference.palette();
    palette.setColor(QPalette::WindowText, colorFromRef(color));
    reference.setPalette(palette);
    reference.resize(label.size());
    return reference.grab().toImage();
}

QImage drawnAs(const ChimeiCtl_DX& strip, const DisplayStrip& shown)
{
    ChimeiCtl_DX reference;
    reference.readProperties(strip.writeProperties());
    reference.setBackColor(shown.back);
    reference.setForeColor(shown.fore);
    reference.setTsugiwaColor(shown.prefixColor);
    // The mode is touched just where it contradicts the display: prefix off forces 0, prefix on
    // with mode 0 becomes 1, and another mode is kept because it belongs to the look.
    if (!shown.prefix)
        reference.setTsugiwaMode(0);
    else if (reference.TsugiwaMode() == 0)
        reference.setTsugiwaMode(1);
    // Comes after the colours, which take effect with the next name.
    reference.SetChimei(shown.text);
    return reference.grab().toImage();
}

using Writer = std::function<void(Form1&)>;

} // namespace

// Lets a writer travel through a test-data column. It stands outside the unnamed namespace because
// the macro specialises a Qt template.
Q_DECLARE_METATYPE(Writer)

// The board draws what its display holds: after each kind of writer, and after a change made to the
// display itself.
class TestBoardPaint : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { installJapaneseFaceSubstitutes(); }
    void cellPaintsTheDisplayAfterEachWriter_data();
    void cellPaintsTheDisplayAfterEachWriter();
    void cellsPaintAChangeOfTheDisplay();
    void labelsPaintTheDisplay();
    void stripPaintsTheDisplay();
    void lampFollowsTheDisplay();
};

void TestBoardPaint::cellPaintsTheDisplayAfterEachWriter_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("text");
    // The rows run after this function has returned, so the writers copy this helper and look up
    // the cell on the board they are given.
    const auto cell = [](Form1& form) { return form.Degit(5); };
    QTest::newRow("fare") << Writer([=](Form1& f) { cell(f)->setValue(QVariant::fromValue<qint16>(150)); })
                          << QStringLiteral("150");
    QTest::newRow("zero") << Writer([=](Form1& f) { cell(f)->setValue(QVariant::fromValue<qint16>(0)); })
                          << QString();
    QTest::newRow("lamp test") << Writer([=](Form1& f) { cell(f)->ResetDegit(-1); })
                               << QStringLiteral("8888");
    QTest::newRow("clear") << Writer([=](Form1& f) {
        cell(f)->setValue(QVariant::fromValue<qint16>(220));
        cell(f)->ResetDegit(0);
    }) << QString();
    // 7 is filled to 007 and the shift adds one blank on the right, giving "007 ".
    QTest::newRow("format") << Writer([=](Form1& f) {
        cell(f)->setFillZero(3);
        cell(f)->setShift(1);
        cell(f)->setValue(QVariant::fromValue<qint16>(7));
    }) << QStringLiteral("007 ");
    QTest::newRow("colours") << Writer([=](Form1& f) {
        cell(f)->setValue(QVariant::fromValue<qint16>(90));
        cell(f)->setBackColor(0x00102030);
        cell(f)->setBaseForeColor(0x00304050);
        cell(f)->setDegitForeColor(0x000000FF);
    }) << QStringLiteral("90");
    // Reading properties does not draw digits, so the value is set afterwards; with ZeroMode 1 a
    // zero shows as 0 where the plain row above stays blank.
    QTest::newRow("settings load") << Writer([=](Form1& f) {
        cell(f)->readProperties({{QStringLiteral("DegitStyle"), 2},
                                 {QStringLiteral("DegitForeColor"), 0x0000FF00},
                                 {QStringLiteral("ZeroMode"), 1}});
        cell(f)->setValue(QVariant::fromValue<qint16>(0));
    }) << QStringLiteral("0");
    QTest::newRow("mirror") << Writer([=](Form1& f) { cell(f)->showText(QStringLiteral("1 2")); })
                            << QStringLiteral("1 2");
    QTest::newRow("clock") << Writer([](Form1& f) { f.showClock(QTime(9, 5)); }) << QStringLiteral("9");
}

void TestBoardPaint::cellPaintsTheDisplayAfterEachWriter()
{
    QFETCH(Writer, writer);
    QFETCH(QString, text);
    Form1 board;
    // The clock row writes another cell than the rest, so its tag selects which cell and display
    // entry to read; renaming the row breaks this.
    const bool clock = QByteArray(QTest::currentDataTag()) == "clock";
    M_Degit& cell = clock ? *board.TimeDegit(0) : *board.Degit(5);
    writer(board);
    const DisplayCell shown = clock ? board.display().clockCell(0) : board.display().fareCell(5);
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.back, cell.BackColor());
    QCOMPARE(shown.lit, cell.DegitForeColor());
    // The unlit colour has no comparison of its own; a wrong one shows here, since the reference
    // is painted with it.
    QCOMPARE(cell.grab().toImage(), drawnAs(cell, shown));
}

void TestBoardPaint::cellsPaintAChangeOfTheDisplay()
{
    Form1 board;
    board.Degit(12)->setValue(QVariant::fromValue<qint16>(340));
    board.showClock(QTime(14, 30));
    const QImage before = board.Degit(12)->grab().toImage();

    const DisplayCell fare{QStringLiteral("12"), true, 0x00000000, 0x00202020, 0x0000FFFF};
    board.display().setFareCell(12, fare);
    QCOMPARE(board.Degit(12)->shownText(), fare.text);
    const QImage after = board.Degit(12)->grab().toImage();
    QVERIFY(after != before);
    QCOMPARE(after, drawnAs(*board.Degit(12), fare));

    const DisplayCell clock{QStringLiteral("7"), true, 0x00FFFFFF, 0x00C0C0C0, 0x00FF0000};
    board.display().setClockCell(1, clock);
    QCOMPARE(board.TimeDegit(1)->grab().toImage(), drawnAs(*board.TimeDegit(1), clock));
}

void TestBoardPaint::labelsPaintTheDisplay()
{
    Form1 board;
    board.setLabelsVisible(true);
    board.setLabelColor(0x0000FFFF);
    QLabel& label = *board.lblSeiriNum(3);
    QCOMPARE(label.grab().toImage(), drawnAs(label, QStringLiteral("３"), 0x0000FFFF));

    board.display().setLabel(3, QStringLiteral("７３"));
    board.display().setLabelColor(0x00FF00FF);
    QCOMPARE(label.grab().toImage(), drawnAs(label, QStringLiteral("７３"), 0x00FF00FF));

    // Hiding empties the label's text in the display and leaves the colour, so the reference is an
    // empty label in the last colour set.
    board.setLabelsVisible(false);
    QCOMPARE(board.display().label(3), QString());
    QCOMPARE(label.grab().toImage(), drawnAs(label, QString(), 0x00FF00FF));
}

void TestBoardPaint::stripPaintsTheDisplay()
{
    Form1 board;
    ChimeiCtl_DX& strip = *board.ChimeiCtl();
    strip.setTsugiwaMode(1);
    strip.SetChimei(QStringLiteral("中央公園"));
    QCOMPARE(board.display().strip().text, QStringLiteral("中央公園"));
    QVERIFY(board.display().strip().prefix);
    QCOMPARE(strip.grab().toImage(), drawnAs(strip, board.display().strip()));

    // A new dot colour shows with the next name; until then the display keeps the one shown.
    const int32_t drawn = board.display().strip().fore;
    strip.setForeColor(0x000080FF);
    QCOMPARE(board.display().strip().fore, drawn);
    QCOMPARE(strip.grab().toImage(), drawnAs(strip, board.display().strip()));
    // The same name again still takes up the new colour, so the strip may not skip an unchanged
    // text.
    strip.SetChimei(QStringLiteral("中央公園"));
    QCOMPARE(board.display().strip().fore, 0x000080FF);
    QCOMPARE(strip.grab().toImage(), drawnAs(strip, board.display().strip()));

    DisplayStrip other = board.display().strip();
    other.text = QStringLiteral("車庫");
    other.prefix = false;
    other.fore = 0x0000FF00;
    other.back = 0x00400000;
    board.display().setStrip(other);
    board.display().flush();
    QCOMPARE(strip.shownText(), other.text);
    QVERIFY(!strip.prefixShown());
    QCOMPARE(strip.grab().toImage(), drawnAs(strip, other));
    // The look stays the control's own.
    QCOMPARE(strip.TsugiwaMode(), int16_t(1));
    // Taking over the display's values must not write anything back, such as a prefix derived from
    // the mode that is still 1.
    QCOMPARE(board.display().strip(), other);
}

void TestBoardPaint::lampFollowsTheDisplay()
{
    Form1 board;
    const QLabel* lamp = board.findChild<QLabel*>(QStringLiteral("lblStopRequest"));
    // isHidden is used because the board is not shown here: isVisible would be false for a child
    // whatever its own state.
    QVERIFY(lamp && lamp->isHidden());
    board.display().setStopRequest(true);
    board.display().flush();
    QVERIFY(board.stopRequestLit());
    QVERIFY(!lamp->isHidden());
    board.setStopRequestLit(false);
    QVERIFY(!board.display().stopRequest());
    QVERIFY(lamp->isHidden());

    // The clock cells likewise, shown by the board or by a cell's own show.
    board.setClockShown(true);
    for (int i = 0; i < 2; ++i)
        QVERIFY(board.display().clockCell(i).visible && !board.TimeDegit(i)->isHidden());
    // Hiding the cell directly, past the board, must reach the display too.
    board.TimeDegit(1)->hide();
    QVERIFY(!board.display().clockCell(1).visible);
}

QTEST_MAIN(TestBoardPaint)
#include "tst_boardpaint.moc"
