#pragma once

#include "platform/dialogs/calldlg111.h"
#include "settings/customcolortable.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QUrl>

#include <functional>

class ColorButton;
class QWidget;

// The resource library's dialogs and the shell's folder opening as the options dialog calls them.
// Defaults are the real ones; tests replace them to answer without a modal loop.
struct OptionDialogs
{
    std::function<int(QWidget*, int32_t&, CustomColorArray&)> chooseColor;
    std::function<QString(QWidget*, int, const QByteArray&, const QString&, const QString&)> fileDlg;
    std::function<QString(QWidget*, const QString&)> folderDlg;
    std::function<int(QWidget*, SystemTime&)> dateDlg;
    std::function<void(const QUrl&)> openUrl;
    // A message box with the error icon and an OK button.
    std::function<void(QWidget*, const QString& text, const QString& title)> errorBox;

    static OptionDialogs standard();
};

// Shared by the pages of the options dialog: the choosers with the dialog as owner and the custom colors.
class OptionChoosers
{
    Q_DECLARE_TR_FUNCTIONS(OptionChoosers)

  public:
    explicit OptionChoosers(QWidget* owner);

    OptionDialogs& dialogs() { return m_dialogs; }
    CustomColorTable& customColors() { return m_customColors; }

    // The folder chooser; empty when cancelled. strDefPath is not used.
    QString GetPathString(const QString& strDefPath = QString());
    // The color chooser for the button; the button takes the color when one is chosen.
    bool GetBtnColor(ColorButton* objBtn);
    // The open-file chooser in mode 0 with filter pairs (description, pattern, ...); empty when cancelled.
    QString chooseFile(const QStringList& filter, const QString& title);
    // The date chooser on a zeroed record; non-zero when a date was chosen.
    int chooseDate(SystemTime& date);
    // Opens text in the desktop's file browser when it names an existing folder; anything else is
    // ignored without a message. Returns whether the browser was asked.
    bool openFolder(const QString& text);

  private:
    QWidget* m_owner;
    OptionDialogs m_dialogs;
    CustomColorTable m_customColors;
};
