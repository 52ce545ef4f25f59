/*
 * Runs the choosers of the options dialog through a table of replaceable functions, with one owner
 * window for all of them. The constructor fills the table with the real dialogs, and each method
 * looks its function up at the time of the call, so a replacement made later through dialogs()
 * takes effect. The custom colors live here too and are handed to every color choice, which lets
 * the buttons share them.
 */
#include "settings/optionchoosers.h"

#include "platform/dialogs/nb3choosecolor.h"
#include "platform/dialogs/nb3filedlg.h"
#include "platform/dialogs/nb3folderdlg.h"
#include "settings/colorbutton.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>

OptionDialogs OptionDialogs::standard()
{
    OptionDialogs dialogs;
    dialogs.chooseColor = Nb3ChooseColor;
    dialogs.fileDlg = Nb3FileDlg;
    dialogs.folderDlg = Nb3FolderDlg;
    dialogs.dateDlg = Call_dlg111;
    dialogs.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    dialogs.errorBox = [](QWidget* owner, const QString& text, const QString& title) {
        // The title and text change places here, since QMessageBox expects the title first.
        QMessageBox::critical(owner, title, text);
    };
    return dialogs;
}

OptionChoosers::OptionChoosers(QWidget* owner) : m_owner(owner), m_dialogs(OptionDialogs::standard()) {}

QString OptionChoosers::GetPathString(const QString&)
{
    return m_dialogs.folderDlg(m_owner, tr("フォルダーを選択してください"));
}

bool OptionChoosers::GetBtnColor(ColorButton* objBtn)
{
    int32_t color = objBtn->BackColor();
    // The chooser starts from the button's present color and writes its choice into the local
    // copy, so a result of 0 leaves the button untouched.
    if (m_dialogs.chooseColor(m_owner, color, m_customColors.colors()) == 0)
        return false;
    objBtn->setBackColor(color);
    return true;
}

QString OptionChoosers::chooseFile(const QStringList& filter, const QString& title)
{
    return m_dialogs.fileDlg(m_owner, 0, Nb3FilterBytes(filter), QString(), title);
}

int OptionChoosers::chooseDate(SystemTime& date)
{
    date = SystemTime{};
    return m_dialogs.dateDlg(m_owner, date);
}

bool OptionChoosers::openFolder(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QFileInfo folder(text);
    if (!folder.isDir())
        return false;
    // The path is made absolute first, because a relative one would not form a complete file URL.
    m_dialogs.openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
    return true;
}
