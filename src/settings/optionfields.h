#pragma once

#include "settings/record/settingsfields.h"

#include <array>

class QComboBox;
class QString;
class QWidget;

// The controls of the option bindings, handed over by the pages as they build them, and the reads and
// writes of the settings record's fields of the options dialog through them.
class OptionFields
{
  public:
    // Gives control its legacy name ("Combo4(3)"); the control of a field of that name (its row's
    // control) is kept as the field's. A second control for one field, or one of another kind, is a
    // fault of the build.
    void adopt(QWidget* control, const QString& name);
    // Stops the program when a field has no control: the dialog is built whole.
    void checkComplete() const;
    QComboBox* list(int16_t SettingsRecord::*field) const;

    // Copies every field from its control; the record's other fields are left alone.
    void get(SettingsRecord& record) const;
    // Puts the fields from first to last, in file order, into their controls as a user would, so
    // their change handlers run. A value a control refuses (a list index the list does not have, a
    // check value outside 0..2) throws VbError 380; what was applied before stays. A true option
    // value selects its button, which clears its partners; a false one is left to the partners.
    template <class First, class Last>
    void set(const SettingsRecord& record, First SettingsRecord::*first, Last SettingsRecord::*last) const
    {
        setFields(record, fieldNumber(first), fieldNumber(last));
    }

    // The number of option binding index as its control holds it now: a check box's, list's or option
    // button's value, a color button's color.
    int32_t number(size_t index) const;
    // The value of one field as its control holds it now.
    int16_t value(int16_t SettingsRecord::*field) const;
    int32_t color(int32_t SettingsRecord::*field) const;
    QString text(QString SettingsRecord::*field) const;

    void setValue(int16_t SettingsRecord::*field, int16_t value) const;
    void setColor(int32_t SettingsRecord::*field, int32_t color) const;
    void setText(QString SettingsRecord::*field, const QString& text) const;

  private:
    void setFields(const SettingsRecord& record, int first, int last) const;

    std::array<QWidget*, kOptionFieldCount> m_controls{};
};
