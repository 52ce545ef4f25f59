#include "m_degit.h"

#include "platform/colorref.h"
#include "platform/dialogs/dlg100.h"
#include "platform/vbvalue.h"
#include "segmentrenderer.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int32_t defaultBaseForeColor = 9868950;
constexpr int32_t defaultDegitForeColor = 7525112;
constexpr int16_t defaultKeta = 4;
constexpr int32_t defaultBackColor = 8421504;

QVariant defaultValue()
{
    return QVariant::fromValue<qint16>(0);
}

bool isNumber(const QVariant& t, double n)
{
    return Vb::readsAsNumber(t) && Vb::toNumber(t) == n;
}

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
        if (isNumber(t, -1))
            return zero;
        if (isNumber(t, 0))
            return QString();
        break;
    case 3:
        if (isNumber(t, -1) || isNumber(t, 0) || isEmptyText(t))
            return zero;
        break;
    default:
        break;
    }
    return t;
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    return a.typeId() == b.typeId() && a == b;
}

} // namespace

M_Degit::M_Degit(QWidget* parent)
    : QWidget(parent), m_baseForeColor(defaultBaseForeColor), m_degitForeColor(defaultDegitForeColor),
      m_keta(defaultKeta), m_value(defaultValue()), m_backColor(defaultBackColor)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
    m_picture = QImage(size(), QImage::Format_RGB32);
    m_picture.fill(colorFromRef(m_backColor));
}

void M_Degit::setBaseForeColor(int32_t color)
{
    m_baseForeColor = color;
    Q_EMIT propertyChanged(QStringLiteral("BaseForeColor"));
    redraw();
}

void M_Degit::setDegitForeColor(int32_t color)
{
    m_degitForeColor = color;
    Q_EMIT propertyChanged(QStringLiteral("DegitForeColor"));
    redraw();
}

void M_Degit::setFillZero(int16_t digits)
{
    m_fillZero = std::min(digits, m_keta);
    Q_EMIT propertyChanged(QStringLiteral("FillZero"));
}

void M_Degit::setZeroMode(int16_t mode)
{
    m_zeroMode = mode >= 4 ? int16_t(0) : mode;
    Q_EMIT propertyChanged(QStringLiteral("ZeroMode"));
}

void M_Degit::setShift(int16_t positions)
{
    m_shift = std::clamp<int16_t>(positions, 0, std::max<int16_t>(0, int16_t(m_keta - 1)));
    Q_EMIT propertyChanged(QStringLiteral("Shift"));
}

void M_Degit::setKeta(int16_t digits)
{
    m_keta = (digits <= 0 || digits > 15) ? defaultKeta : digits;
    Q_EMIT propertyChanged(QStringLiteral("Keta"));
    resizeToClass();
}

void M_Degit::setDegitSize(int16_t size)
{
    m_degitSize = (size == 1 || size == 2 || size == 3) ? size : int16_t(0);
    Q_EMIT propertyChanged(QStringLiteral("DegitSize"));
    resizeToClass();
}

void M_Degit::setDegitStyle(int16_t style)
{
    m_degitStyle = style;
    Q_EMIT propertyChanged(QStringLiteral("DegitStyle"));
    redraw();
}

void M_Degit::setValue(const QVariant& value)
{
    m_value = value;
    Q_EMIT propertyChanged(QStringLiteral("Value"));
    redraw();
}

void M_Degit::setUserSet(bool userSet)
{
    m_userSet = userSet;
    Q_EMIT propertyChanged(QStringLiteral("UserSet"));
}

void M_Degit::setBackColor(int32_t color)
{
    m_backColor = color;
    Q_EMIT propertyChanged(QStringLiteral("BackColor"));
    redraw();
}

void M_Degit::ResetDegit(int16_t nMode)
{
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
    m_zeroMode = zeroMode;
    m_shift = shift;
    m_fillZero = fillZero;
    redraw();
    return result;
}

QString M_Degit::visibleText() const
{
    QVariant t = applyZeroMode(m_value, m_zeroMode);
    if (m_fillZero != 0 && Vb::readsAsNumber(t))
        t = Vb::zeroFilled(Vb::toNumber(t), m_fillZero);
    QString s = Vb::toText(t);
    if (m_shift >= 1)
        s += QString(m_shift, QLatin1Char(' '));
    return m_keta > 0 ? s.right(m_keta) : QString();
}

void M_Degit::redraw()
{
    drawText(visibleText());
}

void M_Degit::showText(const QString& text)
{
    drawText(text);
}

void M_Degit::drawText(const QString& text)
{
    m_shownText = text;
    m_plain = false;
    if (m_picture.size() != size())
        m_picture = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    SegmentRenderer::CellPicture cell;
    cell.back = colorFromRef(m_backColor);
    cell.unlit = colorFromRef(m_baseForeColor);
    cell.lit = colorFromRef(m_degitForeColor);
    cell.keta = m_keta;
    cell.degitSize = m_degitSize;
    cell.degitStyle = m_degitStyle;
    cell.text = text;
    SegmentRenderer::drawCell(m_picture, cell);
    update();
}

void M_Degit::resizeToClass()
{
    resize(sizeHint());
    updateGeometry();
    redraw();
}

QSize M_Degit::sizeHint() const
{
    const SegmentRenderer::SizeClass size = SegmentRenderer::sizeClass(m_degitSize);
    return {m_keta * size.digitWidth, size.height};
}

void M_Degit::readProperties(const QVariantMap& p)
{
    m_baseForeColor = p.value(QStringLiteral("BaseForeColor"), defaultBaseForeColor).toInt();
    m_degitForeColor = p.value(QStringLiteral("DegitForeColor"), defaultDegitForeColor).toInt();
    m_fillZero = int16_t(p.value(QStringLiteral("FillZero"), 0).toInt());
    m_zeroMode = int16_t(p.value(QStringLiteral("ZeroMode"), 0).toInt());
    m_shift = int16_t(p.value(QStringLiteral("Shift"), 0).toInt());
    m_keta = int16_t(p.value(QStringLiteral("Keta"), defaultKeta).toInt());
    m_degitSize = int16_t(p.value(QStringLiteral("DegitSize"), 0).toInt());
    m_degitStyle = int16_t(p.value(QStringLiteral("DegitStyle"), 0).toInt());
    m_value = p.value(QStringLiteral("Value"), defaultValue());
    m_userSet = p.value(QStringLiteral("UserSet"), true).toBool();
    m_backColor = p.value(QStringLiteral("BackColor"), defaultBackColor).toInt();
    m_picture.fill(colorFromRef(m_backColor));
    m_shownText.clear();
    m_plain = true;
    update();
}

QVariantMap M_Degit::writeProperties() const
{
    QVariantMap p;
    auto put = [&p](const char* key, const QVariant& value, const QVariant& byDefault) {
        if (!sameValue(value, byDefault))
            p.insert(QLatin1String(key), value);
    };
    put("BaseForeColor", m_baseForeColor, defaultBaseForeColor);
    put("DegitForeColor", m_degitForeColor, defaultDegitForeColor);
    put("FillZero", int(m_fillZero), 0);
    put("ZeroMode", int(m_zeroMode), 0);
    put("Shift", int(m_shift), 0);
    put("Keta", int(m_keta), int(defaultKeta));
    put("DegitSize", int(m_degitSize), 0);
    put("DegitStyle", int(m_degitStyle), 0);
    put("Value", m_value, defaultValue());
    put("UserSet", m_userSet, true);
    put("BackColor", m_backColor, defaultBackColor);
    return p;
}

void M_Degit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colorFromRef(m_backColor));
    painter.drawImage(0, 0, m_picture);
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
