/*
 * Draws a stop name as a strip of dot cells and scrolls it through the frame when it is too long.
 * SetChimei erases the old strip, splits the name into pieces, records it in the store, lays it
 * out and draws the part to keep; painting then only copies from that kept picture. While a scroll
 * runs, a one-shot timer calls scrollTick, which asks the clock how much time has passed, moves
 * the strip and sets the timer for the next move. The stored strip must be written before anything
 * is filled or laid out, as the drawing code reads its background and prefix from there.
 */
#include "chimeictl_dx.h"

#include "platform/colorref.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int cell = DotMatrixRenderer::cellSize;
constexpr int prefixWidth = 2 * cell;
// Cells go into the cache at the default cost of 1, so this limit is a number of pieces; beyond it
// the least recently used are dropped.
constexpr int cachedPieces = 256; // about 3 MB of cells

} // namespace

ChimeiCtl_DX::ChimeiCtl_DX(QWidget* parent)
    : QWidget(parent), m_backColor(DefaultColor::darkGrey), m_foreColor(DefaultColor::stopNameDots),
      m_cells(cachedPieces)
{
    setUp();
}

ChimeiCtl_DX::ChimeiCtl_DX(Pristine, QWidget* parent) : QWidget(parent), m_cells(cachedPieces)
{
    setUp();
}

void ChimeiCtl_DX::setUp()
{
    // Qt no longer clears the background, so paintEvent has to cover every pixel of the area it is
    // given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(chimeiWidth, chimeiHeight);
    // The properties that change the strip shown write it again.
    connect(this, &ChimeiCtl_DX::propertyChanged, this,
            [this] { storeStrip(m_written.text, m_written.prefix); });
    eraseStrip();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ChimeiCtl_DX::scrollTick);
    // An empty clock selects the built-in one. Without this call m_clock would be an empty
    // function, and the first scrollTick would throw.
    setClock({});
}

void ChimeiCtl_DX::setClock(Clock clock)
{
    if (!clock) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        clock = [started] { return int64_t(started->elapsed()); };
    }
    m_clock = std::move(clock);
    // Clocks may count from different origins. Taking the new one's time here keeps the next tick
    // from reading the gap between two origins as elapsed time.
    m_syncedAt = m_clock();
}

void ChimeiCtl_DX::setShownStore(ShownStore store)
{
    m_store = std::move(store);
    // The strip last written moves along into the new store and replaces what that held.
    storeStrip(m_written.text, m_written.prefix);
}

DisplayStrip ChimeiCtl_DX::shownStrip() const
{
    return m_store.read ? m_store.read() : m_own;
}

void ChimeiCtl_DX::storeStrip(const QString& text, bool prefix)
{
    // A name shown keeps the colours it was drawn with until the next.
    const bool named = !text.isEmpty();
    m_written = {text,
                 prefix,
                 m_speed,
                 m_scrollStartWait,
                 named ? m_drawnFore : m_foreColor,
                 m_backColor,
                 named ? m_drawnTsugiwa : m_tsugiwaColor};
    if (m_store.write)
        m_store.write(m_written);
    else
        m_own = m_written;
}

void ChimeiCtl_DX::followShown()
{
    DisplayStrip shown = shownStrip();
    DisplayStrip written = m_written;
    // Speed and pause do not alter the drawing, so a difference in them alone causes no redraw.
    shown.speed = written.speed = 0;
    shown.pause = written.pause = 0;
    if (shown == written)
        return;
    // The look stays the control's; only this drawing takes the store's name, prefix and colours.
    const int32_t back = m_backColor, fore = m_foreColor, tsugiwa = m_tsugiwaColor;
    // The members are swapped directly and not through their slots, and put back after the
    // drawing. SetChimei overwrites the store while it runs, which is why it works from the local
    // copy in shown. Afterwards m_written holds the store's colours, so the next call finds no
    // difference in them.
    const Tsugiwa mode = m_tsugiwaMode;
    m_backColor = shown.back;
    m_foreColor = shown.fore;
    m_tsugiwaColor = shown.prefixColor;
    m_tsugiwaMode = shown.prefix ? (mode != Tsugiwa::None ? mode : Tsugiwa::SmallHa) : Tsugiwa::None;
    SetChimei(shown.text);
    m_backColor = back;
    m_foreColor = fore;
    m_tsugiwaColor = tsugiwa;
    m_tsugiwaMode = mode;
}

