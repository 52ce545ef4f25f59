#pragma once

#include "chimeilayout.h"
#include "chimeipieces.h"
#include "display/boarddisplay.h"
#include "dotmatrixrenderer.h"
#include "platform/colorref.h"
#include "propertyset.h"
#include "scrollmodel.h"

#include <QCache>
#include <QImage>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <span>

// The stop-name display: a dark strip of LED dots inside a 432 x 56 frame. Names that fit stand still;
// long ones scroll right to left in an endless loop driven by the control's own timer, so SetChimei
// always returns at once. The strip's picture is kept for the part the frame can show (all of it for
// names up to keptWidth pixels), drawn from a cache of rendered pieces; scrolling only moves it.
// The timer runs only while a move can show: not for a blank or standing strip, not while the control
// is hidden or minimised, and it wakes only when the strip's whole-pixel position changes.
// What the strip shows (name, prefix, colours, speed, pause) lives in the control's store, a board's
// display or its own; the kept picture is drawn from what the control last wrote there.
class ChimeiCtl_DX : public QWidget
{
    Q_OBJECT
    // The saved properties (propertyset.h), each set by its slot set<Name>.
    Q_PROPERTY(int32_t BackColor MEMBER m_backColor)
    Q_PROPERTY(int32_t ForeColor MEMBER m_foreColor)
    // The console's bar offers 1 to 2000; 0 is taken as 1 when a scroll starts.
    Q_PROPERTY(int16_t Speed MEMBER m_speed)
    Q_CLASSINFO("Speed", "0 2000")
    Q_PROPERTY(int32_t ScrollStartWait MEMBER m_scrollStartWait)
    Q_PROPERTY(int16_t Appearance MEMBER m_appearance)
    Q_PROPERTY(int16_t FontMode MEMBER m_fontMode)
    Q_PROPERTY(bool FontBold MEMBER m_fontBold)
    Q_PROPERTY(Tsugiwa TsugiwaMode MEMBER m_tsugiwaMode)
    Q_PROPERTY(int32_t TsugiwaColor MEMBER m_tsugiwaColor)
    Q_PROPERTY(int16_t TsugiwaFontMode MEMBER m_tsugiwaFontMode)
    Q_PROPERTY(bool TsugiwaBold MEMBER m_tsugiwaBold)

  public:
    using Clock = std::function<int64_t()>; // milliseconds, any origin

    // The "次は" prefix: none, with a small "は", or with both characters the same size. A saved set
    // may hold another value, which shows no prefix.
    enum class Tsugiwa : int16_t { None = 0, SmallHa = 1, SameSize = 2 };
    Q_ENUM(Tsugiwa)

    // A new control: dark grey with the stop-name dots.
    explicit ChimeiCtl_DX(QWidget* parent = nullptr);
    // A control whose properties all hold the defaults of a saved set.
    struct Pristine
    {
    };
    explicit ChimeiCtl_DX(Pristine, QWidget* parent = nullptr);

    int32_t BackColor() const { return m_backColor; }
    int32_t ForeColor() const { return m_foreColor; }
    int16_t Speed() const { return m_speed; }
    int32_t ScrollStartWait() const { return m_scrollStartWait; }
    int16_t Appearance() const { return m_appearance; }
    int16_t FontMode() const { return m_fontMode; }
    bool FontBold() const { return m_fontBold; }
    int16_t TsugiwaMode() const { return int16_t(m_tsugiwaMode); }
    int32_t TsugiwaColor() const { return m_tsugiwaColor; }
    int16_t TsugiwaFontMode() const { return m_tsugiwaFontMode; }
    bool TsugiwaBold() const { return m_tsugiwaBold; }

  public Q_SLOTS:
    void setBackColor(int32_t color);
    void setForeColor(int32_t color);
    void setSpeed(int16_t speed);
    void setScrollStartWait(int32_t ms);
    void setAppearance(int16_t look);
    void setFontMode(int16_t mode);
    void setFontBold(bool bold);
    void setTsugiwaMode(int16_t mode);
    void setTsugiwaColor(int32_t color);
    void setTsugiwaFontMode(int16_t mode);
    void setTsugiwaBold(bool bold);

  public:
    // Where the strip shown lives; the control writes each drawing and property there. Without one the
    // control holds its own.
    struct ShownStore
    {
        std::function<DisplayStrip()> read;
        std::function<void(const DisplayStrip&)> write;
    };
    void setShownStore(ShownStore store);
    DisplayStrip shownStrip() const;
    // Draws the store's strip when it holds another than the control drew (a change made to the store
    // itself): its name, prefix and colours.
    void followShown();

