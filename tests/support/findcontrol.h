#pragma once

#include <QWidget>

// The control named name (its legacy name, e.g. "Command2(1)") below root; a missing one ends the test.
template <typename T = QWidget> T* control(const QObject* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

template <typename T = QWidget> T* control(const QObject* root, const char* name)
{
    return control<T>(root, QString::fromLatin1(name));
}

template <typename T = QWidget> T* control(const QObject* root, const char* name, int index)
{
    return control<T>(root,
                      QLatin1String(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'));
}