void ChimeiCtl_DX::eraseStrip()
{
    storeStrip(QString(), false);
    m_pieces = ChimeiPieces();
    // The scroll model and m_stripWidth stay as they are, so a running scroll keeps its position.
    // With m_drawn false, scheduleTick below only stops the timer.
    m_drawn = false;
    const int width = std::min(m_stripWidth, keptWidth);
    if (m_kept.width() != width)
        m_kept = QImage(width, chimeiHeight, QImage::Format_RGB32);
    m_kept.fill(colorFromRef(m_written.back));
    m_keptFrom = 0;
    update();
    scheduleTick();
}

void ChimeiCtl_DX::setBackColor(int32_t color)
{
    storeNotifyRedraw(this, m_backColor, color, &ChimeiCtl_DX::eraseStrip);
}

void ChimeiCtl_DX::setForeColor(int32_t color)
{
    storeNotifyRedraw(this, m_foreColor, color);
}

void ChimeiCtl_DX::pushSpeed()
{
    m_scroll.setSpeed(m_speed);
    scheduleTick();
}

void ChimeiCtl_DX::pushPause()
{
    m_scroll.setPause(m_scrollStartWait);
    scheduleTick();
}

void ChimeiCtl_DX::setSpeed(int16_t speed)
{
    scrollTick(); // the time so far ran at the old speed
    storeNotifyRedraw(this, m_speed, speed, &ChimeiCtl_DX::pushSpeed);
}

void ChimeiCtl_DX::setScrollStartWait(int32_t ms)
{
    scrollTick();
    storeNotifyRedraw(this, m_scrollStartWait, ms, &ChimeiCtl_DX::pushPause);
}

void ChimeiCtl_DX::setAppearance(int16_t look)
{
    storeNotifyRedraw(this, m_appearance, look, &ChimeiCtl_DX::eraseStrip);
}

void ChimeiCtl_DX::setFontMode(int16_t mode)
{
    storeNotifyRedraw(this, m_fontMode, mode);
}

void ChimeiCtl_DX::setFontBold(bool bold)
{
    m_renderer.setBold(bold);
    storeNotifyRedraw(this, m_fontBold, bold);
}

void ChimeiCtl_DX::setTsugiwaMode(int16_t mode)
{
    // The range is checked before the cast, so the member gets one of the three named values here.
    storeNotifyRedraw(this, m_tsugiwaMode, (mode < 0 || mode > 2) ? Tsugiwa::None : Tsugiwa(mode));
}

void ChimeiCtl_DX::setTsugiwaColor(int32_t color)
{
    storeNotifyRedraw(this, m_tsugiwaColor, color);
}

void ChimeiCtl_DX::setTsugiwaFontMode(int16_t mode)
{
    storeNotifyRedraw(this, m_tsugiwaFontMode, mode);
}

void ChimeiCtl_DX::setTsugiwaBold(bool bold)
{
    storeNotifyRedraw(this, m_tsugiwaBold, bold);
}

