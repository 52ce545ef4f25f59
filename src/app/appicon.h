#pragma once

#include <QIcon>

// The program's icon: a small fare display with a lit dot row and digit cells.
QIcon appIcon();
