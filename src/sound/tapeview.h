#pragma once

#include <QString>

class QObject;

// The announcement group of the control panel (the frame and its four buttons).
class TapeView
{
  public:
    virtual ~TapeView() = default;
    virtual void setGroupEnabled(bool enabled) = 0;
    virtual void setGroupCaption(const QString& caption) = 0;
    // cmdTapeNext, cmdTapeBack, cmdTapeStop and cmdTapeSet together.
    virtual void setButtonsEnabled(bool enabled) = 0;
    // The owner window of the voice settings dialog.
    virtual QObject* dialogOwner() const = 0;
};

// The live options the announcements read.
class TapeOptions
{
  public:
    virtual ~TapeOptions() = default;
    // The sound before an announcement: always the one, or the one for the entry's flag 1..3.
    virtual bool preSoundAlways() const = 0;
    virtual QString preSound() const = 0;
    virtual QString preSoundForFlag(int flag) const = 0; // null unless 1..3
    virtual bool preSoundSync() const = 0;
};
