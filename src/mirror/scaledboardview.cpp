/*
 * Stands in for the form on screen while the form stays laid out at 1x and hidden from view. An
 * event filter on the form and its children turns their paint events into a dirty region; a timer
 * renders that region into m_frame, and paintEvent enlarges the frame into blocks. Mouse events
 * take the reverse way, from view to board coordinates and on to the form's child there. Changes
 * of zoom, full screen or hosting set their fields first and then go through updateHosting, which
 * decides who is visible and has applyGeometry place the window.
 */
#include "scaledboardview.h"

#include "board/form1.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstring>

// The filter goes on the children that exist now, so the form must be fully built before its view;
// a widget added later would repaint unnoticed.
ScaledBoardView::ScaledBoardView(Form1& form, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_form(form),
      m_frame(Form1::boardWidth, Form1::boardHeight, QImage::Format_RGB32)
{
    // Promises Qt that paintEvent covers the whole widget, so no background is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(form.windowTitle());
    m_frame.fill(Form1::backgroundGrey());
    m_renderTimer.setSingleShot(true);
    // A zero timer fires once the waiting events are handled, which gathers a burst of paint
    // events into one rendering.
    m_renderTimer.setInterval(0);
    connect(&m_renderTimer, &QTimer::timeout, this, &ScaledBoardView::renderDirty);
    form.installEventFilter(this);
    for (QWidget* child : form.findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Uses the form, which must therefore outlive this view.
ScaledBoardView::~ScaledBoardView()
{
    m_form.removeEventFilter(this);
    for (QWidget* child : m_form.findChildren<QWidget*>())
        child->removeEventFilter(this);
}

void ScaledBoardView::setAlwaysHosting(bool always)
{
    m_alwaysHosting = always;
    updateHosting();
}

void ScaledBoardView::setZoom(int zoom)
{
    // In full screen this changes only the zoom used after leaving it, since applyGeometry then
    // takes the fitting zoom.
    m_zoom = std::clamp(zoom, 1, maxZoom);
    updateHosting();
}

void ScaledBoardView::enterFullScreen(int screenNumber)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* screen = screenNumber >= 0 && screenNumber < screens.size() ? screens[screenNumber] : nullptr;
    // While hosting, the form is not on screen, so the view's own screen counts as the board's.
    if (!screen)
        screen = m_hosting ? this->screen() : m_form.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Saved before the flag changes, and not when moving from one full screen to another, which
    // would overwrite the window's place. Without hosting, updateHosting takes the place from the
    // form.
    if (!m_fullScreen && m_hosting)
        m_windowedGeometry = geometry();
    m_screen = screen;
    m_fullScreen = true;
    updateHosting();
}

void ScaledBoardView::leaveFullScreen()
{
    if (!m_fullScreen)
        return;
    m_fullScreen = false;
    updateHosting();
}

void ScaledBoardView::setMark(const QString& mark)
{
    m_mark = mark;
    update();
}

int ScaledBoardView::fittingZoom(const QSize& area)
{
    // Whole divisions, so an area 3.7 boards wide and 2.9 high gives 2; an area smaller than the
    // board still gives 1.
    return std::max(1, std::min(area.width() / Form1::boardWidth, area.height() / Form1::boardHeight));
}

QRect ScaledBoardView::windowedArea(const QPoint& at)
{
    const QScreen* screen = QGuiApplication::screenAt(at + QPoint(1, 1));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // An invalid rectangle means there is no screen at all; callers test for it and then skip the
    // fitting.
    return screen ? screen->availableGeometry() : QRect();
}

int ScaledBoardView::largestWindowedZoom() const
{
    const QRect area = windowedArea(m_hosting ? m_windowedGeometry.topLeft() : m_form.pos());
    return area.isValid() ? std::min(maxZoom, fittingZoom(area.size())) : maxZoom;
}

// Switches between the form showing itself and this view showing it. The form is hidden around the
// attribute change because WA_DontShowOnScreen matters when a widget is shown. m_hosting is set
// before the form is shown again, so that the event filter already collects the paint events this
// causes.
void ScaledBoardView::updateHosting()
{
    const bool host = m_alwaysHosting || m_fullScreen || m_zoom > 1;
    if (host != m_hosting) {
        const QPoint at = m_form.pos();
        const bool wasShown = m_form.isVisible();
        m_form.hide();
        m_form.setAttribute(Qt::WA_DontShowOnScreen, host);
        m_hosting = host;
        if (host) {
            m_form.show();
            m_windowedGeometry = QRect(at, QSize());
            // The frame may be blank or out of date, so the whole board is rendered once.
            markDirty(m_form.rect());
        } else {
            hide();
            m_form.move(m_windowedGeometry.topLeft());
            // A form hidden by its owner during hosting stays hidden.
            if (wasShown)
                m_form.show();
        }
    }
    if (m_hosting)
        applyGeometry();
    Q_EMIT viewChanged();
}

void ScaledBoardView::applyGeometry()
{
    if (m_fullScreen) {
        // The window's mask and fixed size must go first, or they would clip the full screen and
        // hold it at board size.
        clearMask();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setScreen(m_screen);
        setGeometry(m_screen->geometry());
        showFullScreen();

        m_shownZoom = fittingZoom(m_screen->geometry().size());
    } else {
        // Read before showNormal, which can bring a move event that overwrites m_windowedGeometry.
        QPoint at = m_windowedGeometry.topLeft();
        if (isFullScreen())
            showNormal();
        // The board stays on its screen: no larger than fits, and moved inside.
        const QRect area = windowedArea(at);
        // m_zoom itself keeps the wish, so a board reduced on a small screen can grow again on a
        // larger one.
        const int z = area.isValid() ? std::min(m_zoom, fittingZoom(area.size())) : m_zoom;
        m_shownZoom = z;
        setFixedSize(Form1::boardWidth * z, Form1::boardHeight * z);
        const int w = width(), h = height();
        // Two overlapping bars that leave out a z x z square at each corner: one board pixel, the
        // same rounding that paintEvent blackens in full screen.
        setMask(QRegion(0, z, w, h - 2 * z) + QRegion(z, 0, w - 2 * z, h));
        if (area.isValid()) {
            // With an area from 0 to 1919 and a width of 600, x may reach 1320. The inner max
            // keeps the upper bound from falling below the lower one when the window is larger
            // than the area, which std::clamp does not allow.
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - w)));
            at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - h)));
        }
        m_windowedGeometry.moveTopLeft(at);
        move(at);
        show();
    }
    update();
}

