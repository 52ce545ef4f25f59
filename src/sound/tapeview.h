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
    virtual QString soundFile(int n) const = 0; // txtSelectSound(n); 3..6 here
    virtual bool preSoundAlways() const = 0;    // Option2(2) selected
    virtual bool preSoundSync() const = 0;      // Option7(0) selected
};
