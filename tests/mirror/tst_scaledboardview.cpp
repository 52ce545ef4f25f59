/*
 * Checks that ScaledBoardView shows a Form1 at whole zooms, turning each board pixel into a square
 * block of device pixels. The expected picture is the form rendered at 1x, and the view's output
 * is compared with it block by block, in windows, on a dense screen and in full screen. Other
 * cases follow the view's placing, the switch between the form's own window and the view, and
 * mouse input on its way back to the form's parts. The platform must offer screens named left,
 * right and dense with the sizes and pixel ratio the tests expect.
 */
#include "boardpixels.h"

#include "board/form1.h"
#include "controls/chimeictl_dx.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "mirror/scaledboardview.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// Fills the board with differing content, cell k showing 100 + k (101 to 170), so that a shifted
// or swapped block shows up as a difference.
void dressBoard(Form1& form)
{
    form.useBuiltInPanel();
    for (int k = 1; k <= 70; ++k) {
        form.lblSeiriNum(k)->show();
        form.Degit(k)->setValue(QVariant::fromValue<qint16>(qint16(100 + k)));
    }
    form.ChimeiCtl()->setTsugiwaMode(1);
    form.ChimeiCtl()->SetChimei(QStringLiteral("中央公園"));
}

// Every zoom x zoom block of scaled is one pixel of source.
bool blocksEqual(const QImage& source, const QImage& scaled, int zoom, QString* where)
{
    // Sizes must agree first, because the loop below reads source at x / zoom and y / zoom and
    // would leave it otherwise.
    if (scaled.size() != source.size() * zoom) {
        *where = QStringLiteral("size");
        return false;
    }
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x)
            if (scaled.pixel(x, y) != source.pixel(x / zoom, y / zoom)) {
                *where = QStringLiteral("%1,%2").arg(x).arg(y);
                return false;
            }
    return true;
}

// The corner blocks of a zoomed board in black, as withoutCorners does at 1x.
QImage withoutBlockCorners(QImage image, int zoom)
{
    // setPixel with an RGB value needs a format without a colour table, and the grabbed images may
    // come in another one.
    image = image.convertToFormat(QImage::Format_RGB32);
    // Left and top edge of the last block. At zoom 3 a width of 30 gives 27, and the block covers
    // 27 to 29.
    const int r = image.width() - zoom, b = image.height() - zoom;
    for (const QPoint p : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
        for (int y = 0; y < zoom; ++y)
            for (int x = 0; x < zoom; ++x)
                image.setPixel(p + QPoint(x, y), qRgb(0, 0, 0));
    return image;
}

// Falls back to the primary screen for an unknown name, so a test that depends on a certain screen
// has to check what it got.
QScreen* screenNamed(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return QGuiApplication::primaryScreen();
}

// The board at 1x whatever its screen's scale.
QImage oneX(Form1& form)
{
    // A new QImage has a pixel ratio of 1, so rendering into it gives one pixel per board pixel
    // even on a dense screen.
    QImage image(form.size(), QImage::Format_RGB32);
    form.render(&image);
    return withoutCorners(image);
}

} // namespace

