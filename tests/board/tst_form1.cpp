/*
 * Checks the board window itself: its size and cut corners, the position and first state of its
 * controls, dragging, the format dialog, clearing, the clock and the window position. Expected
 * positions are given in twips and divided by 15 to get pixels. The dialog test runs through a
 * nested event loop, so its answer has to be queued before the signal that opens the dialog. Most
 * tests build their own Form1; cellPositions shares one over its rows because it only reads.
 */
#include "board/form1.h"
#include "board/mdl482_000.h"
#include "controls/chimeictl_dx.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "platform/dialogs/dlg100.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTime>
#include <QTimer>

namespace {

// Replaces the start of a window move with a counter, so a press can be tested without a real move
// beginning.
class Board : public Form1
{
  public:
    int moves = 0;

  protected:
    void startWindowMove() override { ++moves; }
};

// Answers the next format dialog.
void answerDialog(bool confirm, int zeroMode, int shift, int fillZero)
{
    // The timer fires once an event loop runs again, which is the dialog's own loop. Call this
    // before opening the dialog, as the caller is blocked while it is open. The values are
    // captured by copy because this function has returned by then.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<Dlg100*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // The boxes are filled before a cancel too, so the cancel row proves that entered values
        // are dropped.
        dialog->zeroModeBox()->setValue(zeroMode);
        dialog->shiftBox()->setValue(shift);
        dialog->fillZeroBox()->setValue(fillZero);
        confirm ? dialog->accept() : dialog->reject();
    });
}

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { installJapaneseFaceSubstitutes(); }
    void window();
    void roundedCorners_data();
    void roundedCorners();
    void cellPositions_data();
    void cellPositions();
    void otherControls();
    void dragOnlyOnBackground_data();
    void dragOnlyOnBackground();
    void formatDialogCopiesToAllCells_data();
    void formatDialogCopiesToAllCells();
    void noDialogWithoutUserSet();
    void clearFareCells();
    void clock();
    void formInfoInTwips();
};

void TestForm1::window()
{
    Form1 board;
    QCOMPARE(board.size(), QSize(621, 409));
    QVERIFY(board.windowFlags() & Qt::FramelessWindowHint);
    // The panel picture is one pixel row taller than the window, 410 against 409.
    QCOMPARE(Form1::builtInPanel().size(), QSize(621, 410));
}

// One pixel is missing at each corner: (0, 0) is outside the mask, while its neighbours (1, 0) and
// (0, 1) are inside. The last row tests x = 621, the first column past 0..620.
void TestForm1::roundedCorners_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("inside");
    QTest::newRow("top left") << QPoint(0, 0) << false;
    QTest::newRow("top right") << QPoint(620, 0) << false;
    QTest::newRow("bottom left") << QPoint(0, 408) << false;
    QTest::newRow("bottom right") << QPoint(620, 408) << false;
    QTest::newRow("next to top left") << QPoint(1, 0) << true;
    QTest::newRow("below top left") << QPoint(0, 1) << true;
    QTest::newRow("next to bottom right") << QPoint(619, 408) << true;
    QTest::newRow("above bottom right") << QPoint(620, 407) << true;
    QTest::newRow("middle") << QPoint(300, 200) << true;
    QTest::newRow("beyond") << QPoint(621, 200) << false;
}

void TestForm1::roundedCorners()
{
    QFETCH(QPoint, point);
    Form1 board;
    QTEST(board.mask().contains(point), "inside");
}

// Works out 70 positions, ten columns by seven rows, from offsets in twips. Cell 25 has r = 2 and
// c = 4, so it sits at 4020 / 15 = 268 and 3090 / 15 = 206, with its label at 2835 / 15 = 189.
void TestForm1::cellPositions_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPoint>("label");
    const int lefts[] = {735, 1545, 2370, 3195, 4020, 4830, 5655, 6480, 7290, 8145};
    const int cellTops[] = {1905, 2505, 3090, 3675, 4260, 4845, 5460};
    const int labelTops[] = {1665, 2250, 2835, 3435, 4020, 4590, 5190};
    for (int k = 1; k <= 70; ++k) {
        const int r = (k - 1) / 10, c = (k - 1) % 10;
        // The labels of the fourth row (31 to 40) stand 15 twips, one pixel, further left than
        // their cells: label 31 is at 720 / 15 = 48, cell 31 at 49.
        const int labelLeft = lefts[c] - (r == 3 ? 15 : 0);
        QTest::addRow("%d", k) << k << QPoint(lefts[c] / 15, cellTops[r] / 15)
                               << QPoint(labelLeft / 15, labelTops[r] / 15);
    }
}

