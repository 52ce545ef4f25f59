#pragma once

#include <array>
#include <cstdint>

class QColorDialog;
class QWidget;

using CustomColorArray = std::array<int32_t, 17>;

// Loads the first 16 colours of the table into the colour chooser's custom colours (the chooser has 16
// places; the 17th stays in the table untouched), and reads them back.
void loadCustomColors(const CustomColorArray& custom);
void saveCustomColors(CustomColorArray& custom);

// Modal colour chooser starting at colour (0x00BBGGRR). Returns non-zero and stores the choice into
// colour when a colour was chosen; 0 and colour unchanged when cancelled. The custom colours the user
// edits are written back into custom either way.
int Nb3ChooseColor(QWidget* owner, int32_t& colour, CustomColorArray& custom);
