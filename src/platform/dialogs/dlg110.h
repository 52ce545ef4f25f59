#pragma once

#include <QByteArray>

class QWidget;

// The modal version box: shows textCp932 (code page 932, CR LF line ends) with an OK button and
// returns 1 when it is closed. mode is 1, the only kind of box the library offers.
int Call_dlg110(QWidget* owner, int mode, const QByteArray& textCp932);
