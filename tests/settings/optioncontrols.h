#pragma once

// The options dialog's controls, found by their names as the settings bindings name them.
#include "findcontrol.h"

#include "settings/colorbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
