#pragma once

#include "backlightoptions.h"
#include "core/backlight.h"

#include "display/boarddisplay.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class ChimeiCtl_DX;
class M_Degit;
class QLabel;
class TicketLabel;
class QTime;

// The fare board: a borderless window cut to a rounded rectangle, with the panel picture behind 70 fare
// cells under their ticket-number labels and the stop-name display. Dragging the background moves it.
class Form1 : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool labelsVisible READ labelsVisible WRITE setLabelsVisible)

  public:
    static constexpr int boardWidth = 621;
    static constexpr int boardHeight = 409;
    static constexpr int fareCells = 70;

    // title, text; shown with the error icon.
    using MessageBox = std::function<void(const QString& title, const QString& text)>;

    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    M_Degit* Degit(int index) const;      // 0..70; 0 is the hidden extra cell
    M_Degit* TimeDegit(int index) const;  // 0 hours, 1 minutes
    QLabel* lblSeiriNum(int index) const; // 1..70
    ChimeiCtl_DX* ChimeiCtl() const { return m_stopName; }
    QTimer* Timer1() { return &m_clockTimer; }

    // What the board shows: its cells, labels, lamp and strip write their drawings here and paint what
    // it holds.
    const BoardDisplay& display() const { return m_display; }
    BoardDisplay& display() { return m_display; }

    // The page of ticket numbers shown, 1..3.
    int ticketPage() const { return m_display.page(); }
    void setTicketPage(int page) { m_display.setPage(page); }
    // Label k's text, 1..70.
    void setLabelText(int k, const QString& text);
    bool labelsVisible() const;
    // The label scheme the pages number from (-1: none yet), with or without leading zeros.
    struct LabelNumbering
    {
        int scheme = -1;
        bool leadingZero = false;
    };
    LabelNumbering labelNumbering() const { return m_labelNumbering; }
    void setLabelNumbering(LabelNumbering numbering) { m_labelNumbering = numbering; }

    // The stop request lamp "つぎ とまります" above the stop name.
    bool stopRequestLit() const;
    void setStopRequestLit(bool lit);

    // A small note over the top-right corner (a refusal of the broker), empty for none; not part of the
    // board's display.
    void setMark(const QString& mark);
    QString mark() const;

    // The clock: hour and minute of time into the two clock cells.
    void showClock(const QTime& time);
    // Shows or hides both clock cells.
    void setClockShown(bool shown);

  public Q_SLOTS:
    void setLabelsVisible(bool visible);

  public:
    // Left and top edge of the window in twips; a saved place from which the board could not be
    // reached on any screen present is moved onto the nearest one.
    void GetFormInfo(int32_t& left, int32_t& top) const;
    void SetFormInfo(int32_t left, int32_t top);

    // The board's picture, drawn unscaled from the top-left; the rest stays grey.
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    // The built-in pictures per backlight state, 0..2.
    QImage imgRes(int index) const;
    void setImgRes(int index, const QImage& picture);
    static QImage builtInPanel();
    // Shows the built-in panel of imgRes(0) and copies it into imgRes(1) and imgRes(2).
    void useBuiltInPanel();

    // Applies a backlight state: panel picture and label colour.
    void Option4_Click(Backlight state, const BacklightOptions& options);
    void setLabelColor(int32_t color);

    void setMessageBox(MessageBox box);
    void showErrorBox(const QString& title, const QString& text) const;

    static QString backlightErrorText(int number);
    static QColor backgroundGrey();

  Q_SIGNALS:
    // Around the format dialog of a cell; the control panel is disabled in between.
    void formatDialogStarted();
    void formatDialogFinished();
    // The window system asks to close the board; the board stays and the program decides.
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Hands the drag to the window system.
    virtual void startWindowMove();

  private:
    void cellDoubleClicked(int index);
    void applyRoundedMask();
    void showCellVisible(int k);
    void showClockCellVisible(int i);
    void repaintFromDisplay();
    void showLabel(int k);

    std::array<M_Degit*, fareCells + 1> m_fareCells{};        // Degit(0..70)
    std::array<M_Degit*, 2> m_clockCells{};                   // TimeDegit(0..1)
    std::array<TicketLabel*, fareCells + 1> m_ticketLabels{}; // lblSeiriNum(1..70)
    ChimeiCtl_DX* m_stopName = nullptr;                       // ChimeiCtl
    QLabel* m_stopRequest = nullptr;
    QLabel* m_mark = nullptr;
    QTimer m_clockTimer; // Timer1
    QImage m_picture;
    std::array<QImage, 3> m_panelPictures; // imgRes(0..2)
    MessageBox m_messageBox;
    BoardDisplay m_display;
    LabelNumbering m_labelNumbering;
};