void ScaledBoardView::markDirty(const QRect& boardRect)
{
    m_dirty += boardRect & m_form.rect();
    // A running timer is not restarted, so steady repainting cannot keep putting the rendering
    // off.
    if (!m_renderTimer.isActive())
        m_renderTimer.start();
}

namespace {

// K is a compile-time constant, which gives the inner loop a fixed length for the common block
// sizes.
template <int K> void fillBlocksOf(QRgb* out, const QRgb* in, int count)
{
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < K; ++j)
            out[i * K + j] = in[i];
}

// count source pixels, each as k pixels of out.
void fillBlocks(QRgb* out, const QRgb* in, int count, int k)
{
    switch (k) {
    case 1:
        std::copy_n(in, count, out);
        break;
    case 2:
        fillBlocksOf<2>(out, in, count);
        break;
    case 3:
        fillBlocksOf<3>(out, in, count);
        break;
    case 4:
        fillBlocksOf<4>(out, in, count);
        break;
    default:
        // Larger blocks, such as 8 for zoom 4 on a screen of scale 2.
        for (int i = 0; i < count; ++i)
            std::fill_n(out + i * k, k, in[i]);
    }
}

} // namespace

// Both images must hold 32-bit pixels, as the rows are accessed as QRgb. origin and clip are in
// device pixels. Cutting the clip to the scaled frame and to the device keeps the source indexes
// in range and the differences to origin non-negative, so the divisions round down.
void ScaledBoardView::blockCopy(const QImage& frame, QImage& device, QPoint origin, int k, const QRect& clip)
{
    const QRect area = clip & QRect(origin, frame.size() * k) & device.rect();
    if (area.isEmpty())
        return;
    const size_t rowBytes = size_t(area.width()) * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom();) {
        const int sy = (y - origin.y()) / k;
        // Device rows that share source row sy, ending with its block or the area. With origin 0
        // and k 3, y 4 lies in source row 1 and has 2 rows left, 4 and 5.
        const int rows = std::min(area.bottom() + 1, origin.y() + (sy + 1) * k) - y;
        const auto* in = reinterpret_cast<const QRgb*>(frame.constScanLine(sy));
        auto* first = reinterpret_cast<QRgb*>(device.scanLine(y));
        int x = area.left();
        // The partial block on the left, the whole blocks, the partial block on the right.
        const int firstWhole = origin.x() + ((x - origin.x() + k - 1) / k) * k;
        // With origin 0, k 4 and columns 6 to 17, the whole blocks run from 8 up to 16: columns 6
        // and 7 come from source pixel 1, the blocks from 2 and 3, columns 16 and 17 from 4.
        const int endWhole = origin.x() + ((area.right() + 1 - origin.x()) / k) * k;
        if (firstWhole < endWhole) {
            if (x < firstWhole)
                std::fill_n(first + x, firstWhole - x, in[(x - origin.x()) / k]);
            fillBlocks(first + firstWhole, in + (firstWhole - origin.x()) / k, (endWhole - firstWhole) / k,
                       k);
            if (endWhole <= area.right())
                std::fill_n(first + endWhole, area.right() + 1 - endWhole, in[(endWhole - origin.x()) / k]);
        } else {
            // No whole block fits, so the area touches at most two partial ones.
            while (x <= area.right()) {
                const int sx = (x - origin.x()) / k;
                const int run = std::min(area.right() + 1, origin.x() + (sx + 1) * k) - x;
                std::fill_n(first + x, run, in[sx]);
                x += run;
            }
        }
        // The other rows of the block equal the first, so they are copied instead of filled again.
        for (int i = 1; i < rows; ++i)
            std::memcpy(reinterpret_cast<QRgb*>(device.scanLine(y + i)) + area.left(), first + area.left(),
                        rowBytes);
        y += rows;
    }
}

