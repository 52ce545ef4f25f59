#pragma once

#include <QString>

#include <initializer_list>

class QAbstractButton;
class QLabel;
class QPushButton;
class QWidget;

// Small builders shared by the option pages.
QLabel* noteLabel(const QString& text, QWidget* parent);
QPushButton* dotsButton(QWidget* parent);
// Makes the option buttons one exclusive group (nested groups under one parent would otherwise mix).
void exclusiveGroup(std::initializer_list<QAbstractButton*> buttons, QWidget* owner);
// The name of element index of a legacy control array, such as "Combo4(3)".
QString indexedName(const char* array, int index);