void ChimeiCtl_DX::SetChimei(const QString& strText)
{
    eraseStrip();
    if (strText.isEmpty())
        return;

    m_pieces = ChimeiPieces(strText); // the one encoding of the name
    // Set before storeStrip, which takes the colours of a named strip from these two. They keep a
    // later colour change from altering the record of a name already drawn.
    m_drawnFore = m_foreColor;
    m_drawnTsugiwa = m_tsugiwaColor;
    storeStrip(strText, m_tsugiwaMode != Tsugiwa::None);
    m_layout = chimeiLayoutOfPieces(m_pieces.count(), m_pieces.bytes(), m_written.prefix);
    m_look.fore = colorFromRef(m_foreColor).rgb();
    m_look.tsugiwa = colorFromRef(m_tsugiwaColor).rgb();
    m_look.fontMode = m_fontMode;
    m_look.fontBold = m_fontBold;
    m_look.tsugiwaMode = int16_t(m_tsugiwaMode);
    m_look.tsugiwaFontMode = m_tsugiwaFontMode;
    m_look.tsugiwaBold = m_tsugiwaBold;
    // A prefix face outside 0..3 keeps the face of the character drawn last.
    m_look.carriedFace = m_carriedFace;
    // The look above takes the face left by the previous drawing; only then is this replaced by
    // the face of the new name's last character, for the drawing after this one.
    m_carriedFace = DotMatrixRenderer::faceForFontMode(
        m_fontMode, DotMatrixRenderer::horizontalForm(m_pieces.text(m_pieces.count() - 1)));
    m_drawn = true;

    stopScroll();
    m_stripWidth = m_layout.stripWidth;
    m_stripLeft = m_layout.startLeft;
    if (m_kept.width() != std::min(m_stripWidth, keptWidth))
        m_kept = QImage(std::min(m_stripWidth, keptWidth), chimeiHeight, QImage::Format_RGB32);
    // The scroll starts before the picture is drawn. The strip then stands at the right edge, so a
    // kept picture starting at strip column 0 is the right one.
    if (m_layout.scrolls)
        startScroll();
    drawKept(0);
    update();
    scheduleTick();
}

void ChimeiCtl_DX::Refresh()
{
    update();
}

void ChimeiCtl_DX::DrawDot54(int x, int y, const QString& text)
{
    // Strip coordinates become coordinates of the kept picture: with m_keptFrom 540, strip x 594
    // is drawn at 54.
    m_renderer.drawChar(m_kept, x - m_keptFrom, y, text, colorFromRef(m_foreColor), m_fontMode, m_fontBold);
    if (text.isEmpty())
        return;
    m_carriedFace = m_renderer.face();
    m_drawn = true;
    update();
    scheduleTick();
}

void ChimeiCtl_DX::DrawTsugiwa()
{
    m_renderer.setFace(m_carriedFace);
    // The prefix is drawn on a transparent picture of its own and laid over the kept one, so what
    // is there shows between the dots. If the kept part starts past the prefix, it falls outside
    // and nothing changes.
    QImage prefix(prefixWidth, cell, QImage::Format_ARGB32_Premultiplied);
    prefix.fill(Qt::transparent);
    m_renderer.drawPrefix(prefix, int16_t(m_tsugiwaMode), m_tsugiwaFontMode, m_tsugiwaBold,
                          colorFromRef(m_tsugiwaColor));
    QPainter(&m_kept).drawImage(-m_keptFrom, 0, prefix);
    m_carriedFace = m_renderer.face();
    m_drawn = true;
    update();
    scheduleTick();
}

// Cells are cached by their text alone, so those drawn with another look have to go before a
// lookup. The look is the one SetChimei recorded; a property set since then does not reach the
// later parts of a long strip.
void ChimeiCtl_DX::matchCellsToLook() const
{
    if (m_cellsLook == m_look)
        return;
    m_cells.clear();
    m_prefixCell = QImage();
    m_cellsLook = m_look;
}

