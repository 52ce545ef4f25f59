/*
 * Runs Qt's colour dialog around a custom colour table owned by the caller. QColorDialog keeps its
 * custom colours in static storage shared by the whole program, so the table is copied in before
 * the dialog opens and copied out after it closes.
 */
#include "platform/dialogs/nb3choosecolor.h"

#include "platform/colorref.h"

#include <QColorDialog>

void loadCustomColors(const CustomColorArray& custom)
{
    const int places = qMin(QColorDialog::customCount(), int(custom.size()));
    for (int i = 0; i < places; ++i)
        QColorDialog::setCustomColor(i, colorFromRef(custom[size_t(i)]));
}

void saveCustomColors(CustomColorArray& custom)
{
    const int places = qMin(QColorDialog::customCount(), int(custom.size()));
    for (int i = 0; i < places; ++i)
        custom[size_t(i)] = refFromColor(QColorDialog::customColor(i));
}

int Nb3ChooseColor(QWidget* owner, int32_t& colour, CustomColorArray& custom)
{
    loadCustomColors(custom);
    QColorDialog dialog(colorFromRef(colour), owner);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Comes before the early return, or custom colours edited in a cancelled dialog would be lost.
    saveCustomColors(custom);
    if (!chosen)
        return 0;
    colour = refFromColor(dialog.selectedColor());
    return 1;
}
