#pragma once

// The options dialog's controls found by their names, as the settings bindings find them.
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

template <class T> T* named(const QWidget& window, const QString& name)
{
    T* control = window.findChild<T*>(name);
    if (!control)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return control;
}

template <class T> T* named(const QWidget& window, const char* name)
{
    return named<T>(window, QLatin1String(name));
}

// Element index of a control array, such as named<QComboBox>(dialog, "Combo4", 3) for "Combo4(3)".
template <class T> T* named(const QWidget& window, const char* array, int index)
{
    return named<T>(window, QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index));
}
