#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Small builders shared by the option pages.
QLabel* noteLabel(const QString& text, QWidget* parent);
QPushButton* dotsButton(QWidget* parent);