class TestScaledBoardView : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { installJapaneseFaceSubstitutes(); }

    void blocksFillExactlyTheClip_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QRect>("clip");
        for (int k : {1, 2, 3, 4, 5}) {
            QTest::addRow("k %d, all", k) << k << QRect(0, 0, 100, 100);
            // The frame starts at 7,4, so this clip begins one pixel inside the first block. For k
            // = 3 it is 7 x 5 pixels and also ends inside a block.
            QTest::addRow("k %d, mid-block", k) << k << QRect(8, 5, 2 * k + 1, k + 2);
            QTest::addRow("k %d, one pixel", k) << k << QRect(9, 6, 1, 1);
            // Ends at 4,2, before the frame begins at 7,4, so nothing may be drawn.
            QTest::addRow("k %d, outside", k) << k << QRect(0, 0, 5, 3);
        }
    }

    void blocksFillExactlyTheClip()
    {
        QFETCH(int, k);
        QFETCH(QRect, clip);
        QImage frame(5, 3, QImage::Format_RGB32);
        // Gives the 15 pixels different colours, so a wrong source pixel cannot pass for the right
        // one.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                frame.setPixel(x, y, qRgb(40 * x, 80 * y, 7));
        QImage device(60, 40, QImage::Format_RGB32);
        device.fill(Qt::white);
        const QPoint origin(7, 4);
        ScaledBoardView::blockCopy(frame, device, origin, k, clip);
        // The part that may change. For k = 3, device pixel 10,5 lies in it and comes from frame
        // pixel (10 - 7) / 3 = 1, (5 - 4) / 3 = 0; outside it the white must remain.
        const QRect covered = clip & QRect(origin, frame.size() * k);
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x) {
                const QRgb want = covered.contains(x, y)
                                      ? frame.pixel((x - origin.x()) / k, (y - origin.y()) / k)
                                      : qRgb(255, 255, 255);
                if (device.pixel(x, y) != want)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
    }

    void zoomedPixelsAreBlocksOfTheBoard_data()
    {
        QTest::addColumn<int>("zoom");
        for (int z = 1; z <= ScaledBoardView::maxZoom; ++z)
            QTest::addRow("zoom %d", z) << z;
    }

    void zoomedPixelsAreBlocksOfTheBoard()
    {
        QFETCH(int, zoom);
        Form1 form;
        dressBoard(form);
        // The larger screen leaves room for the zoomed window; on a small one the view would show
        // a lower zoom than asked for.
        form.move(screenNamed("right")->geometry().topLeft() + QPoint(10, 10));
        form.show();
        ScaledBoardView view(form);
        // Makes the view draw at zoom 1 too, where the form's own window would be shown otherwise.
        view.setAlwaysHosting(true);
        view.setZoom(zoom);
        view.flush();
        QCOMPARE(view.size(), QSize(Form1::boardWidth, Form1::boardHeight) * zoom);
        // If the form is kept off the screen, the view must be visible in its place.
        QVERIFY(!form.testAttribute(Qt::WA_DontShowOnScreen) || view.isVisible());
        QString where;
        // On screen the blocks go straight into the backing store's image; a pixmap gets them drawn.
        QImage painted(view.size(), QImage::Format_RGB32);
        view.render(&painted);
        QVERIFY2(blocksEqual(oneX(form), withoutBlockCorners(painted, zoom), zoom, &where),
                 qPrintable(where));
        QVERIFY2(blocksEqual(oneX(form), withoutBlockCorners(view.grab().toImage(), zoom), zoom, &where),
                 qPrintable(where));

        // A change of one cell is drawn again, at scale.
        form.Degit(25)->ResetDegit(-1);
        form.ChimeiCtl()->SetChimei(QStringLiteral("駅前"));
        // Retried because the repaint after the two changes may come with a later event.
        QTRY_VERIFY(blocksEqual(oneX(form), withoutBlockCorners(view.grab().toImage(), zoom), zoom, &where));
    }

    void aDenseScreenGetsWholeDeviceBlocks()
    {
        QScreen* dense = screenNamed("dense");
        // Also catches a missing dense screen, for which screenNamed would give the primary one.
        QCOMPARE(dense->devicePixelRatio(), 2.0);
        Form1 form;
        dressBoard(form);
        form.move(dense->geometry().topLeft() + QPoint(10, 10));
        form.show();
        ScaledBoardView view(form);
        view.setZoom(2);
        view.flush();
        QCOMPARE(view.screen(), dense);
        const QImage device = view.grab().toImage();
        // Zoom 2 on a screen with ratio 2 makes 2 x 2 = 4 device pixels per board pixel, which is
        // the block size compared below.
        QCOMPARE(device.size(), QSize(Form1::boardWidth, Form1::boardHeight) * 4);
        QString where;
        QVERIFY2(blocksEqual(oneX(form), withoutBlockCorners(device, 4), 4, &where), qPrintable(where));
    }

    void aZoomedBoardStaysOnItsScreen()
    {
        const QRect small = screenNamed("left")->availableGeometry();
        Form1 form;
        // Leaves about 100 pixels to the right and below, so the zoomed window does not fit where
        // the form stands.
        form.move(small.right() - 100, small.bottom() - 100);
        form.show();
        ScaledBoardView view(form);
        view.setZoom(4);
        // The zoom asked for is kept apart from the one shown, which is cut down to what fits the
        // screen.
        QCOMPARE(view.zoom(), 4);
        QCOMPARE(view.shownZoom(), ScaledBoardView::fittingZoom(small.size()));
        QVERIFY(small.contains(view.geometry()));
        // The form moves along with the view, so both report the same position.
        QCOMPARE(form.pos(), view.pos());
    }

    void zoomOneInAWindowIsTheBoardItself()
    {
        Form1 form;
        form.show();
        ScaledBoardView view(form);
        view.setZoom(1);
        QVERIFY(!view.isHosting());
        QVERIFY(!view.isVisible());
        // The attribute keeps a form off the screen while the view shows it. It must be gone at
        // zoom 1, or neither window would be seen.
        QVERIFY(!form.testAttribute(Qt::WA_DontShowOnScreen));
        view.setZoom(3);
        QVERIFY(view.isHosting());
        QVERIFY(view.isVisible());
        view.setZoom(1);
        QVERIFY(!view.isVisible());
        QVERIFY(form.isVisible());
        QVERIFY(!form.testAttribute(Qt::WA_DontShowOnScreen));
    }

    void fullScreenFitsTheLargestWholeZoom_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("zoom");
        QTest::newRow("1920 x 1200") << "left" << 2;
        QTest::newRow("3840 x 2160") << "right" << 5;
    }

    void fullScreenFitsTheLargestWholeZoom()
    {
        QFETCH(QString, name);
        QFETCH(int, zoom);
        QScreen* screen = screenNamed(qPrintable(name));
        // enterFullScreen takes the screen as its index in QGuiApplication::screens().
        const int number = int(QGuiApplication::screens().indexOf(screen));
        Form1 form;
        dressBoard(form);
        form.show();
        ScaledBoardView view(form);
        view.enterFullScreen(number);
        QVERIFY(view.isFullScreenBoard());
        const QSize area = screen->geometry().size();
        const int fit = zoom;
        QCOMPARE(view.shownZoom(), fit);
        QCOMPARE(view.screen(), screen);
        QTRY_COMPARE(view.size(), area);
        view.flush();
        const QImage picture = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QSize board = QSize(Form1::boardWidth, Form1::boardHeight) * fit;
        // The board is centred, with half of the space left over on either side.
        const QPoint origin((area.width() - board.width()) / 2, (area.height() - board.height()) / 2);
        const QImage expected = oneX(form);
        QString where;
        QVERIFY2(blocksEqual(expected, picture.copy(QRect(origin, board)), fit, &where), qPrintable(where));
        // Without a bar on the side there is no pixel at -1 to look at.
        if (origin.x() > 0)
            QCOMPARE(QColor(picture.pixel(origin.x() - 1, area.height() / 2)), QColor(Qt::black));
        if (origin.y() > 0)
            QCOMPARE(QColor(picture.pixel(area.width() / 2, origin.y() - 1)), QColor(Qt::black));
        QCOMPARE(QColor(picture.pixel(origin)), QColor(Qt::black)); // the rounded corner

        QTest::keyClick(&view, Qt::Key_Escape);
        // Escape leads back to the view's window state at zoom 1, where the form shows itself
        // again.
        QVERIFY(!view.isFullScreenBoard());
        QVERIFY(!view.isHosting());
        QVERIFY(form.isVisible());
    }

    void pressesReachThePartsAtTheirPlaces()
    {
        Form1 form;
        form.show();
        for (int k = 0; k <= 70; ++k)
            form.Degit(k)->setUserSet(false);
        ScaledBoardView view(form);
        view.setZoom(2);
        QSignalSpy doubleClicks(form.Degit(25), &M_Degit::DblClick);
        // A place on the board times the zoom is its place in the view; the view has to divide by
        // 2 again to find cell 25.
        const QPoint centre = form.Degit(25)->geometry().center() * 2;
        QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, centre);
        QCOMPARE(doubleClicks.count(), 1);
        QSignalSpy menus(&view, &ScaledBoardView::contextMenuRequested);
        // Sent straight to the view, as it carries both the local and the global position itself.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(&view, &menu);
        QCOMPARE(menus.count(), 1);
    }
};

QTEST_MAIN(TestScaledBoardView)
#include "tst_scaledboardview.moc"
