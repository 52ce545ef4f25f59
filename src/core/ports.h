#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

// What the running core needs of the windows and services around it. The windows implement these;
// tests use fakes that record the calls.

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
};

// The live option values, read at the moment they are needed.
class OptionsPort
{
  public:
    virtual ~OptionsPort() = default;
    virtual QString fareFolder() const = 0;         // Text2(0)
    virtual QString announcementFolder() const = 0; // Text2(1)
    virtual QString soundFile(int n) const = 0;     // txtSelectSound(n), 0..10
    virtual bool stepSoundAlways() const = 0;       // Option2(0)
    virtual bool stepSoundSync() const = 0;         // Option6(0)
    virtual int stepSoundColumn() const = 0;        // Combo1 list index
    virtual int infoCheck(int i) const = 0;         // Check3(i) value, 0..4
    virtual int infoList(int i) const = 0;          // Combo4(i) list index, 0..4
    virtual int ticketDateOption() const = 0;       // selected Option4(0..2)
    virtual QString fixedDate() const = 0;          // Label10
    virtual int usePreview() const = 0;             // chkUseSeiriPrev value
    virtual QString pluginPath() const = 0;         // txtSeiriPlgDir
    virtual int tsugiwaOption() const = 0;          // Combo6 list index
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
    virtual int lateNight() const = 0;    // Check2 value
    virtual int companyIndex() const = 0; // Combo1 list index
    virtual void setSteppingEnabled(bool enabled) = 0;
    virtual void clearPreview() = 0;
    virtual void drawTicket(const TicketRequest& request) = 0;
    virtual void repaintPreview() = 0;
};

class SoundPort
{
  public:
    virtual ~SoundPort() = default;
    virtual void PlaySoundFile(const QString& path, const QString& slot, bool sync, int pauseMs) = 0;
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
