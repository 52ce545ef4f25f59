/*
 * Recolours a button through its palette. The caption is set for the active and inactive groups
 * alone, leaving the disabled one untouched.
 */
#include "buttonface.h"

#include <QWidget>

void setButtonFace(QWidget* button, const QColor& face, const QColor& caption)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Active, QPalette::ButtonText, caption);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, caption);
    button->setPalette(palette);
}
