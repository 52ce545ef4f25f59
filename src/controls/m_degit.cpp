/*
 * Turns a value and its format rules into right-aligned text, puts that text with the colours into
 * a store, and paints from the store. A redrawing setter runs redraw, which builds the text
 * through visibleText and hands it to drawText; that records the size, writes the store and asks
 * for a repaint. paintEvent then reads the store back, so a change made there by someone else
 * shows as well. FillZero, ZeroMode, Shift and UserSet are stored and notified without a redraw,
 * and the format ones show at the next drawing.
 */
#include "m_degit.h"

#include "digitpictures.h"
#include "platform/colorref.h"
#include "platform/dialogs/dlg100.h"
#include "platform/vbvalue.h"
#include "segmentrenderer.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

constexpr int16_t defaultKeta = 4;

QVariant defaultValue()
{
    // The kind matters as well as the number: a saved set leaves out a value only when its kind
    // and number both match this default, so a double 0 is written.
    return QVariant::fromValue<qint16>(0);
}

bool isNumber(const QVariant& t, double n)
{
    return Vb::readsAsNumber(t) && Vb::toNumber(t) == n;
}

// An invalid QVariant is not text and does not count as empty here.
bool isEmptyText(const QVariant& t)
{
    return t.typeId() == QMetaType::QString && t.toString().isEmpty();
}

// Zero rules: what zero, minus one and the empty text look like.
QVariant applyZeroMode(QVariant t, int zeroMode)
{
    const QVariant zero = QVariant::fromValue<qint16>(0);
    switch (zeroMode) {
    case 0:
        if (isNumber(t, 0) || isEmptyText(t))
            return QString();
        break;
    case 1:
        if (isNumber(t, 0) || isEmptyText(t))
            return zero;
        break;
    case 2:
        // The -1 is tested first and returned as zero at once, so the blanking of zero below does
        // not catch it: -1 shows 0, while 0 shows nothing.
        if (isNumber(t, -1))
            return zero;
        if (isNumber(t, 0))
            return QString();
        break;
    case 3:
        if (isNumber(t, -1) || isNumber(t, 0) || isEmptyText(t))
            return zero;
        break;
    // Negative modes, which setZeroMode lets through, end here and leave the value as it is.
    default:
        break;
    }
    return t;
}

} // namespace

M_Degit::M_Degit(QWidget* parent)
    : QWidget(parent), m_unlitColor(DefaultColor::unlitSegment), m_litColor(DefaultColor::litSegment),
      m_keta(defaultKeta), m_value(defaultValue()), m_backColor(DefaultColor::grey)
{
    // Qt does not erase the background of an opaque widget, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
    m_pictureSize = size();
    m_own = {QString(), false, m_backColor, m_unlitColor, m_litColor};
}

void M_Degit::setShownStore(ShownStore store)
{
    // Read before the store is replaced, so the new store starts with what the cell showed until
    // now.
    DisplayCell shown = shownCell();
    m_store = std::move(store);
    if (m_store.write)
        m_store.write(shown);
    update();
}

DisplayCell M_Degit::shownCell() const
{
    if (m_store.read)
        return m_store.read();
    DisplayCell own = m_own;
    // Visibility is asked for at each read, because hiding or showing the cell does not write
    // m_own.
    own.visible = !isHidden();
    return own;
}

void M_Degit::followShown()
{
    if (m_store.read && m_store.read() != m_written)
        update();
}

void M_Degit::storeShown(const QString& text)
{
    const DisplayCell shown{text, !isHidden(), m_backColor, m_unlitColor, m_litColor};
    // Set before the write, so a store that calls followShown from inside its write finds no
    // difference and causes no second repaint.
    m_written = shown;
    if (m_store.write)
        m_store.write(shown);
    else
        m_own = shown;
}

void M_Degit::setBaseForeColor(int32_t color)
{
    storeNotifyRedraw(this, m_unlitColor, color, &M_Degit::redraw);
}

void M_Degit::setDegitForeColor(int32_t color)
{
    storeNotifyRedraw(this, m_litColor, color, &M_Degit::redraw);
}

void M_Degit::setFillZero(int16_t digits)
{
    // Limited by the digit count at the time of the call; a later setKeta does not adjust it. A
    // negative count passes unchanged.
    storeNotifyRedraw(this, m_fillZero, std::min(digits, m_keta));
}

void M_Degit::setZeroMode(int16_t mode)
{
    storeNotifyRedraw(this, m_zeroMode, mode >= 4 ? int16_t(0) : mode);
}

void M_Degit::setShift(int16_t positions)
{
    // At least one position stays for the value: with 4 digits a shift of 9 becomes 3.
    storeNotifyRedraw(this, m_shift,
                      std::clamp<int16_t>(positions, 0, std::max<int16_t>(0, int16_t(m_keta - 1))));
}

void M_Degit::setKeta(int16_t digits)
{
    // A count out of range falls back to 4 rather than to the nearest limit, so 16 gives 4, not
    // 15.
    storeNotifyRedraw(this, m_keta, (digits <= 0 || digits > maxKeta) ? defaultKeta : digits,
                      &M_Degit::resizeToClass);
}

void M_Degit::setDegitSize(int16_t size)
{
    storeNotifyRedraw(this, m_sizeClass, (size == 1 || size == 2 || size == 3) ? size : int16_t(0),
                      &M_Degit::resizeToClass);
}

void M_Degit::setDegitStyle(int16_t style)
{
    storeNotifyRedraw(this, m_digitStyle, style, &M_Degit::redraw);
}

