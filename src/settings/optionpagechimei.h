#pragma once

#include <QGroupBox>

class ColorButton;
class OptionChoosers;
class OptionFields;
class QComboBox;

// Page 3: colors, typefaces and the "next is" prefix of the stop-name display. Controls by name:
// background and text color Command9(0), Command9(1), font list Combo3, bold Check4; prefix list
// Combo6, prefix color Command9(2), prefix font list Combo5, prefix bold Check5.
class OptionPageChimei : public QGroupBox
{
    Q_OBJECT
  public:
    OptionPageChimei(OptionChoosers& choosers, OptionFields& fields, QWidget* parent = nullptr);

  private:
    ColorButton* colorButton(int index, int32_t color, QWidget* frame);
    QComboBox* list(const char* name, const QStringList& items, QWidget* frame);

    OptionChoosers& m_choosers;
    OptionFields& m_fields;
};
