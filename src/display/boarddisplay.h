#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>

// What the board shows, in one place: the window, the mirrors, the web page and NAME/state all read it.
// Colours are 0x00BBGGRR.

enum class DisplayPhase {
    Off,      // before the first reset
    LampTest, // every segment lit and "系統選別中" while a reset holds
    Shown,    // a stop shown
    Cleared,  // display clear
};

QString phaseName(DisplayPhase phase);
// Off for a name it does not know.
DisplayPhase phaseFromName(const QString& name, bool* ok = nullptr);

struct DisplayCell
{
    QString text; // as drawn, after the cell's format rules; "" for a blank cell
    bool visible = false;
    int32_t back = 0;
    int32_t unlit = 0;
    int32_t lit = 0;

    bool operator==(const DisplayCell&) const = default;
};

struct DisplayStrip
{
    QString text;        // the stop name shown; empty when the strip is blank
    bool prefix = false; // "次は" before it
    int speed = 5;
    int pause = 1500; // ms before a long name scrolls
    int32_t fore = 0;
    int32_t back = 0;
    int32_t prefixColor = 0;

    bool operator==(const DisplayStrip&) const = default;
};

class BoardDisplay : public QObject
{
    Q_OBJECT

  public:
    static constexpr int fareCellCount = 71; // 0..70; 0 is the hidden extra cell
    static constexpr int clockCellCount = 2;
    static constexpr int labelCount = 70; // 1..70
    static constexpr int fareCount = 150; // ticket numbers 1..150
    using Fares = std::array<int, fareCount>;

    explicit BoardDisplay(QObject* parent = nullptr);

    const DisplayCell& fareCell(int k) const { return m_fareCells[size_t(k)]; }
    const DisplayCell& clockCell(int i) const { return m_clockCells[size_t(i)]; }
    // The ticket-number label over cell k, 1..70, as shown; empty when hidden.
    const QString& label(int k) const { return m_labels[size_t(k - 1)]; }
    int32_t labelColor() const { return m_labelColor; }
    const DisplayStrip& strip() const { return m_strip; }
    bool stopRequest() const { return m_stopRequest; }
    int page() const { return m_page; }
    DisplayPhase phase() const { return m_phase; }
    int backlight() const { return m_backlight; }
    // The row's fares of ticket numbers 1..150 as the board shows them (late night doubled from the
    // stop it was shown at, 0 before the section, -1 kept).
    const Fares& fares() const { return m_fares; }
    // Milliseconds since the epoch of the last change.
    qint64 changedAt() const { return m_changedAt; }

    void setFareCell(int k, const DisplayCell& cell);
    void setClockCell(int i, const DisplayCell& cell);
    void setLabel(int k, const QString& shown);
    void setLabelColor(int32_t color);
    void setStrip(const DisplayStrip& strip);
    void setStopRequest(bool lit);
    void setPage(int page);
    void setPhase(DisplayPhase phase);
    void setBacklight(int state);
    void setFares(const Fares& fares);

    // Changes between hold() and the last release() come as one changed(), at that release. Changes
    // outside a hold come as one changed() at the next turn of the event loop.
    void hold();
    void release();
    // Says the changes so far at once, also inside a hold.
    void flush();
    // Something drawn changed that this model does not hold (a cell's size, a face): readers of the
    // look are told, as of any change.
    void touch();

  Q_SIGNALS:
    void changed();

  private:
    template <class T> void store(T& field, const T& value);
    void emitChanged();

    std::array<DisplayCell, fareCellCount> m_fareCells;
    std::array<DisplayCell, clockCellCount> m_clockCells;
    std::array<QString, labelCount> m_labels;
    int32_t m_labelColor = 0x00FFFFFF;
    DisplayStrip m_strip;
    bool m_stopRequest = false;
    int m_page = 1;
    DisplayPhase m_phase = DisplayPhase::Off;
    int m_backlight = -1;
    Fares m_fares{};
    qint64 m_changedAt = 0;
    int m_holds = 0;
    bool m_dirty = false;
    QTimer m_soon;
};

// Holds a display for a scope.
class DisplayHold
{
  public:
    explicit DisplayHold(BoardDisplay& display) : m_display(display) { m_display.hold(); }
    ~DisplayHold() { m_display.release(); }
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

  private:
    BoardDisplay& m_display;
};
