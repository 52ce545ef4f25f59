#include "chimeictl_dx.h"

#include "chimeilayout.h"
#include "platform/colorref.h"
#include "platform/encoding.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace {

constexpr int32_t designBackColor = 4210752;
constexpr int32_t designForeColor = 8438015;
constexpr int32_t defaultTsugiwaColor = 7977471;

// Defaults of the saved property set, which differ from a new instance's for the two colours.
constexpr int32_t savedBackColor = 8421504;
constexpr int32_t savedForeColor = 48895;

} // namespace

ChimeiCtl_DX::ChimeiCtl_DX(QWidget* parent)
    : QWidget(parent), m_backColor(designBackColor), m_foreColor(designForeColor),
      m_tsugiwaColor(defaultTsugiwaColor), m_strip(chimeiWidth, chimeiHeight, QImage::Format_RGB32)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(chimeiWidth, chimeiHeight);
    eraseStrip();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(int(ScrollModel::stepMicros / 1000));
    connect(&m_timer, &QTimer::timeout, this, &ChimeiCtl_DX::scrollTick);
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
    m_lastTick = m_clock();
}

void ChimeiCtl_DX::eraseStrip()
{
    m_shownText.clear();
    m_strip.fill(colorFromRef(m_backColor));
    update();
}

void ChimeiCtl_DX::setBackColor(int32_t color)
{
    m_backColor = color;
    Q_EMIT propertyChanged(QStringLiteral("BackColor"));
    eraseStrip();
}

void ChimeiCtl_DX::setForeColor(int32_t color)
{
    m_foreColor = color;
    Q_EMIT propertyChanged(QStringLiteral("ForeColor"));
}

void ChimeiCtl_DX::setSpeed(int16_t speed)
{
    m_speed = speed;
    m_scroll.setSpeed(speed);
    Q_EMIT propertyChanged(QStringLiteral("Speed"));
}

void ChimeiCtl_DX::setScrollStartWait(int32_t ms)
{
    m_scrollStartWait = ms;
    m_scroll.setPause(ms);
    Q_EMIT propertyChanged(QStringLiteral("ScrollStartWait"));
}

void ChimeiCtl_DX::setAppearance(int16_t look)
{
    m_appearance = look;
    Q_EMIT propertyChanged(QStringLiteral("Appearance"));
    eraseStrip();
}

void ChimeiCtl_DX::setFontMode(int16_t mode)
{
    m_fontMode = mode;
    Q_EMIT propertyChanged(QStringLiteral("FontMode"));
}

void ChimeiCtl_DX::setFontBold(bool bold)
{
    m_renderer.setBold(bold);
    m_fontBold = bold;
    Q_EMIT propertyChanged(QStringLiteral("FontBold"));
}

void ChimeiCtl_DX::setTsugiwaMode(int16_t mode)
{
    m_tsugiwaMode = (mode < 0 || mode > 2) ? int16_t(0) : mode;
    Q_EMIT propertyChanged(QStringLiteral("TsugiwaMode"));
}

void ChimeiCtl_DX::setTsugiwaColor(int32_t color)
{
    m_tsugiwaColor = color;
    Q_EMIT propertyChanged(QStringLiteral("TsugiwaColor"));
}

void ChimeiCtl_DX::setTsugiwaFontMode(int16_t mode)
{
    m_tsugiwaFontMode = mode;
    Q_EMIT propertyChanged(QStringLiteral("TsugiwaFontMode"));
}

void ChimeiCtl_DX::setTsugiwaBold(bool bold)
{
    m_tsugiwaBold = bold;
    Q_EMIT propertyChanged(QStringLiteral("TsugiwaBold"));
}

void ChimeiCtl_DX::SetChimei(const QString& strText)
{
    eraseStrip();
    if (strText.isEmpty())
        return;

    const int bytes = LenB_ASCII(strText);
    const ChimeiLayout layout = chimeiLayout(bytes, m_tsugiwaMode != 0);
    if (m_strip.width() != layout.stripWidth) {
        m_strip = QImage(layout.stripWidth, chimeiHeight, QImage::Format_RGB32);
        m_strip.fill(colorFromRef(m_backColor));
    }
    if (m_tsugiwaMode != 0)
        DrawTsugiwa();
    for (int i = 1; i <= layout.pieces; ++i) {
        const QString piece = Cp932::decode(MidB_ASCII(strText, 2 * i - 1, 2));
        DrawDot54(layout.first + layout.step * (i - 1), 0, piece);
    }

    m_shownText = strText;
    stopScroll();
    m_stripLeft = layout.startLeft;
    if (layout.scrolls)
        startScroll();
    update();
}

