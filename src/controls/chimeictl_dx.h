#pragma once

#include "dotmatrixrenderer.h"
#include "scrollmodel.h"

#include <QImage>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>
#include <functional>

// The stop-name display: a dark strip of LED dots inside a 432 x 56 frame. Names that fit stand still;
// long ones scroll right to left in an endless loop driven by the control's own timer, so SetChimei
// always returns at once. The strip is rendered once per SetChimei; scrolling only moves it.
class ChimeiCtl_DX : public QWidget
{
    Q_OBJECT

  public:
    using Clock = std::function<int64_t()>; // milliseconds, any origin

    explicit ChimeiCtl_DX(QWidget* parent = nullptr);

    int32_t BackColor() const { return m_backColor; }
    void setBackColor(int32_t color);
    int32_t ForeColor() const { return m_foreColor; }
    void setForeColor(int32_t color);
    int16_t Speed() const { return m_speed; }
    void setSpeed(int16_t speed);
    int32_t ScrollStartWait() const { return m_scrollStartWait; }
    void setScrollStartWait(int32_t ms);
    int16_t Appearance() const { return m_appearance; }
    void setAppearance(int16_t look);
    int16_t FontMode() const { return m_fontMode; }
    void setFontMode(int16_t mode);
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool bold);
    int16_t TsugiwaMode() const { return m_tsugiwaMode; }
    void setTsugiwaMode(int16_t mode);
    int32_t TsugiwaColor() const { return m_tsugiwaColor; }
    void setTsugiwaColor(int32_t color);
    int16_t TsugiwaFontMode() const { return m_tsugiwaFontMode; }
    void setTsugiwaFontMode(int16_t mode);
    bool TsugiwaBold() const { return m_tsugiwaBold; }
    void setTsugiwaBold(bool bold);

    // Shows a name; an empty text blanks the strip and leaves a running scroll going.
    void SetChimei(const QString& strText);
    void Refresh();
    void DrawDot54(int x, int y, const QString& text);
    void DrawTsugiwa();

    void readProperties(const QVariantMap& properties);
    QVariantMap writeProperties() const;

    // For tests and tools: the time source of the scroll and one timer tick by hand.
    void setClock(Clock clock);
    void scrollTick();

    bool isScrolling() const { return m_scroll.running(); }
    int stripLeft() const { return m_stripLeft; }
    int stripWidth() const { return m_strip.width(); }
    const QImage& strip() const { return m_strip; }
    // The name the strip shows; empty once the strip was erased.
    const QString& shownText() const { return m_shownText; }
    const ScrollModel& scrollModel() const { return m_scroll; }
    // What the frame shows: the strip at its left edge, one pixel up, over the background.
    QImage frameImage() const;

    QSize sizeHint() const override { return {chimeiWidth, chimeiHeight}; }
    static constexpr int chimeiWidth = 432;
    static constexpr int chimeiHeight = 56;

  Q_SIGNALS:
    void propertyChanged(const QString& name);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void eraseStrip();
    void startScroll();
    void stopScroll();

    int32_t m_backColor;
    int32_t m_foreColor;
    int16_t m_speed = 5;
    int32_t m_scrollStartWait = 1500;
    int16_t m_appearance = 1;
    int16_t m_fontMode = 0;
    bool m_fontBold = false;
    int16_t m_tsugiwaMode = 0;
    int32_t m_tsugiwaColor;
    int16_t m_tsugiwaFontMode = 0;
    bool m_tsugiwaBold = false;

    QImage m_strip;
    QString m_shownText;
    int m_stripLeft = 0;
    DotMatrixRenderer m_renderer;
    ScrollModel m_scroll;
    QTimer m_timer;
    Clock m_clock;
    int64_t m_lastTick = 0;
};