void TestForm1::cellPositions()
{
    QFETCH(int, k);
    QFETCH(QPoint, cell);
    QFETCH(QPoint, label);
    // Static, so that 70 data rows share one board. This holds as long as the test changes nothing
    // on it.
    static Form1 board;
    QCOMPARE(board.Degit(k)->geometry(), QRect(cell, QSize(52, 20)));
    QCOMPARE(board.Degit(k)->DegitStyle(), int16_t(1));
    QCOMPARE(board.Degit(k)->Keta(), int16_t(4));
    QCOMPARE(board.lblSeiriNum(k)->geometry(), QRect(label, QSize(52, 16)));
    QVERIFY(board.lblSeiriNum(k)->isHidden());
    // Before a numbering scheme is set, the label texts count from 1 to 10 again in each row:
    // label 35 reads 34 % 10 + 1 = 5.
    QCOMPARE(board.lblSeiriNum(k)->text(), mdl482_000::seirikenNumberText((k - 1) % 10 + 1, false));
    QCOMPARE(board.lblSeiriNum(k)->alignment(), Qt::AlignCenter);
    QVERIFY(board.lblSeiriNum(k)->font().bold());
}

void TestForm1::otherControls()
{
    Form1 board;
    // Cell 0 stands apart from the fare cells: at the top of the window, hidden, and with style 0
    // where the others have 1.
    QCOMPARE(board.Degit(0)->geometry(), QRect(140, 2, 52, 20));
    QVERIFY(board.Degit(0)->isHidden());
    QCOMPARE(board.Degit(0)->DegitStyle(), int16_t(0));
    QCOMPARE(board.TimeDegit(0)->geometry(), QRect(363, 2, 26, 20));
    QCOMPARE(board.TimeDegit(1)->geometry(), QRect(390, 2, 26, 20));
    QCOMPARE(board.TimeDegit(1)->Keta(), int16_t(2));
    QVERIFY(board.TimeDegit(0)->isHidden());
    QCOMPARE(board.ChimeiCtl()->geometry(), QRect(118, 25, 432, 56));
    // Colours are numbers with red in the low byte: 4210752 is 0x404040, and 8438015 is 0x80C0FF,
    // which is red 255, green 192, blue 128.
    QCOMPARE(board.ChimeiCtl()->BackColor(), 4210752);
    QCOMPARE(board.ChimeiCtl()->ForeColor(), 8438015);
    QVERIFY(!board.Timer1()->isActive());
    QCOMPARE(board.Timer1()->interval(), 1000);
    // An index out of range gives a null pointer. Cells run from 0 to 70, but labels start at 1.
    QVERIFY(board.Degit(71) == nullptr && board.lblSeiriNum(0) == nullptr);
}

// Only a left press on bare background may move the window. Qt hands a mouse press that a child
// ignores on to its parent, so the zero rows for cell, label and stop name also show that these do
// not let it through.
void TestForm1::dragOnlyOnBackground_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("moves");
    QTest::newRow("background left") << "background" << int(Qt::LeftButton) << 1;
    QTest::newRow("background right") << "background" << int(Qt::RightButton) << 0;
    QTest::newRow("background middle") << "background" << int(Qt::MiddleButton) << 0;
    QTest::newRow("fare cell") << "cell" << int(Qt::LeftButton) << 0;
    QTest::newRow("label") << "label" << int(Qt::LeftButton) << 0;
    QTest::newRow("stop name") << "chimei" << int(Qt::LeftButton) << 0;
}

void TestForm1::dragOnlyOnBackground()
{
    QFETCH(QString, where);
    QFETCH(int, button);
    Board board;
    // Labels start hidden, so the one used as a target has to be shown.
    board.lblSeiriNum(5)->show();
    board.show();
    QWidget* target = &board;
    // Free background below the cells: the last row starts at 5460 / 15 = 364 and is 20 high, so
    // it ends above y = 390.
    QPoint at(20, 390);
    if (where == QLatin1String("cell")) {
        target = board.Degit(25);
        at = {10, 10};
    } else if (where == QLatin1String("label")) {
        target = board.lblSeiriNum(5);
        at = {20, 8};
    } else if (where == QLatin1String("chimei")) {
        target = board.ChimeiCtl();
        at = {200, 20};
    }
    QTest::mousePress(target, Qt::MouseButton(button), {}, at);
    QTEST(board.moves, "moves");
}

