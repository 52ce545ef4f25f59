/*
 * Stands between RunControl and the program's parts, so that the run's logic depends on the
 * RunConsole interface and not on windows or sound classes. It holds references and owns nothing:
 * the parts must outlive it.
 */
#pragma once

#include "runcontrol.h"

class BoardAdapter;
class ConsoleController;
class Form1;
class AnnouncementTape;
class BoardScreens;
class SoundSystem;
class frmCtl;

// The console, the board and the sounds as the timetable run drives them.
class RunConsoleAdapter : public RunConsole
{
  public:
    RunConsoleAdapter(ConsoleController& console, frmCtl& panel, Form1& board, BoardAdapter& boardAdapter,
                      SoundSystem& sound, AnnouncementTape& tape)
        : m_console(console), m_panel(panel), m_board(board), m_boardAdapter(boardAdapter), m_sound(sound),
          m_tape(tape)
    {
    }

    bool pressStep() override;
    bool pressTapeNext() override;
    bool tapeNextEnabled() const override;
    void endWaitingSound() override;
    // RunControl compares this number with the one it noted at a stop request, to tell whether a
    // step belongs to the same command.
    unsigned commandUnderWay() const override;
    void showStrip(bool shown) override;
    void lightStopRequest(bool lit) override;
    void showBoardClock(bool shown, int hours, int minutes) override;
    QString chooseChime() override;
    bool chimePlaying() const override;
    void speak(const QString& text) override;
    void runStateChanged() override;
    // Where NAME/state is published from, once the screens are arranged.
    void setScreens(BoardScreens* screens) { m_screens = screens; }

  private:
    ConsoleController& m_console;
    frmCtl& m_panel;
    Form1& m_board;
    BoardAdapter& m_boardAdapter;
    SoundSystem& m_sound;
    AnnouncementTape& m_tape;
    // Null until setScreens is called, and not owned; runStateChanged checks it.
    BoardScreens* m_screens = nullptr;
};