// For a caller that needs frame() up to date without waiting for the timer.
void ScaledBoardView::flush()
{
    renderDirty();
}

void ScaledBoardView::renderDirty()
{
    // flush() can come here with the timer still running; stopping it saves an empty second round.
    m_renderTimer.stop();
    if (m_dirty.isEmpty() || !m_hosting)
        return;
    // One rectangle for the whole change: two distant spots also render what lies between them.
    const QRect r = m_dirty.boundingRect();
    m_dirty = QRegion();
    // render() sends paint events through the filter. Without this flag they would mark the board
    // dirty again and the rendering would never end.
    m_rendering = true;
    // A part that paints all of itself and covers the whole change (a scrolling name, one cell) is
    // rendered alone, which spares walking the whole board.
    QWidget* part = m_form.childAt(r.center());
    // Being a direct child makes the part's pos() a board position, which the shift of r into the
    // part's coordinates relies on.
    if (part && part->parentWidget() == &m_form && part->testAttribute(Qt::WA_OpaquePaintEvent) &&
        part->geometry().contains(r) && part->findChildren<QWidget*>().isEmpty())
        part->render(&m_frame, r.topLeft(), QRegion(r.translated(-part->pos())), QWidget::DrawChildren);
    else
        m_form.render(&m_frame, r.topLeft(), QRegion(r),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    m_rendering = false;

    update(QRect(boardOrigin() + r.topLeft() * m_shownZoom, r.size() * m_shownZoom));
}

QPoint ScaledBoardView::boardOrigin() const
{
    if (!m_fullScreen)
        return {};
    const QSize board = QSize(Form1::boardWidth, Form1::boardHeight) * m_shownZoom;
    // Negative when the screen is smaller than the board at zoom 1; the edges are then cut off
    // evenly.
    return {(width() - board.width()) / 2, (height() - board.height()) / 2};
}

QPoint ScaledBoardView::toBoard(const QPointF& viewPos) const
{
    const QPointF p = (viewPos - QPointF(boardOrigin())) / m_shownZoom;
    // Floor instead of truncation: at zoom 3 with origin 0, x 7 gives 2, but x -1 gives -1,
    // outside the board, where truncation would give 0.
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

bool ScaledBoardView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_hosting && !m_rendering) {
        auto* widget = static_cast<QWidget*>(watched);
        const QRect r = static_cast<QPaintEvent*>(event)->rect();
        // A child's paint rectangle is in its own coordinates and is moved into the form's.
        markDirty(widget == &m_form ? r : QRect(widget->mapTo(&m_form, r.topLeft()), r.size()));
    }
    return QWidget::eventFilter(watched, event);
}

