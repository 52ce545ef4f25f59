#pragma once

#include <QFrame>
#include <QStringList>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The console's strip for a timetable run: start and pause, the speed, the timetable's clock, the
// run's clock on the board, the stop request and its chime, the day's trips and the announcement line
// (the one just spoken and the next), and the live mark while following. It only shows and emits; the program
// runs the trip. Display clear locks start and pause, the speed, the trips and the stop request.
class RunPanel : public QFrame
{
    Q_OBJECT

  public:
    static constexpr int HeightPx = 58;
    static constexpr int LiveMarkWidthPx = 150;

    explicit RunPanel(QWidget* parent = nullptr);

    void setRunning(bool running);
    void setRunEnabled(bool enabled);
    void setLocked(bool locked);
    // The trips offered, by their first departure ("HH:MM"), and the one chosen.
    void setTrips(const QStringList& departures, int chosen);
    void setSpeed(int speed); // 1, 10 or 60
    void setClockText(const QString& text);
    void setBoardClock(bool on);
    void setTapeLine(const QString& spoken, const QString& next);
    // What went wrong with the timetable, in place of the announcement line.
    void setStatus(const QString& text);
    // The "live" mark of a console that follows a real bus, in place of the trips; empty: not
    // following. While it shows, the run cannot be started: the feed moves the board.
    void setLiveMark(const QString& mark);
    QString liveMark() const;
    // 運行 and 降車, for the console's keys.
    QAbstractButton* runButton() const;
    QAbstractButton* stopRequestButton() const;

  Q_SIGNALS:
    void runToggled(bool run);
    void speedChosen(int speed);
    void tripChosen(int index);
    void boardClockToggled(bool on);
    void stopRequestClicked();
    void chimeSoundClicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void applyEnabled();
    void placeSecondLine();
    // The line under the buttons, across the strip's width (the console's), elided only beyond it.
    void showLine(const QString& text);

    bool m_runEnabled = false;
    bool m_locked = false;
    bool m_live = false;
    QString m_line;
    int m_lineLeft = 72; // right of the trip list or the live mark
    QPushButton* m_run = nullptr;
    QComboBox* m_trip = nullptr;
    QComboBox* m_speed = nullptr;
    QLabel* m_clock = nullptr;
    QCheckBox* m_boardClock = nullptr;
    QPushButton* m_stopRequest = nullptr;
    QPushButton* m_chime = nullptr;
    QLabel* m_tapeLine = nullptr;
    QLabel* m_liveMark = nullptr;
};