void ChimeiCtl_DX::Refresh()
{
    update();
}

void ChimeiCtl_DX::DrawDot54(int x, int y, const QString& text)
{
    m_renderer.drawChar(m_strip, x, y, text, colorFromRef(m_foreColor), m_fontMode, m_fontBold);
}

void ChimeiCtl_DX::DrawTsugiwa()
{
    m_renderer.drawPrefix(m_strip, m_tsugiwaMode, m_tsugiwaFontMode, m_tsugiwaBold,
                          colorFromRef(m_tsugiwaColor));
}

void ChimeiCtl_DX::startScroll()
{
    if (m_speed == 0)
        setSpeed(1);
    m_scroll.start(chimeiWidth, m_strip.width(), m_speed, m_scrollStartWait);
    // The pass enters from the right edge at once.
    m_stripLeft = m_scroll.left();
    m_lastTick = m_clock();
    m_timer.start();
}

void ChimeiCtl_DX::stopScroll()
{
    m_timer.stop();
    if (m_scroll.running())
        m_scroll.stop();
}

void ChimeiCtl_DX::scrollTick()
{
    const int64_t now = m_clock();
    const int64_t elapsed = now - m_lastTick;
    m_lastTick = now;
    if (!m_scroll.running())
        return;
    if (m_scroll.advance(elapsed)) {
        m_stripLeft = m_scroll.left();
        update();
    }
}

void ChimeiCtl_DX::readProperties(const QVariantMap& p)
{
    m_backColor = p.value(QStringLiteral("BackColor"), savedBackColor).toInt();
    m_foreColor = p.value(QStringLiteral("ForeColor"), savedForeColor).toInt();
    m_speed = int16_t(p.value(QStringLiteral("Speed"), 5).toInt());
    m_scrollStartWait = p.value(QStringLiteral("ScrollStartWait"), 1500).toInt();
    m_appearance = int16_t(p.value(QStringLiteral("Appearance"), 1).toInt());
    m_fontMode = int16_t(p.value(QStringLiteral("FontMode"), 0).toInt());
    m_fontBold = p.value(QStringLiteral("FontBold"), false).toBool();
    m_tsugiwaMode = int16_t(p.value(QStringLiteral("TsugiwaMode"), 0).toInt());
    m_tsugiwaColor = p.value(QStringLiteral("TsugiwaColor"), defaultTsugiwaColor).toInt();
    m_tsugiwaFontMode = int16_t(p.value(QStringLiteral("TsugiwaFontMode"), 0).toInt());
    m_tsugiwaBold = p.value(QStringLiteral("TsugiwaBold"), false).toBool();
    m_scroll.setSpeed(m_speed);
    m_scroll.setPause(m_scrollStartWait);
    eraseStrip();
}

QVariantMap ChimeiCtl_DX::writeProperties() const
{
    QVariantMap p;
    auto put = [&p](const char* key, const QVariant& value, const QVariant& byDefault) {
        if (value != byDefault)
            p.insert(QLatin1String(key), value);
    };
    put("BackColor", m_backColor, savedBackColor);
    put("ForeColor", m_foreColor, savedForeColor);
    put("Speed", int(m_speed), 5);
    put("ScrollStartWait", m_scrollStartWait, 1500);
    put("Appearance", int(m_appearance), 1);
    put("FontMode", int(m_fontMode), 0);
    put("FontBold", m_fontBold, false);
    put("TsugiwaMode", int(m_tsugiwaMode), 0);
    put("TsugiwaColor", m_tsugiwaColor, defaultTsugiwaColor);
    put("TsugiwaFontMode", int(m_tsugiwaFontMode), 0);
    put("TsugiwaBold", m_tsugiwaBold, false);
    return p;
}

QImage ChimeiCtl_DX::frameImage() const
{
    QImage frame(chimeiWidth, chimeiHeight, QImage::Format_RGB32);
    frame.fill(colorFromRef(m_backColor));
    QPainter painter(&frame);
    painter.drawImage(m_stripLeft, -1, m_strip);
    return frame;
}

void ChimeiCtl_DX::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colorFromRef(m_backColor));
    painter.drawImage(m_stripLeft, -1, m_strip);
}

void ChimeiCtl_DX::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // the board behind does not start a drag here
}