const QImage& ChimeiCtl_DX::pieceCell(int i) const
{
    const QString text = m_pieces.text(i);
    if (const QImage* known = m_cells.object(text))
        return *known;
    auto* image = new QImage(cell, cell, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    m_renderer.drawChar(*image, 0, 0, text, QColor(m_look.fore), m_look.fontMode, m_look.fontBold);
    // The cache owns the picture from here on. The reference returned holds only until a later
    // insert drops the cell or the cache is cleared, so the caller has to draw it at once.
    m_cells.insert(text, image);
    return *image;
}

void ChimeiCtl_DX::drawStripPart(QImage& target, int from) const
{
    target.fill(colorFromRef(m_written.back));
    if (!m_drawn || m_pieces.count() == 0)
        return;
    matchCellsToLook();
    QPainter painter(&target);
    if (m_written.prefix && from < prefixWidth) {
        if (m_prefixCell.isNull()) {
            m_prefixCell = QImage(prefixWidth, cell, QImage::Format_ARGB32_Premultiplied);
            m_prefixCell.fill(Qt::transparent);
            // Drawing other pieces changes the renderer's face, so the recorded one is set again;
            // the prefix looks the same whenever its cell has to be made anew.
            m_renderer.setFace(m_look.carriedFace);
            m_renderer.drawPrefix(m_prefixCell, m_look.tsugiwaMode, m_look.tsugiwaFontMode,
                                  m_look.tsugiwaBold, QColor(m_look.tsugiwa));
        }
        painter.drawImage(-from, 0, m_prefixCell);
    }
    const int count = m_pieces.count();
    int firstPiece = 0, lastPiece = count - 1;
    // The estimate may take in one piece too many at either end, which the test in the loop skips.
    // With first 0, step 54, from 540 and a width of 2160 it gives pieces 9 to 50; 9 ends at the
    // left edge and 50 starts at the right one, so 10 to 49 are drawn. A step of 0 cannot be
    // divided by, and each piece is tested instead.
    if (m_layout.step > 0) {
        // Pieces whose cell [x, x + 54) meets [from, from + width).
        firstPiece = std::max(0, (from - cell - m_layout.first) / m_layout.step);
        lastPiece = std::min(count - 1, (from + target.width() - m_layout.first) / m_layout.step);
    }
    for (int i = firstPiece; i <= lastPiece; ++i) {
        const int x = m_layout.first + m_layout.step * i - from;
        if (x + cell <= 0 || x >= target.width())
            continue;
        painter.drawImage(x, 0, pieceCell(i));
    }
}

void ChimeiCtl_DX::drawKept(int from)
{
    m_keptFrom = from;
    drawStripPart(m_kept, from);
}

QImage ChimeiCtl_DX::strip() const
{
    if (m_keptFrom == 0 && m_kept.width() >= m_stripWidth)
        return m_kept;
    QImage whole(m_stripWidth, chimeiHeight, QImage::Format_RGB32);
    drawStripPart(whole, 0);
    return whole;
}

qsizetype ChimeiCtl_DX::pictureBytes() const
{
    qsizetype bytes = m_kept.sizeInBytes() + m_prefixCell.sizeInBytes();
    for (const QString& key : m_cells.keys())
        bytes += m_cells.object(key)->sizeInBytes();
    return bytes;
}

void ChimeiCtl_DX::startScroll()
{
    if (m_speed == 0)
        setSpeed(1);
    m_scroll.start(chimeiWidth, m_stripWidth, m_speed, m_scrollStartWait);
    // The pass enters from the right edge at once.
    m_stripLeft = m_scroll.left();
    // Time that passed before the start does not count towards the new pass.
    m_syncedAt = m_clock();
}

void ChimeiCtl_DX::stopScroll()
{
    m_timer.stop();
    if (m_scroll.running())
        m_scroll.stop();
}

QRect ChimeiCtl_DX::stripArea(int left) const
{
    // The strip sits one pixel above the frame, so its top row is cut off and the frame's last row
    // stays background.
    return QRect(left, -1, m_stripWidth, chimeiHeight).intersected(rect());
}

void ChimeiCtl_DX::keepVisiblePart()
{
    if (!m_drawn || m_kept.width() >= m_stripWidth)
        return;
    const int shownFrom = std::clamp(-m_stripLeft, 0, m_stripWidth);
    const int shownTo = std::clamp(chimeiWidth - m_stripLeft, 0, m_stripWidth);
    if (shownFrom >= m_keptFrom && shownTo <= m_keptFrom + m_kept.width())
        return;
    // The kept part starts at the first visible column but never runs past the strip's end. For a
    // strip of 3000 and a kept width of 2160, left -1729 shows columns 1729 to 2161; that is one
    // too far for a part starting at 0, and the new one starts at 840. When the strip comes in
    // from the right again, column 0 is needed and the part is drawn from there.
    drawKept(std::min(shownFrom, m_stripWidth - m_kept.width()));
}

void ChimeiCtl_DX::moveStrip(int left)
{
    const QRect before = stripArea(m_stripLeft);
    m_stripLeft = left;
    keepVisiblePart();
    if (!m_drawn)
        return;
    // Old and new place are repainted together, so the columns the strip has left turn back into
    // background.
    const QRect area = before.united(stripArea(left));
    if (area.isEmpty())
        return;
    update(area);
    Q_EMIT stripMoved(area);
}

void ChimeiCtl_DX::scrollTick()
{
    const int64_t now = m_clock();
    const int64_t elapsed = now - m_syncedAt;
    // Brought up to date even when nothing scrolls, so idle time is not added to a later scroll.
    // Movement follows the clock and not the number of ticks: a late timer delays a step but loses
    // no distance.
    m_syncedAt = now;
    if (!m_scroll.running())
        return;
    if (m_scroll.advance(elapsed))
        moveStrip(m_scroll.left());
    scheduleTick();
}

bool ChimeiCtl_DX::canShowMoves() const
{
    return m_scroll.running() && m_drawn && m_mapped && isVisible() && !window()->isMinimized();
}

void ChimeiCtl_DX::scheduleTick()
{
    if (!canShowMoves()) {
        m_timer.stop();
        return;
    }
    // Rounded up, so the timer does not wake before the move is due: 1500 microseconds give 2 ms.
    // At least 1 ms is kept, as an interval of 0 would fire on each pass of the event loop.
    const int64_t untilMove = (m_scroll.microsUntilMove() + 999) / 1000;
    m_timer.start(int(std::max(untilMove, int64_t(1))));
}

void ChimeiCtl_DX::readProperties(const QVariantMap& p)
{
    readPropertySet(*this, propertyTable(), p);
    // The scroll model holds its own speed and pause, so the values just read are handed on to it.
    m_scroll.setSpeed(m_speed);
    m_scroll.setPause(m_scrollStartWait);
    eraseStrip();
}

QVariantMap ChimeiCtl_DX::writeProperties() const
{
    return writePropertySet(*this, propertyTable());
}

QImage ChimeiCtl_DX::frameImage() const
{
    QImage frame(chimeiWidth, chimeiHeight, QImage::Format_RGB32);
    frame.fill(colorFromRef(m_written.back));
    QPainter painter(&frame);
    painter.drawImage(m_stripLeft + m_keptFrom, -1, m_kept);
    return frame;
}

void ChimeiCtl_DX::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    const QRect kept = QRect(m_stripLeft + m_keptFrom, -1, m_kept.width(), chimeiHeight).intersected(area);
    const QRegion background = QRegion(area).subtracted(kept);
    const QColor back = colorFromRef(shownStrip().back);
    for (const QRect& r : background)
        painter.fillRect(r, back);
    // The source is the same area in the kept picture's coordinates. With m_stripLeft -600 and
    // m_keptFrom 540 the picture starts at frame x -60, so frame pixel (0, 0) comes from its pixel
    // (60, 1).
    if (!kept.isEmpty())
        painter.drawImage(kept, m_kept, kept.translated(-(m_stripLeft + m_keptFrom), 1));
}

void ChimeiCtl_DX::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // the board behind does not start a drag here
}

void ChimeiCtl_DX::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_mapped = true;
    // The control may have been put into another window since it was last shown, so the filter
    // moves along. When it is a window itself, changeEvent sees the state change and no filter is
    // needed.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        if (m_watchedWindow != this)
            m_watchedWindow->installEventFilter(this);
    }
    scrollTick(); // the strip goes where the time says, then the timer resumes
}

void ChimeiCtl_DX::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_mapped = false;
    // Only the timer stops; the scroll model goes on running, and the tick in showEvent makes up
    // for the hidden time.
    m_timer.stop();
}

bool ChimeiCtl_DX::eventFilter(QObject* watched, QEvent* event)
{
    // Minimising stops the timer through scheduleTick, and restoring catches up and starts it
    // again. The event itself is passed on.
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange)
        scrollTick();
    return QWidget::eventFilter(watched, event);
}

void ChimeiCtl_DX::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        scrollTick();
}