void M_Degit::setValue(const QVariant& value)
{
    storeNotifyRedraw(this, m_value, value, &M_Degit::redraw);
}

void M_Degit::setUserSet(bool userSet)
{
    storeNotifyRedraw(this, m_userSet, userSet);
}

void M_Degit::setBackColor(int32_t color)
{
    storeNotifyRedraw(this, m_backColor, color, &M_Degit::redraw);
}

void M_Degit::ResetDegit(int16_t nMode)
{
    // The format is set aside because it would alter the test picture: with a shift of 1, "8888"
    // would show as "888 ". Only setValue redraws, so restoring the format afterwards leaves the
    // picture alone. The new value stays in m_value, and the next redraw formats it with the
    // restored rules.
    const int16_t shift = m_shift, zeroMode = m_zeroMode, fillZero = m_fillZero;
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(nMode == -1 ? QString(m_keta, QLatin1Char('8')) : QString());
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

int M_Degit::ShowSetDlg()
{
    int16_t zeroMode = m_zeroMode, shift = m_shift, fillZero = m_fillZero;
    const int result = Call_dlg100(this, m_keta, zeroMode, shift, fillZero);
    // Stored directly, so no propertyChanged is sent for these three, and the redraw follows
    // whatever the result.
    m_zeroMode = zeroMode;
    m_shift = shift;
    m_fillZero = fillZero;
    redraw();
    return result;
}

QString M_Degit::visibleText() const
{
    // The zero rule comes before the filling, so a zero it puts in can still be filled to several
    // digits.
    QVariant t = applyZeroMode(m_value, m_zeroMode);
    if (m_fillZero != 0 && Vb::readsAsNumber(t))
        t = Vb::zeroFilled(Vb::toNumber(t), m_fillZero);
    QString s = Vb::toText(t);
    // Trailing spaces push the text left and the cut drops what leaves the cell: with 4 digits and
    // a shift of 1, "1234" becomes "1234 " and then "234 ".
    if (m_shift >= 1)
        s += QString(m_shift, QLatin1Char(' '));
    return m_keta > 0 ? s.right(m_keta) : QString();
}

void M_Degit::redraw()
{
    // Replaces a text set by showText, so a colour change also brings back the cell's own value.
    drawText(visibleText());
}

void M_Degit::showText(const QString& text)
{
    drawText(text);
}

void M_Degit::drawText(const QString& text)
{
    m_plain = false;
    // The size is fixed here and not at paint time; a resize alone keeps the old picture size
    // until the next drawing. The minimum of 1 x 1 keeps the image from being null.
    m_pictureSize = size().expandedTo(QSize(1, 1));
    storeShown(text);
    update();
}

void M_Degit::drawPicture(QImage& picture, const DisplayCell& shown) const
{
    picture.fill(colorFromRef(shown.back));
    if (m_plain)
        return;
    const SegmentRenderer::SizeClass sizeClass = SegmentRenderer::sizeClass(m_sizeClass);
    // The shared pictures are copied position by position, which fits only a width of exactly
    // m_keta digits.
    if (m_keta > 0 && picture.width() == m_keta * sizeClass.digitWidth) {
        DigitPictures::Look look;
        look.face = SegmentRenderer::faceForStyle(m_digitStyle);
        look.digitSize = m_sizeClass;
        look.height = picture.height();
        look.back = colorFromRef(shown.back).rgb();
        look.unlit = colorFromRef(shown.unlit).rgb();
        look.lit = colorFromRef(shown.lit).rgb();
        DigitPictures::of(look).drawCell(picture, m_keta, shown.text);
    } else {
        // A cell whose width is no whole number of positions (a saved extent) paints its segments.
        SegmentRenderer::CellPicture cell;
        cell.back = colorFromRef(shown.back);
        cell.unlit = colorFromRef(shown.unlit);
        cell.lit = colorFromRef(shown.lit);
        cell.keta = m_keta;
        cell.digitSize = m_sizeClass;
        cell.digitStyle = m_digitStyle;
        cell.text = shown.text;
        SegmentRenderer::drawCell(picture, cell);
    }
}

QImage M_Degit::picture() const
{
    QImage picture(m_pictureSize, QImage::Format_RGB32);
    drawPicture(picture, shownCell());
    return picture;
}

void M_Degit::resizeToClass()
{
    // The resize must come before redraw, which takes the picture size from the widget.
    resize(sizeHint());
    updateGeometry();
    redraw();
}

QSize M_Degit::sizeHint() const
{
    const SegmentRenderer::SizeClass size = SegmentRenderer::sizeClass(m_sizeClass);
    return {m_keta * size.digitWidth, size.height};
}

void M_Degit::readProperties(const QVariantMap& p)
{
    readPropertySet(*this, propertyTable(), p);
    m_plain = true;
    // The empty text carries the colours just read into the store.
    storeShown(QString());
    update();
}

QVariantMap M_Degit::writeProperties() const
{
    return writePropertySet(*this, propertyTable());
}

void M_Degit::paintEvent(QPaintEvent*)
{
    const DisplayCell shown = shownCell();
    // Remembered so that followShown compares the store with what is on screen.
    m_written = shown;
    QPainter painter(this);
    // The picture has the size of the last drawing and may be smaller than the widget, so the rest
    // needs the back colour.
    painter.fillRect(rect(), colorFromRef(shown.back));
    if (m_plain)
        return;
    QImage picture(m_pictureSize, QImage::Format_RGB32);
    drawPicture(picture, shown);
    painter.drawImage(0, 0, picture);
}

void M_Degit::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // a press on a cell never reaches the board behind it
}

void M_Degit::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT DblClick();
}
