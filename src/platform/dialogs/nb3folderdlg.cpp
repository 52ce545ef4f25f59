/*
 * Leaves choosing a folder to Qt's static directory dialog, which blocks until closed.
 */
#include "platform/dialogs/nb3folderdlg.h"

#include <QFileDialog>

QString Nb3FolderDlg(QWidget* owner, const QString& prompt)
{
    return QFileDialog::getExistingDirectory(owner, prompt);
}
