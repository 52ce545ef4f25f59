#pragma once

#include <QColor>

class QWidget;

// Gives a button its own face and caption colours; disabled, it keeps the face and greys the caption
// as the other disabled controls do.
void setButtonFace(QWidget* button, const QColor& face, const QColor& caption);
