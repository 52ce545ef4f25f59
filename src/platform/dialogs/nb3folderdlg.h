#pragma once

#include <QString>

class QWidget;

// Modal folder chooser showing prompt as its title. Returns the chosen folder, empty when cancelled.
QString Nb3FolderDlg(QWidget* owner, const QString& prompt);