    // Shows a name; an empty text blanks the strip and leaves a running scroll going.
    void SetChimei(const QString& strText);
    void Refresh();
    // Draw on the kept picture at strip coordinates; a long strip's later redraws do not repeat them.
    void DrawDot54(int x, int y, const QString& text);
    void DrawTsugiwa();

    // Every saved property, in the order read and written; boards that repeat another walk it too.
    static std::span<const StoredProperty> propertyTable() { return storedProperties<ChimeiCtl_DX>(); }
    void readProperties(const QVariantMap& properties);
    QVariantMap writeProperties() const;

    // For tests and tools: the time source of the scroll, and bringing the scroll up to the clock's time
    // by hand (the timer does the same).
    void setClock(Clock clock);
    void scrollTick();

    bool isScrolling() const { return m_scroll.running(); }
    // Milliseconds the scroll timer waits for its next wake-up; -1 while it does not run.
    int tickInterval() const { return m_timer.isActive() ? m_timer.interval() : -1; }
    int stripLeft() const { return m_stripLeft; }
    int stripWidth() const { return m_stripWidth; }
    // The whole strip; a strip longer than the kept part is drawn for the call.
    QImage strip() const;
    // The name the strip shows; empty once the strip was erased.
    QString shownText() const { return shownStrip().text; }
    // Whether the shown name has the "次は" prefix before it.
    bool prefixShown() const { return shownStrip().prefix; }
    const ScrollModel& scrollModel() const { return m_scroll; }
    // What the frame shows: the strip at its left edge, one pixel up, over the background.
    QImage frameImage() const;
    // Bytes held by the kept picture and the piece cache.
    qsizetype pictureBytes() const;

    QSize sizeHint() const override { return {chimeiWidth, chimeiHeight}; }
    static constexpr int chimeiWidth = 432;
    static constexpr int chimeiHeight = 56;
    static constexpr int keptWidth = 40 * DotMatrixRenderer::cellSize;

  Q_SIGNALS:
    void propertyChanged(const QString& name);
    // The frame area that changed with a move of the strip (also handed to update()).
    void stripMoved(const QRect& area);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // What SetChimei drew with; a long strip's later parts are drawn with the same.
    struct Look
    {
        QRgb fore = 0, tsugiwa = 0;
        int16_t fontMode = 0, tsugiwaMode = 0, tsugiwaFontMode = 0;
        bool fontBold = false, tsugiwaBold = false;
        DotMatrixRenderer::Face carriedFace = DotMatrixRenderer::Face::Gothic;
        bool operator==(const Look&) const = default;
    };

    void eraseStrip();
    void storeStrip(const QString& text, bool prefix);
    void pushSpeed();
    void pushPause();
    void startScroll();
    void stopScroll();
    void moveStrip(int left);
    void keepVisiblePart();
    void drawKept(int from);
    void drawStripPart(QImage& target, int from) const;
    void matchCellsToLook() const;
    const QImage& pieceCell(int i) const;
    QRect stripArea(int left) const;
    bool canShowMoves() const;
    void scheduleTick();

    void setUp();

    int32_t m_backColor = DefaultColor::grey;
    int32_t m_foreColor = DefaultColor::savedStopNameDots;
    int16_t m_speed = 5;
    int32_t m_scrollStartWait = 1500;
    int16_t m_appearance = 1;
    int16_t m_fontMode = 0;
    bool m_fontBold = false;
    Tsugiwa m_tsugiwaMode = Tsugiwa::None;
    int32_t m_tsugiwaColor = DefaultColor::tsugiwaDots;
    int16_t m_tsugiwaFontMode = 0;
    bool m_tsugiwaBold = false;

    ShownStore m_store;
    DisplayStrip m_own;     // the store of a control without one
    DisplayStrip m_written; // the strip last written to the store, the one the kept picture shows
    int32_t m_drawnFore = 0, m_drawnTsugiwa = 0; // of the name shown
    ChimeiPieces m_pieces;                       // of the name shown, none while blank
    ChimeiLayout m_layout;
    Look m_look;
    int m_stripWidth = chimeiWidth;
    QImage m_kept;      // the strip from m_keptFrom on
    int m_keptFrom = 0; // strip x of the kept picture's first column
    bool m_drawn = false;
    mutable DotMatrixRenderer m_renderer;
    mutable QCache<QString, QImage> m_cells; // piece text -> its dots on a transparent 54 x 56 cell
    mutable Look m_cellsLook;
    mutable QImage m_prefixCell;
    DotMatrixRenderer::Face m_carriedFace = DotMatrixRenderer::Face::Gothic; // of the last drawing

    int m_stripLeft = 0;
    ScrollModel m_scroll;
    QTimer m_timer;
    Clock m_clock;
    int64_t m_syncedAt = 0;
    bool m_mapped = false;
    QWidget* m_watchedWindow = nullptr; // for its minimising and restoring
};
