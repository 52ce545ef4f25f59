/*
 * Checks where a window's frame is put when its saved place may no longer be on a screen. The
 * place is kept if a quarter of the frame or the whole title bar is visible; otherwise the frame
 * is moved just far enough into the nearest screen area, with its size unchanged.
 */
#include "controls/windowplace.h"

#include <QTest>

// Where a window whose saved place may lie off every screen is put.
class TestWindowPlace : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void reachablePlace_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<int>("titleBar");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QPoint>("expected");
        const QList<QRect> one{QRect(0, 0, 1024, 768)};
        // Two screens side by side; the right one is smaller and has a panel at its top.
        const QList<QRect> two{QRect(0, 0, 1280, 1024), QRect(1280, 30, 1024, 738)};

        // Visible here is 200 by 100 of 400 by 200, exactly a quarter. One pixel further right
        // leaves 199 by 100, and the frame moves to 1024 - 400 = 624 and 768 - 200 = 568.
        QTest::newRow("inside") << QRect(100, 100, 400, 200) << 20 << one << QPoint(100, 100);
        QTest::newRow("exactly a quarter visible")
            << QRect(824, 668, 400, 200) << 0 << one << QPoint(824, 668);
        QTest::newRow("a pixel short of a quarter")
            << QRect(825, 668, 400, 200) << 0 << one << QPoint(624, 568);
        QTest::newRow("whole title bar, little else")
            << QRect(0, 748, 400, 200) << 20 << one << QPoint(0, 748);
        QTest::newRow("title bar a pixel below the edge")
            << QRect(0, 749, 400, 200) << 20 << one << QPoint(0, 568);
        QTest::newRow("above the screen, body visible")
            << QRect(300, -40, 355, 194) << 20 << one << QPoint(300, -40);
        QTest::newRow("far right and below") << QRect(1240, 1000, 355, 194) << 20 << one << QPoint(669, 574);
        QTest::newRow("far left") << QRect(-2000, 300, 355, 194) << 20 << one << QPoint(0, 300);
        // A frame that cannot fit is aligned with the top left corner.
        QTest::newRow("larger than the screen") << QRect(3000, 3000, 2000, 1000) << 20 << one << QPoint(0, 0);
        QTest::newRow("nearest of two screens")
            << QRect(2400, 100, 400, 200) << 20 << two << QPoint(1904, 100);
        QTest::newRow("under the right screen's panel")
            << QRect(1500, -300, 400, 200) << 20 << two << QPoint(1500, 30);
        QTest::newRow("across both screens") << QRect(1180, 500, 400, 200) << 20 << two << QPoint(1180, 500);
        // Without a screen to move to, the place stays as given.
        QTest::newRow("no screens") << QRect(5000, 5000, 400, 200) << 20 << QList<QRect>{}
                                    << QPoint(5000, 5000);
    }
    void reachablePlace()
    {
        QFETCH(QRect, frame);
        QFETCH(int, titleBar);
        QFETCH(QList<QRect>, areas);
        QFETCH(QPoint, expected);
        // The leading :: is needed, since the test slot of the same name hides the free function.
        const QRect placed = ::reachablePlace(frame, titleBar, areas);
        QCOMPARE(placed.topLeft(), expected);
        QCOMPARE(placed.size(), frame.size());
    }
};

QTEST_APPLESS_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