void TestForm1::formatDialogCopiesToAllCells_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("cell 25 ok") << 25 << true;
    QTest::newRow("cell 25 cancel") << 25 << false;
    QTest::newRow("hidden cell 0 ok") << 0 << true;
}

void TestForm1::formatDialogCopiesToAllCells()
{
    QFETCH(int, clicked);
    QFETCH(bool, confirm);
    Form1 board;
    // Gives the cells a known 0, then sets cell 7 to 230, so the loop below can tell copied
    // formats from copied values.
    mdl482_000::ClearFareCells(board);
    board.Degit(7)->setValue(QVariant::fromValue<qint16>(230));
    QSignalSpy started(&board, &Form1::formatDialogStarted);
    QSignalSpy finished(&board, &Form1::formatDialogFinished);
    const QImage before = board.Degit(1)->picture();

    // Must come before DblClick: that signal does not return until the dialog has been closed.
    answerDialog(confirm, 1, 1, 0);
    // Emits the signal directly instead of clicking, which also works for the hidden cell 0.
    Q_EMIT board.Degit(clicked)->DblClick();

    QCOMPARE(started.count(), 1);
    // Both signals are due after a cancel as well, so code waiting for the end is told in either
    // case.
    QCOMPARE(finished.count(), 1);
    for (int j = 1; j <= 70; ++j) {
        QCOMPARE(board.Degit(j)->ZeroMode(), int16_t(confirm ? 1 : 0));
        QCOMPARE(board.Degit(j)->Shift(), int16_t(confirm ? 1 : 0));
        // The format is copied but the values stay: cell 7 keeps 230 and the rest keep 0.
        QCOMPARE(board.Degit(j)->Value(), QVariant::fromValue<qint16>(j == 7 ? 230 : 0));
    }
    // Zero now shows as "0": the picture of a zero cell changed only when confirmed.
    QCOMPARE(board.Degit(1)->picture() != before, confirm);
    // The clock cells are not part of the copy, even though the dialog was answered with zero mode
    // 1.
    QCOMPARE(board.TimeDegit(0)->ZeroMode(), int16_t(0));
}

void TestForm1::noDialogWithoutUserSet()
{
    Form1 board;
    board.Degit(3)->setUserSet(false);
    QSignalSpy started(&board, &Form1::formatDialogStarted);
    Q_EMIT board.Degit(3)->DblClick();
    QCOMPARE(started.count(), 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestForm1::clearFareCells()
{
    Form1 board;
    // Fills cell 0 as well, to show that ClearFareCells starts at 1 and leaves it alone. The
    // cleared cells hold the number 0 as qint16, not an empty text.
    for (int k = 0; k <= 70; ++k)
        board.Degit(k)->setValue(QStringLiteral("12"));
    mdl482_000::ClearFareCells(board);
    QCOMPARE(board.Degit(0)->Value(), QVariant(QStringLiteral("12")));
    for (int k = 1; k <= 70; ++k)
        QCOMPARE(board.Degit(k)->Value(), QVariant::fromValue<qint16>(0));
}

void TestForm1::clock()
{
    Form1 board;
    // Hour and minute go to the two clock cells as plain numbers; the 30 seconds are not shown in
    // either.
    board.showClock(QTime(9, 5, 30));
    QCOMPARE(board.TimeDegit(0)->Value(), QVariant::fromValue<qint16>(9));
    QCOMPARE(board.TimeDegit(1)->Value(), QVariant::fromValue<qint16>(5));
}

void TestForm1::formInfoInTwips()
{
    Form1 board;
    // Both values are multiples of 15, so the way to pixels and back loses nothing: 1500 / 15 =
    // 100 and 3015 / 15 = 201.
    board.SetFormInfo(1500, 3015);
    int32_t left = 0, top = 0;
    board.GetFormInfo(left, top);
    QCOMPARE(left, 1500);
    QCOMPARE(top, 3015);
    QCOMPARE(board.pos(), QPoint(100, 201));
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
