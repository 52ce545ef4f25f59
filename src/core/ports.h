#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

// What the running core needs of the windows and services around it. The windows implement these;
// tests use fakes that record the calls.

// What the board is doing, for those who read it.
enum class BoardPhase {
    LampTest, // a reset's lamp test
    Shown,    // a stop shown whole
    Cleared,  // display clear
};

// The fare board: fare cells 0..70 (0 is the board's hidden extra cell), the two clock cells and the
// stop-name display.
class BoardPort
{
  public:
    virtual ~BoardPort() = default;
    virtual void setFareValue(int cell, const QVariant& value) = 0;
    // lampTest true lights every segment, false blanks the cell.
    virtual void resetFareCell(int cell, bool lampTest) = 0;
    virtual int tsugiwaMode() const = 0;
    virtual void setTsugiwaMode(int mode) = 0;
    virtual void setChimei(const QString& text) = 0;
    virtual void setScrollSpeed(int speed) = 0;                      // ChimeiCtl.Speed
    virtual void setScrollStartWait(int ms) = 0;                     // ChimeiCtl.ScrollStartWait
    virtual void setClockRunning(bool running) = 0;                  // Timer1
    virtual bool clockVisible() const = 0;                           // TimeDegit(0)
    virtual void setClockValue(int index, const QString& value) = 0; // TimeDegit(0..1)
    virtual void setBoardEnabled(bool enabled) = 0;
    virtual void setBoardCaption(const QString& caption) = 0;
    // The changes between holdDisplay(true) and holdDisplay(false) reach the board's readers as one.
    virtual void holdDisplay(bool hold) = 0;
    // Said at once, also inside a hold.
    virtual void setPhase(BoardPhase phase) = 0;
    // The row's fares of ticket numbers 1..150 as the board shows them, index 0 for ticket 1.
    virtual void setShownFares(const std::array<int16_t, 150>& fares) = 0;
};

// Which date the ticket preview prints.
enum class TicketDate {
    EachPrint, // the system date at each print
    AtReset,   // the system date of the last reset
    Fixed,     // the date set in the options
};

// The information digits the board can show in a fare cell of its own.
enum class InfoDigit {
    Position,
    TicketNumber,
    RouteNumber,
    DataColumn,
};

// The console's own sounds.
enum class ConsoleSound {
    Route, // a section chosen, and every reset
    Key,   // a key or a route chosen
};

enum class StepDirection {
    Back,
    Forward,
};

// The player's slots: a sound cuts off the one before it on its own slot only.
enum class SoundSlot {
    Console,      // the console's sounds and the reset
    Step,         // the step sound, an announcement stepped back
    Announcement, // the sound before an announcement
    StopRequest,  // the stop request's chime
};
inline constexpr SoundSlot soundSlots[] = {SoundSlot::Console, SoundSlot::Step, SoundSlot::Announcement,
                                           SoundSlot::StopRequest};

// The slot's name with the sound device, "S1".."S4".
inline QString soundSlotName(SoundSlot slot)
{
    return QStringLiteral("S%1").arg(int(slot) + 1);
}

// The live option values, read at the moment they are needed.
class OptionsPort
{
  public:
    virtual ~OptionsPort() = default;
    virtual QString fareFolder() const = 0;
    virtual QString announcementFolder() const = 0;
    virtual QString consoleSound(ConsoleSound sound) const = 0;
    // At each step either the one step sound, or the sound for the flag 1..3 found in the stop's
    // flag column; no sound for another flag.
    virtual bool stepSoundAlways() const = 0;
    virtual QString stepSound() const = 0;
    virtual QString stepSoundForFlag(int flag) const = 0; // null unless 1..3
    virtual int stepFlagColumn() const = 0;               // fare column 1.., 0 for none
    virtual bool stepSoundSync() const = 0;
    virtual bool infoDigitShown(InfoDigit digit) const = 0;
    virtual int infoDigitCell(InfoDigit digit) const = 0; // 0..70
    virtual bool positionFromZero() const = 0;
    virtual int infoDataColumn() const = 0; // the fare column DataColumn shows, 1..
    virtual TicketDate ticketDate() const = 0;
    virtual QString fixedDate() const = 0;
    virtual bool usePreview() const = 0;
    virtual QString pluginPath() const = 0;
    virtual int tsugiwaOption() const = 0; // the prefix mode of rows after the first
};

struct TicketRequest
{
    QString pluginPath;
    QString chimei;
    QString date;
    QString time;
    int32_t routeNumber = 0;
    int16_t seiriNum = 0;
    int16_t position = 0;
    int16_t company = -1;
};

// The control panel: late-night switch, stepping buttons and the ticket preview.
class PanelPort
{
  public:
    virtual ~PanelPort() = default;
    virtual bool lateNight() const = 0;
    // The child fare switch: 0 when off, else the unit a child fare is rounded up to (1, 5 or 10).
    virtual int childFareUnit() const = 0;
    virtual int companyIndex() const = 0; // the company chosen, -1 for none
    virtual void setSteppingEnabled(bool enabled) = 0;
    // The folder the last reset looked for its route file in, when it did not find it; empty when it did.
    virtual void setSearchedFolder(const QString& folder) = 0;
    virtual void clearPreview() = 0;
    virtual void drawTicket(const TicketRequest& request) = 0;
    virtual void repaintPreview() = 0;
};

class SoundPort
{
  public:
    virtual ~SoundPort() = default;
    virtual void PlaySoundFile(const QString& path, SoundSlot slot, bool sync, int pauseMs) = 0;
};

class AnnouncementPort
{
  public:
    virtual ~AnnouncementPort() = default;
    virtual void LoadAnnouncements(const QString& folder, const QString& route) = 0;
};

// Message boxes, the message queue and the clock.
class HostPort
{
  public:
    virtual ~HostPort() = default;
    // An OK box without icon, captioned with the program's title.
    virtual void showMessage(const QString& text) = 0;
    // Lets the windows handle what is waiting in the queue.
    virtual void yield() = 0;
    // Waits ms milliseconds; the windows repaint, clicks wait until afterwards.
    virtual void sleep(int ms) = 0;
    virtual QDateTime now() const = 0;
};

struct RunnerPorts
{
    BoardPort* board = nullptr;
    OptionsPort* options = nullptr;
    PanelPort* panel = nullptr;
    SoundPort* sound = nullptr;
    AnnouncementPort* announcements = nullptr;
    HostPort* host = nullptr;
};
