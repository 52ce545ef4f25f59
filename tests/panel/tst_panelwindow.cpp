/*
 * Checks the console window around its route entry: size and places, the look of disabled
 * controls, reversed scroll bars, backlight and announcement buttons, the ticket preview pane, and
 * the options, version and exit paths. Each test acts by clicks or setters on a PanelRig of its
 * own and reads the result from the controls, from grabbed images, from signal spies or from the
 * rig's records. Where the order of steps matters, service calls go into the same log as the
 * board's texts, so that one list shows both in sequence.
 */
#include "panelrig.h"

#include "panel/keypadpanel.h"
#include "panel/reversedscrollbar.h"
#include "panel/runpanel.h"
#include "panel/ticketpreview.h"

#include "platform/apilib.h"
#include "platform/encoding.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

// The window as a whole: load, scroll settings, backlight, announcements group, preview pane,
// options, version and exit.
class TestPanelWindow : public QObject
{
    Q_OBJECT

  private:
    // Places the window before showing it, so that it has a definite position with room to its
    // right. previewToggle needs that, as it widens the window and expects the left edge to stay.
    static void showPanel(PanelRig& rig)
    {
        rig.panel->move(100, 50);
        rig.panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.panel.get()));
    }

  private Q_SLOTS:
    void initTestCase() { useJapaneseFaces(); }

    void windowAndLoad()
    {
        PanelRig rig;
        frmCtl& panel = *rig.panel;
        QCOMPARE(panel.windowTitle(), QStringLiteral("集中操作盤"));
        QCOMPARE(panel.size(), QSize(353, 173));
        QVERIFY(panel.windowFlags() & Qt::Tool);
        QVERIFY(panel.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(panel.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(panel.palette().color(QPalette::Window), QColor(Qt::black));
        // The keys are plain rectangles after loading; their outline comes with a separate call to
        // shapeKeys. Checking the empty mask first proves that the call below does the work.
        QVERIFY(control<QPushButton>(&panel, "CommandButton1", 0)->mask().isEmpty());

        panel.shapeKeys();
        // One region serves all twelve keys, although their sizes differ slightly: designPlaces
        // has key 7 at 30 by 26 pixels and key 0 at 30 by 27.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(control<QPushButton>(&panel, "CommandButton1", i)->mask(), KeypadPanel::keyRegion());
    }

    void disabledCaptionsGrey_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("データ戻し") << QStringLiteral("Command2(0)");
        QTest::newRow("データ送り") << QStringLiteral("Command2(1)");
        QTest::newRow("digit key") << QStringLiteral("CommandButton1(5)");
        QTest::newRow("系統") << QStringLiteral("CommandButton1(10)");
    }
    void disabledCaptionsGrey()
    {
        QFETCH(QString, button);
        PanelRig rig;
        showPanel(rig);
        auto* pushButton = control<QPushButton>(rig.panel.get(), button);
        // Sets the state before each grab instead of taking it as found, because the Command2
        // buttons start disabled while the keypad keys start enabled.
        const auto look = [pushButton](bool enabled) {
            pushButton->setEnabled(enabled);
            return pushButton->grab().toImage();
        };
        const QImage enabled = look(true);
        const QImage disabled = look(false);
        // Inside the button's edge only the face and the caption are drawn.
        const QRect inside = pushButton->rect().adjusted(5, 5, -5, -5);
        // qGray runs from 0 for black to 255 for white, so on a light face the minimum is the
        // darkest stroke of the caption.
        const auto darkest = [&inside](const QImage& image) {
            int dark = 255;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    dark = std::min(dark, qGray(image.pixel(x, y)));
            return dark;
        };
        // The face beside the caption: the commonest colour of two columns just inside the left and
        // right edges; the style's gradient gives ties, so the count is ordered to break them alike.
        const auto face = [&inside](const QImage& image) {
            QMap<QRgb, int> count;
            // For a key of 30 by 26 pixels the inner area is columns 5 to 24 and rows 5 to 20. The
            // columns read are 4, 5, 24 and 25, which makes 64 pixels, mostly clear of the caption
            // in the middle.
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x : {inside.left() - 1, inside.left(), inside.right(), inside.right() + 1})
                    ++count[image.pixel(x, y)];
            // max_element returns the first of equal counts and QMap runs in key order, so a tie
            // goes to the lowest colour value in both images.
            return std::max_element(count.cbegin(), count.cend()).key();
        };
        // The style lightens a disabled face a little; its colour stays.
        const QColor before(face(enabled)), after(face(disabled));
        // The face has to stay within 16 in each channel. Otherwise a lighter darkest pixel could
        // come from a recoloured button and not from a greyed caption.
        QVERIFY2(std::abs(before.red() - after.red()) <= 16 &&
                     std::abs(before.green() - after.green()) <= 16 &&
                     std::abs(before.blue() - after.blue()) <= 16,
                 qPrintable(before.name() + QStringLiteral(" became ") + after.name()));
        // The gap between the two limits keeps a caption that merely fades a little from passing
        // as grey.
        QVERIFY2(darkest(enabled) < 40, "a black caption");
        QVERIFY2(darkest(disabled) > 80, "a grey caption");
    }

    // Display clear greys the scroll settings as it greys the other controls: no white caption, no
    // orange value and no pale late-night caption is left.
    void displayClearGreysTheScrollSettings()
    {
        PanelRig rig;
        showPanel(rig);
        frmCtl& panel = *rig.panel;
        auto* frame = control<QWidget>(&panel, "Frame6");
        // Reports whether some pixel of the frame is close to the colour: the differences of the
        // three channels may add up to 24, which allows for smoothed text. For orange (255, 192,
        // 128) a pixel of (250, 185, 120) differs by 5 + 7 + 8 = 20 and counts.
        const auto shows = [frame](QRgb colour) {
            const QImage image = frame->grab().toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                            std::abs(qBlue(p) - qBlue(colour)) <=
                        24)
                        return true;
                }
            return false;
        };
        // The three are far enough apart not to be taken for one another: white and pale differ by
        // 63, pale and orange by 127. The missing alpha byte does not matter, as the comparison
        // reads red, green and blue.
        const QRgb white = 0xFFFFFF, orange = 0xFFC080, pale = 0xFFFFC0;
        // Proves that the enabled frame shows all three colours. Without this the search after the
        // clear would also pass on a frame that never drew them.
        for (const QRgb c : {white, orange, pale})
            QVERIFY2(shows(c), qPrintable(QString::number(c, 16)));
        // Check1 is disabled until there is something to clear, and a click on it would then do
        // nothing. This enables it without running a reset.
        panel.setSteppingEnabled(true);
        QTest::mouseClick(control<QPushButton>(&panel, "Check1"), Qt::LeftButton);
        QVERIFY(!frame->isEnabled());
        for (const QRgb c : {white, orange, pale})
            QVERIFY2(!shows(c), qPrintable(QString::number(c, 16)));
    }

    // The arrows at both ends of the scroll bars stand out from their buttons.
    void scrollBarArrowsShow_data()
    {
        QTest::addColumn<int>("bar");
        QTest::newRow("HScroll1(0)") << 0;
        QTest::newRow("HScroll1(1)") << 1;
    }
    void scrollBarArrowsShow()
    {
        QFETCH(int, bar);
        PanelRig rig;
        showPanel(rig);
        auto* scroll = control<ReversedScrollBar>(rig.panel.get(), "HScroll1", bar);
        const QImage image = scroll->grab().toImage();
        const int side = image.height();
        // The end buttons are as wide as the bar is high. For the bar of 96 by 12 pixels they
        // start at columns 0 and 84, and the loops read the inner 6 by 6 pixels of each.
        for (const int left : {0, image.width() - side}) {
            int darkest = 255, lightest = 0;
            // Inside the button's edges only its face and the arrow are drawn.
            for (int y = 3; y < side - 3; ++y)
                for (int x = left + 3; x < left + side - 3; ++x) {
                    darkest = std::min(darkest, qGray(image.pixel(x, y)));
                    lightest = std::max(lightest, qGray(image.pixel(x, y)));
                }
            // A flat button without a visible arrow would give nearly equal extremes; more than
            // 120 of the 255 grey steps has to lie between arrow and face.
            QVERIFY2(
                lightest - darkest > 120,
                qPrintable(QStringLiteral("arrow at %1: %2 on %3").arg(left).arg(darkest).arg(lightest)));
        }
    }

    // Most rows pair up on either side of an edge: column 27 is inside and 28 outside, row 24
    // inside and 25 outside, (3, 2) inside and the corner (2, 2) outside. A region that is one
    // pixel off at these edges therefore fails.
    void keyOutline_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("inside");
        QTest::newRow("top-left corner cut") << QPoint(2, 2) << false;
        QTest::newRow("next to the corner") << QPoint(3, 2) << true;
        QTest::newRow("left edge lost") << QPoint(1, 10) << false;
        QTest::newRow("last column") << QPoint(27, 10) << true;
        QTest::newRow("right of 27") << QPoint(28, 10) << false;
        QTest::newRow("last row") << QPoint(10, 24) << true;
        QTest::newRow("below 24") << QPoint(10, 25) << false;
        QTest::newRow("bottom-right corner cut") << QPoint(27, 24) << false;
    }
    void keyOutline()
    {
        QFETCH(QPoint, pixel);
        QFETCH(bool, inside);
        QCOMPARE(KeypadPanel::keyRegion().contains(pixel), inside);
    }

    // Places are relative to the parent widget. Frame1(0) starts above its parent's top edge, at
    // -4, and the preview picture at 361 lies to the right of the closed console, which is 353
    // pixels wide.
    void designPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("Frame1(0)") << "Frame1(0)" << QRect(2, -4, 133, 175);
        QTest::newRow("key 7") << "CommandButton1(7)" << QRect(22, 38, 30, 26);
        QTest::newRow("key 0") << "CommandButton1(0)" << QRect(22, 121, 30, 27);
        QTest::newRow("route key") << "CommandButton1(10)" << QRect(54, 121, 30, 26);
        QTest::newRow("Command2(1)") << "Command2(1)" << QRect(182, 33, 46, 50);
        QTest::newRow("HScroll1(0)") << "HScroll1(0)" << QRect(8, 27, 96, 12);
        QTest::newRow("picSeirikenPrev") << "picSeirikenPrev" << QRect(361, 26, 220, 93);
    }
    void designPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        PanelRig rig;
        QCOMPARE(control(rig.panel.get(), name)->geometry(), pixels);
    }

    // Values grow towards the left: the speed bar runs from 2000 at its left end to 1 at its
    // right, the interval bar from 3000 to 0. A click on an arrow or on the track moves the value
    // by one, so 1000 clicked right of the thumb becomes 999. An expected -1 marks the row that
    // clicks twice.
    void scrollBarsAreReversed_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("start");
        QTest::addColumn<double>("clickAt"); // fraction of the bar's width
        QTest::addColumn<int>("expected");
        QTest::newRow("speed to the right end") << 0 << 2 << 0.98 << 1;
        QTest::newRow("speed stops at the right end") << 0 << 2 << 0.98 << -1;
        QTest::newRow("speed to the left end") << 0 << 1999 << 0.02 << 2000;
        QTest::newRow("speed track right of the thumb") << 0 << 1000 << 0.8 << 999;
        QTest::newRow("interval to the right end") << 1 << 1 << 0.98 << 0;
        QTest::newRow("interval to the left end") << 1 << 2999 << 0.02 << 3000;
        QTest::newRow("interval track left of the thumb") << 1 << 1500 << 0.2 << 1501;
    }
    void scrollBarsAreReversed()
    {
        QFETCH(int, bar);
        QFETCH(int, start);
        QFETCH(double, clickAt);
        QFETCH(int, expected);
        PanelRig rig;
        showPanel(rig);
        ReversedScrollBar* scroll = control<ReversedScrollBar>(rig.panel.get(), "HScroll1", bar);
        scroll->setValue(start);
        QScrollBar* track = scroll->bar();
        // On a track 96 pixels wide, 0.98 gives 94.08, cut to column 94 on the right arrow; 0.02
        // gives column 1 on the left arrow; 0.8 and 0.2 fall on the track beside a thumb near the
        // middle.
        const QPoint place(int(track->width() * clickAt), track->height() / 2);
        QTest::mouseClick(track, Qt::LeftButton, {}, place);
        // The first click takes the speed from 2 to 1, its lowest value, and the second has to
        // leave it there.
        if (expected < 0) { // a second click past the end
            QTest::mouseClick(track, Qt::LeftButton, {}, place);
            expected = 1;
        }
        QCOMPARE(scroll->Value(), expected);
        QCOMPARE(control<QLabel>(rig.panel.get(), "Label1", bar)->text(), QString::number(expected));
        // Both values are compared whichever bar was moved, because a change of either one hands
        // the board the pair.
        QCOMPARE(rig.board.speed, control<ReversedScrollBar>(rig.panel.get(), "HScroll1", 0)->Value());
        QCOMPARE(rig.board.wait, control<ReversedScrollBar>(rig.panel.get(), "HScroll1", 1)->Value());
        QCOMPARE(bar == 0 ? rig.board.speed : rig.board.wait, expected);
    }

    void scrollBarsStartAndRestore()
    {
        PanelRig rig;
        QCOMPARE(control<ReversedScrollBar>(rig.panel.get(), "HScroll1", 0)->Value(), 1);
        QCOMPARE(control<ReversedScrollBar>(rig.panel.get(), "HScroll1", 1)->Value(), 0);
        QCOMPARE(control<QLabel>(rig.panel.get(), "Label1", 0)->text(), QStringLiteral("1"));
        QCOMPARE(control<QLabel>(rig.panel.get(), "Label1", 1)->text(), QStringLiteral("0"));
        QCOMPARE(rig.board.speed, -1); // the display keeps its own values until a change
        control<ReversedScrollBar>(rig.panel.get(), "HScroll1", 1)->setValue(1500);
        QCOMPARE(control<QLabel>(rig.panel.get(), "Label1", 1)->text(), QStringLiteral("1500"));
        // Only the interval was changed, yet the speed went from -1 to the panel's 1. The display
        // thus takes over both settings at the first change of either.
        QCOMPARE(rig.board.speed, 1);
        QCOMPARE(rig.board.wait, 1500);
    }

    void backlightButtons()
    {
        PanelRig rig;
        showPanel(rig);
        QSignalSpy spy(rig.panel.get(), &frmCtl::backlightClicked);
        QVERIFY(control<QPushButton>(rig.panel.get(), "Option4", 0)->isChecked());
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Option4", 2), Qt::LeftButton);
        // A second click on the button already chosen has to send the signal again, so the count
        // below is 3 and not 2. A signal tied to the change of the checked state would miss it.
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Option4", 2), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Option4", 1), Qt::LeftButton);
        QCOMPARE(spy.size(), 3);
        QCOMPARE(spy[0].at(0).value<Backlight>(), Backlight::On2);
        QCOMPARE(spy[1].at(0).value<Backlight>(), Backlight::On2);
        QCOMPARE(spy[2].at(0).value<Backlight>(), Backlight::On1);
        QVERIFY(control<QPushButton>(rig.panel.get(), "Option4", 1)->isChecked());
        QVERIFY(!control<QPushButton>(rig.panel.get(), "Option4", 0)->isChecked() &&
                !control<QPushButton>(rig.panel.get(), "Option4", 2)->isChecked());
    }

    void announcementGroup()
    {
        PanelRig rig;
        showPanel(rig);
        frmCtl& panel = *rig.panel;
        QCOMPARE(control<QGroupBox>(&panel, "grpM_Tape")->title(), QStringLiteral("音合使用不可"));
        QVERIFY(!control<QGroupBox>(&panel, "grpM_Tape")->isEnabled());
        const QList<QPushButton*> buttons{
            control<QPushButton>(&panel, "cmdTapeBack"), control<QPushButton>(&panel, "cmdTapeNext"),
            control<QPushButton>(&panel, "cmdTapeStop"), control<QPushButton>(&panel, "cmdTapeSet")};
        QCOMPARE(buttons[3]->text(), QStringLiteral("調整"));
        panel.setTapeGroupEnabled(true);
        panel.setTapeGroupCaption(QStringLiteral("音合使用可"));
        QCOMPARE(control<QGroupBox>(&panel, "grpM_Tape")->title(), QStringLiteral("音合使用可"));
        // Enabling the group does not enable its buttons; they have a switch of their own. Both
        // are needed, since a child of a disabled group box is disabled too.
        for (QPushButton* button : buttons)
            QVERIFY(!button->isEnabled());
        panel.setTapeButtonsEnabled(true);

        QSignalSpy back(&panel, &frmCtl::tapeBackClicked);
        QSignalSpy next(&panel, &frmCtl::tapeNextClicked);
        QSignalSpy stop(&panel, &frmCtl::tapeStopClicked);
        QSignalSpy set(&panel, &frmCtl::tapeSetClicked);
        // Different click counts for the buttons, two, one and none, make a signal wired to the
        // wrong button show up in the sizes below.
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        QTest::mouseClick(buttons[2], Qt::LeftButton);
        QCOMPARE(back.size(), 0);
        QCOMPARE(next.size(), 2);
        QCOMPARE(stop.size(), 1);
        QCOMPARE(set.size(), 0);
    }

    void previewToggle()
    {
        PanelRig rig;
        showPanel(rig);
        frmCtl& panel = *rig.panel;
        const int left = panel.frameGeometry().x();
        // Read at run time because the outer width includes the window frame, which depends on the
        // platform.
        const int startWidth = panel.frameGeometry().width(); // closed again, the pane gives it back
        QCOMPARE(control<QPushButton>(&panel, "Check4")->text(), QStringLiteral(">>"));
        QCOMPARE(control<QPushButton>(&panel, "Check4")->toolTip(),
                 QStringLiteral("整理券プレビューを開きます"));
        // The pane exists from the start, lying beyond the right edge. Opening it widens the
        // window over it and does not create it.
        QVERIFY(control<TicketPreview>(&panel, "picSeirikenPrev")->geometry().left() >= panel.width());

        // What one click on Check4 has to leave behind.
        struct Expect
        {
            int value;
            int width; // outer, pixels
            const char16_t* caption;
            const char16_t* tip;
        };
        // Opens, closes and opens again, which proves that closing undoes everything opening did.
        // The open width is 9000 twips, at 15 to the pixel 600 pixels, frame included.
        const Expect steps[] = {{1, twipsToPx(9000), u"<<", u"整理券プレビューを隠します"},
                                {0, startWidth, u">>", u"整理券プレビューを開きます"},
                                {1, twipsToPx(9000), u"<<", u"整理券プレビューを隠します"}};
        for (const Expect& step : steps) {
            QTest::mouseClick(control<QPushButton>(&panel, "Check4"), Qt::LeftButton);
            QCOMPARE(panel.previewOpenValue(), step.value);
            // The outer width is compared because the design size counts the frame; the height
            // below is that of the inner area, which the toggle must not touch.
            QCOMPARE(panel.frameGeometry().width(), step.width);
            QCOMPARE(panel.frameGeometry().x(), left);
            QCOMPARE(panel.height(), 173);
            QCOMPARE(control<QPushButton>(&panel, "Check4")->text(), QString::fromUtf16(step.caption));
            QCOMPARE(control<QPushButton>(&panel, "Check4")->toolTip(), QString::fromUtf16(step.tip));
            // The run's strip spans the console, its line the room there is.
            QCOMPARE(panel.runPanel()->width(), panel.width());
        }
        // The pane's last column is 361 + 220 - 1 = 580, which has to fit inside the widened
        // window.
        QVERIFY(control<TicketPreview>(&panel, "picSeirikenPrev")->geometry().right() < panel.width());
        // Restoring the same value changes nothing; another value runs the toggle.
        panel.setPreviewOpenValue(1);
        QCOMPARE(panel.frameGeometry().width(), 600);
        panel.setPreviewOpenValue(0);
        QCOMPARE(panel.frameGeometry().width(), startWidth);
        QCOMPARE(control<QPushButton>(&panel, "Check4")->text(), QStringLiteral(">>"));
    }

    void ticketDrawnAndCopied()
    {
        // Declared before the rig, so it is destroyed after it: the rig holds a callback that
        // refers to this list.
        QList<TicketRequest> requests;
        PanelRig rig([&requests](QImage& picture, const TicketRequest& request) {
            requests << request;
            // The painter is a temporary that ends with this statement, so the picture is free
            // again before the panel goes on to show it.
            QPainter(&picture).fillRect(10, 10, 40, 20, Qt::red);
        });
        rig.options.preview = 1;
        frmCtl& panel = *rig.panel;
        control<QComboBox>(&panel, "Combo1")
            ->addItems({QStringLiteral("ヌバラ交通"), QStringLiteral("ヌバラ観光")});
        control<QComboBox>(&panel, "Combo1")->setCurrentIndex(1);
        showPanel(rig);
        panel.setPreviewOpenValue(1);
        // Route 12 without a section starts at the first stop, which is why the request carries
        // that stop's name.
        for (int key : {KeypadPanel::RouteKey, 1, 2})
            QTest::mouseClick(control<QPushButton>(&panel, "CommandButton1", key), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(&panel, "Command1", 1), Qt::LeftButton);

        // Opening the pane and typing draw nothing; the one request comes from the display that
        // the reset makes.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].chimei, QStringLiteral("市役所前"));
        QCOMPARE(requests[0].company, int16_t(1));
        QCOMPARE(requests[0].routeNumber, 12);
        // A copy by value. Drawings made later do not change it, so it can be compared with the
        // clipboard image below.
        const QImage picture = control<TicketPreview>(&panel, "picSeirikenPrev")->picture();
        QCOMPARE(picture.size(), QSize(220, 93));
        QCOMPARE(picture.pixelColor(20, 20), QColor(Qt::red));
        // The drawn rectangle covers columns 10 to 49 and rows 10 to 29. This point lies outside
        // it and shows that the picture was blanked to white before drawing.
        QCOMPARE(picture.pixelColor(100, 60), QColor(Qt::white));

        QMenu* menu = control<TicketPreview>(&panel, "picSeirikenPrev")->MnuHide();
        // The menu belongs to the right button; a left click must not open it.
        QTest::mouseClick(control<TicketPreview>(&panel, "picSeirikenPrev"), Qt::LeftButton, {},
                          QPoint(30, 30));
        QVERIFY(!menu->isVisible());
        QTest::mousePress(control<TicketPreview>(&panel, "picSeirikenPrev"), Qt::RightButton, {},
                          QPoint(30, 30));
        // Waits in a loop with events running, because the menu may become visible only after the
        // press has returned.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions(),
                 QList<QAction*>{control<TicketPreview>(&panel, "picSeirikenPrev")->MnuHideCopy()});
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("コピー(&C)"));
        // Old text on the clipboard makes the last check meaningful: the copy has to replace the
        // contents, not add an image beside the text.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        menu->actions().first()->trigger();
        menu->close();
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), picture.size());
        QCOMPARE(copied.pixelColor(20, 20), QColor(Qt::red));
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());

        // Without the preview option the next display leaves the picture blank.
        rig.options.preview = 0;
        QTest::mouseClick(control<QPushButton>(&panel, "Command2", 1), Qt::LeftButton);
        // Still one request: the callback was not run for this display, yet the picture was
        // blanked, so no ticket of the previous stop is left standing.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(control<TicketPreview>(&panel, "picSeirikenPrev")->picture().pixelColor(20, 20),
                 QColor(Qt::white));
    }

    void previewSizeKeepsDrawing()
    {
        PanelRig rig;
        QPainter(&control<TicketPreview>(rig.panel.get(), "picSeirikenPrev")->picture())
            .fillRect(0, 0, 5, 5, Qt::blue);
        // Enlarges the picture from 220 by 93. The old pixels keep their place at the top left,
        // and the added area, where (280, 110) lies, has to be white.
        rig.panel->setPreviewPictureSize(300, 120);
        const QImage& picture = control<TicketPreview>(rig.panel.get(), "picSeirikenPrev")->picture();
        QCOMPARE(picture.size(), QSize(300, 120));
        QCOMPARE(control<TicketPreview>(rig.panel.get(), "picSeirikenPrev")->size(), QSize(300, 120));
        QCOMPARE(picture.pixelColor(2, 2), QColor(Qt::blue));
        QCOMPARE(picture.pixelColor(280, 110), QColor(Qt::white));
    }

    void optionsDialog()
    {
        PanelRig rig;
        QStringList during;
        // Runs while the panel is inside the service call, the one moment at which the locked
        // state can be seen. The call is logged too, so that its place among the board's texts can
        // be checked below.
        rig.services.onCall = [&](const QString& call) {
            during << (rig.board.enabled ? QStringLiteral("board on") : QStringLiteral("board off"))
                   << (rig.panel->isEnabled() ? QStringLiteral("panel on") : QStringLiteral("panel off"));
            rig.log.add(call);
        };
        showPanel(rig);
        for (int key : {KeypadPanel::RouteKey, 1, 2, KeypadPanel::SectionKey, 2})
            QTest::mouseClick(control<QPushButton>(rig.panel.get(), "CommandButton1", key), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command1", 1), Qt::LeftButton);
        rig.log.entries.clear();
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command4"), Qt::LeftButton);
        // Two entries also mean a single service call: the typing and the reset before it made
        // none.
        QCOMPARE(during, (QStringList{QStringLiteral("board off"), QStringLiteral("panel off")}));
        QVERIFY(rig.board.enabled);
        QVERIFY(rig.panel->isEnabled());
        // The redraw comes after the dialog has closed, first an empty name and then the current
        // one. Section 2 was typed, so that is the second stop and not the first.
        QCOMPARE(rig.log.entries, (QStringList{QStringLiteral("options"), QStringLiteral("setChimei:"),
                                               QStringLiteral("setChimei:駅前")}));
    }

    // The number before the colon is the prefix mode in force when the name was written. It is 0
    // at the first stop and 1 from the second, although the option is on in both rows.
    void optionsRedrawShowsThePrefixAfterTheFirstStop_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first stop") << 1 << QStringLiteral("0:市役所前");
        QTest::newRow("second stop") << 2 << QStringLiteral("1:駅前");
    }
    void optionsRedrawShowsThePrefixAfterTheFirstStop()
    {
        QFETCH(int, section);
        PanelRig rig;
        // OK in the dialog applies the prefix to the board.
        rig.services.onCall = [&](const QString& call) {
            if (call == QLatin1String("options"))
                rig.board.setTsugiwaMode(1);
        };
        rig.options.tsugiwa = 1;
        showPanel(rig);
        for (int key : {KeypadPanel::RouteKey, 1, 2, KeypadPanel::SectionKey, section})
            QTest::mouseClick(control<QPushButton>(rig.panel.get(), "CommandButton1", key), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command1", 1), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command4"), Qt::LeftButton);
        // The last call is the redraw after the dialog, since the clear before it and the reset's
        // own display were recorded earlier. The mode has to read 1 again afterwards, so the first
        // stop's 0 may hold for that one text alone.
        QTEST(rig.board.chimeiCalls.last(), "shown");
        QCOMPARE(rig.board.tsugiwaMode(), 1);
    }

    void versionBox()
    {
        PanelRig rig;
        // Starts as true so that the check below fails if the service is never called, as well as
        // if the board is still enabled during the call.
        bool boardDuring = true;
        rig.services.onCall = [&](const QString&) { boardDuring = rig.board.enabled; };
        showPanel(rig);
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command8"), Qt::LeftButton);
        QCOMPARE(rig.services.calls, QStringList{QStringLiteral("version")});
        QCOMPARE(rig.services.versionOwner, rig.panel.get());
        QCOMPARE(rig.services.versionMode, 1);
        const QByteArray text = rig.services.versionText;
        QVERIFY(!boardDuring);
        QVERIFY(rig.board.enabled);

        const QString decoded = Cp932::decode(text);
        QVERIFY(decoded.endsWith(QStringLiteral("\r\n")));
        // Every line ends in a line break, the last one included. Taking off the final two
        // characters keeps split from adding an empty sixth entry.
        const QStringList lines = decoded.chopped(2).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral("機種：") + ExecutableBaseName());
        // The number has to have three parts, but its digits are left open, so a new version does
        // not break the test.
        QVERIFY2(QRegularExpression(QStringLiteral("^バージョン：\\d+\\.\\d+\\.\\d+  ServiceRelease 1$"))
                     .match(lines[1])
                     .hasMatch(),
                 qPrintable(lines[1]));
        // A blank line separates the version from the lines below it.
        QCOMPARE(lines[2], QString());
        QVERIFY(!lines[3].isEmpty());
        QVERIFY(lines[4].endsWith(QStringLiteral("2007-2031"))); // the fake clock's year
        // Equal counts mean that no line feed stands without its carriage return.
        QCOMPARE(decoded.count(QLatin1Char('\n')), decoded.count(QStringLiteral("\r\n")));
    }

    void exitQuestion()
    {
        PanelRig rig;
        // The answers are used up in order: the first close is refused, the second accepted.
        rig.services.answers = {false, true};
        rig.services.onCall = [&](const QString& call) { rig.log.add(call); };
        showPanel(rig);
        const QString question = QStringLiteral("ask:ヌバラを終了しますか？|ヌバラの終了確認");

        // close() returns false when the window turns the close event down. The log then holds the
        // question alone, so a refused exit has cleared, released and saved nothing.
        QVERIFY(!rig.panel->close());
        QVERIFY(rig.panel->isVisible());
        QCOMPARE(rig.log.entries, QStringList{question});

        rig.log.entries.clear();
        QVERIFY(rig.panel->close());
        // The sequence is part of the check: the question comes before anything is undone, then
        // the board is blanked, sounds and the speech engine are let go, and the settings are
        // saved before the program ends.
        QCOMPARE(rig.log.entries,
                 (QStringList{question, QStringLiteral("setChimei:"), QStringLiteral("closeAllSounds"),
                              QStringLiteral("releaseSpeechEngine"), QStringLiteral("saveSettings"),
                              QStringLiteral("end")}));
    }
};

QTEST_MAIN(TestPanelWindow)
#include "tst_panelwindow.moc"
