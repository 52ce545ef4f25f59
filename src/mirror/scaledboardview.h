#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class Form1;
class QScreen;

// Shows a board enlarged: the board keeps its 1x layout off screen, its repainted parts are rendered
// into a 1x picture and every pixel is drawn as a zoom x zoom block (times the screen's whole scale).
// Mouse presses reach the board's parts at their 1x places; a press on the background drags the window. Full
// screen shows the board at the largest whole zoom that fits, centred on black. At zoom 1 in a window the
// board shows itself and this view stays hidden, unless always hosting.
class ScaledBoardView : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int maxZoom = 4;

    explicit ScaledBoardView(Form1& form, QWidget* parent = nullptr);
    ~ScaledBoardView() override;

    // A board that is never shown by itself (mirrors draw their mark here).
    void setAlwaysHosting(bool always);

    int zoom() const { return m_zoom; }
    void setZoom(int zoom);
    bool isFullScreenBoard() const { return m_fullScreen; }
    // Screen number as in QGuiApplication::screens(); out of range means the board's own screen.
    void enterFullScreen(int screenNumber);
    void leaveFullScreen();
    // The zoom the board is drawn at now.
    int shownZoom() const { return m_shownZoom; }
    bool isHosting() const { return m_hosting; }

    // A small note over the top-right corner of the board, e.g. "offline"; empty for none.
    void setMark(const QString& mark);
    const QString& mark() const { return m_mark; }

    // The board as drawn at 1x.
    const QImage& frame() const { return m_frame; }
    // Renders what is pending at once.
    void flush();

    // The largest zoom whose window fits on the screen where the board is now.
    int largestWindowedZoom() const;
    static int fittingZoom(const QSize& area);
    // Every pixel of frame as a k x k block of device, the frame's top-left at origin, inside clip only.
    static void blockCopy(const QImage& frame, QImage& device, QPoint origin, int k, const QRect& clip);

  Q_SIGNALS:
    void contextMenuRequested(const QPoint& globalPos);
    void viewChanged();
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    static QRect windowedArea(const QPoint& at);
    void updateHosting();
    void applyGeometry();
    void markDirty(const QRect& boardRect);
    void renderDirty();
    QPoint boardOrigin() const;
    QPoint toBoard(const QPointF& viewPos) const;
    void forwardMouse(QMouseEvent* event);

    Form1& m_form;
    int m_zoom = 1;
    int m_shownZoom = 1;
    bool m_fullScreen = false;
    bool m_alwaysHosting = false;
    bool m_hosting = false;
    bool m_rendering = false;
    QPointer<QScreen> m_screen;
    QRect m_windowedGeometry;
    QImage m_frame;
    QRegion m_dirty;
    QTimer m_renderTimer;
    QString m_mark;
    QPointer<QWidget> m_mouseTarget;
};
