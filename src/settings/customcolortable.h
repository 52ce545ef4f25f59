#pragma once

#include "platform/dialogs/nb3choosecolor.h"

// The program-wide table of the color chooser's 17 custom colors, kept for the run; the settings file
// stores it. frmOption owns the one instance.
class CustomColorTable
{
  public:
    CustomColorArray& colors() { return m_colors; }
    const CustomColorArray& colors() const { return m_colors; }

  private:
    CustomColorArray m_colors{};
};
