#pragma once

#include "core/ports.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QImage;
class QWidget;

// The services the control panel calls but does not own. An empty hook is skipped, except where
// a default is noted (frmCtl fills those in).
struct PanelHooks
{
    // Last step of the panel's load: sets up speech and the announcement group.
    std::function<void()> checkSpeechEngine;
    // Whether the speech engine was created; decides grpM_Tape when display clear is turned off.
    std::function<bool()> speechAvailable;
    // Shows the options dialog modally and returns when it is closed.
    std::function<void()> showOptions;
    // The version box; default Call_dlg110.
    std::function<void(QWidget* owner, int mode, const QByteArray& textCp932)> showVersion;
    // A Yes/No question with the question icon; true for Yes. Default QMessageBox::question.
    std::function<bool(QWidget* owner, const QString& text, const QString& caption)> ask;
    std::function<void()> closeAllSounds;
    std::function<void()> releaseSpeechEngine;
    std::function<void()> saveSettings;
    // Ends the process at once; default std::quick_exit(0).
    std::function<void()> endProgram;
    // Draws the ticket of a stop into the preview's kept image.
    std::function<void(QImage& picture, const TicketRequest& request)> drawTicket;
};