void ScaledBoardView::paintEvent(QPaintEvent* event)
{
    const QPoint origin = boardOrigin();
    const QRect board(origin, m_frame.size() * m_shownZoom);
    // The blocks go straight into the picture being painted when it is a plain 32-bit image (the
    // backing store); anything else gets them through an unsmoothed scaled drawing.
    QPoint offset;
    auto* image = dynamic_cast<QImage*>(redirected(&offset));
    const int scale = image ? int(std::lround(image->devicePixelRatio())) : 0;
    // Blocks need a whole scale: 1.5 rounds to 2, differs from the real ratio and takes the scaled
    // drawing instead.
    const bool direct =
        image && scale >= 1 && double(scale) == image->devicePixelRatio() &&
        (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied);
    // Zoom and screen scale multiply: zoom 3 on scale 2 draws blocks of 6 device pixels. offset is
    // where the redirected picture begins within this widget.
    if (direct)
        for (const QRect& r : event->region() & board)
            blockCopy(m_frame, *image, (origin - offset) * scale, m_shownZoom * scale,
                      QRect((r.topLeft() - offset) * scale, r.size() * scale));
    QPainter painter(this);
    if (m_fullScreen)
        for (const QRect& around : QRegion(rect()) - board)
            painter.fillRect(around, Qt::black);
    if (!direct) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.save();
        painter.translate(origin);
        painter.drawImage(QRect(QPoint(0, 0), board.size()), m_frame);
        painter.restore();
    }
    if (m_fullScreen) {
        // The board's rounded corners, one block each.
        const int z = m_shownZoom;
        const QSize board = QSize(Form1::boardWidth, Form1::boardHeight) * z;
        for (const QPoint corner : {QPoint(0, 0), QPoint(board.width() - z, 0), QPoint(0, board.height() - z),
                                    QPoint(board.width() - z, board.height() - z)})
            painter.fillRect(QRect(origin + corner, QSize(z, z)), Qt::black);
    }
    if (!m_mark.isEmpty()) {
        QFont font = painter.font();
        // Sizes follow the zoom: at zoom 2 the text is 24 pixels high and the box sits 16 pixels
        // from the right edge and 8 from the top.
        font.setPixelSize(12 * m_shownZoom);
        font.setBold(true);
        painter.setFont(font);
        const QRect text = painter.fontMetrics().boundingRect(m_mark).adjusted(-4, -2, 4, 2);
        const QRect box(origin + QPoint(Form1::boardWidth * m_shownZoom - text.width() - 8 * m_shownZoom,
                                        4 * m_shownZoom),
                        text.size());
        painter.fillRect(box, QColor(160, 0, 0));
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, m_mark);
    }
}

// A press picks the part under the pointer, and later events go to that part until the last button
// is up, so a drag that leaves the part still reaches it. The target is a QPointer, since handling
// an event may delete the widget.
void ScaledBoardView::forwardMouse(QMouseEvent* event)
{
    const QPoint p = toBoard(event->position());
    QWidget* target = m_mouseTarget;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
        !target) {
        QWidget* child = m_form.childAt(p);
        target = child ? child : &m_form;
        m_mouseTarget = target;
    }
    // The window system takes over the drag of the window; the form gets no event for presses on
    // its background.
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton && target == &m_form) {
        if (!m_fullScreen)
            if (QWindow* window = windowHandle())
                window->startSystemMove();
        event->accept();
        return;
    }
    if (target == &m_form)
        return;
    const QPointF local = QPointF(target->mapFrom(&m_form, p));
    QMouseEvent copy(event->type(), local, event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers());
    QCoreApplication::sendEvent(target, &copy);
    // buttons() holds what is still down after the release, so the target stays while another
    // button is held.
    if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
        m_mouseTarget = nullptr;
}

void ScaledBoardView::mousePressEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

void ScaledBoardView::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

void ScaledBoardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

void ScaledBoardView::mouseMoveEvent(QMouseEvent* event)
{
    // Without a pressed part, moves are dropped: the board sees no hovering.
    if (m_mouseTarget)
        forwardMouse(event);
}

void ScaledBoardView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    Q_EMIT contextMenuRequested(event->globalPos());
}

void ScaledBoardView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_fullScreen) {
        leaveFullScreen();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScaledBoardView::moveEvent(QMoveEvent* event)
{
    // The form follows, so positions mapped through it land where the view is. Full-screen moves
    // are left out to keep the place to return to; isFullScreen() also covers the moment when the
    // flag is cleared but the window has not changed yet.
    if (m_hosting && !m_fullScreen && !isFullScreen()) {
        m_windowedGeometry.moveTopLeft(pos());
        m_form.move(pos());
    }
    QWidget::moveEvent(event);
}

void ScaledBoardView::closeEvent(QCloseEvent* event)
{
    // The owner decides whether the board goes (the exit question, a mirror's end).
    event->ignore();
    Q_EMIT closed();
}
