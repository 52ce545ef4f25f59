/*
 * Ties each row of optionBindings to one widget and moves values between those widgets and a
 * SettingsRecord. A field's number minus one is its index in both optionBindings and m_controls,
 * so the two arrays run in step. adopt fills m_controls by name and checks the widget's class
 * once; the reads and writes then cast without checking again. They also use the pointers without
 * a null test, so every row needs its control first, which checkComplete verifies. Nothing is
 * cached: a read returns what the widget holds at that moment.
 */
#include "settings/optionfields.h"

#include "controls/checkvalue.h"
#include "platform/vberror.h"
#include "settings/colorbutton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The static casts in the rest of the file rest on this test. A Text row may be a line edit or a
// label, and a row of kind None accepts no control, so adopting one under its name stops the
// program.
bool hasKind(const QWidget* control, OptionKind kind)
{
    switch (kind) {
    case OptionKind::Check:
        return qobject_cast<const QCheckBox*>(control);
    case OptionKind::List:
        return qobject_cast<const QComboBox*>(control);
    case OptionKind::Option:
        return qobject_cast<const QRadioButton*>(control);
    case OptionKind::Text:
        return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QLabel*>(control);
    case OptionKind::Color:
        return qobject_cast<const ColorButton*>(control);
    case OptionKind::None:
        return false;
    }
    return false;
}

// For Check, List and Option rows only: any other kind would fall into the default branch and be
// cast to a radio button. An empty selection in a list reads as -1.
int16_t readValue(OptionKind kind, const QWidget* control)
{
    switch (kind) {
    case OptionKind::Check:
        return int16_t(checkValue(static_cast<const QCheckBox*>(control)));
    case OptionKind::List:
        return int16_t(static_cast<const QComboBox*>(control)->currentIndex());
    default:
        // True is -1 here, as in Visual Basic, so callers compare with zero instead of 1.
        return static_cast<const QRadioButton*>(control)->isChecked() ? int16_t(-1) : int16_t(0);
    }
}

// As the user would: True selects the button, False clears it and may leave its group with none.
void setOptionValue(QRadioButton* button, bool on)
{
    // Selecting a button, or clearing one that is already clear, needs no special handling; Qt
    // clears the partners of a newly selected button.
    if (on || !button->isChecked()) {
        button->setChecked(on);
        return;
    }
    QButtonGroup* group = button->group();
    // Qt does not let the checked button of an exclusive group be unchecked, so the group's rule
    // and the button's own autoExclusive must both be lifted before setChecked(false) can work.
    if (group)
        group->setExclusive(false);
    const bool autoExclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (group)
        group->setExclusive(true);
}

// The range checks come before the control is touched, so a refused value leaves that control as
// it was.
void writeValue(OptionKind kind, QWidget* control, int16_t value)
{
    switch (kind) {
    case OptionKind::Check:
        if (value < 0 || value > 2)
            throw VbError(VbError::InvalidPropertyValue);
        setCheckValue(static_cast<QCheckBox*>(control), value);
        break;
    case OptionKind::List: {
        auto* list = static_cast<QComboBox*>(control);
        // -1 is allowed and clears the selection. A list of 5 entries takes -1 to 4, and 5 throws;
        // an unfilled list takes only -1, so lists must be filled before a record is loaded.
        if (value < -1 || value >= list->count())
            throw VbError(VbError::InvalidPropertyValue);
        list->setCurrentIndex(value);
        break;
    }
    default:
        setOptionValue(static_cast<QRadioButton*>(control), value != 0);
        break;
    }
}

QString readText(const QWidget* control)
{
    // adopt let in only line edits and labels for text, so whatever is not a line edit is cast to
    // a label.
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    return static_cast<const QLabel*>(control)->text();
}

void writeText(QWidget* control, const QString& text)
{
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->setText(text);
    else
        static_cast<QLabel*>(control)->setText(text);
}

// The index in the option bindings of a field of the options dialog.
int indexOf(int number)
{
    // Field numbers start at 1: field 1 has index 0, and field kOptionFieldCount has the last one.
    // A record field beyond that has no control in the dialog and ends the program.
    if (number > kOptionFieldCount)
        qFatal("field %d of the settings file is not in the options dialog", number);
    return number - 1;
}

// Takes a member pointer of whatever type, so number, color and text fields share one lookup.
template <class T> int indexOf(T SettingsRecord::*field)
{
    return indexOf(fieldNumber(field));
}

} // namespace

void OptionFields::adopt(QWidget* control, const QString& name)
{
    control->setObjectName(name);
    // The loop does not stop at the first match, so one control serves every row that bears its
    // name. A name that no row has is still set as the objectName, and the control is not kept.
    for (size_t i = 0; i < optionBindings.size(); ++i) {
        const SettingsField& binding = optionBindings[i];
        if (name != QLatin1String(binding.control))
            continue;
        // Adopting the same control again is accepted; a different one for a row already filled is
        // not.
        if (!hasKind(control, binding.kind) || (m_controls[i] && m_controls[i] != control))
            qFatal("no single control of the right kind named %s", binding.control);
        m_controls[i] = control;
    }
}

void OptionFields::checkComplete() const
{
    for (size_t i = 0; i < optionBindings.size(); ++i)
        if (!m_controls[i])
            qFatal("no control named %s", optionBindings[i].control);
}

QComboBox* OptionFields::list(int16_t SettingsRecord::*field) const
{
    // The cast is unchecked: the field must be one whose row is of kind List.
    return static_cast<QComboBox*>(m_controls[size_t(indexOf(field))]);
}

void OptionFields::get(SettingsRecord& record) const
{
    for (int i = 0; i < kOptionFieldCount; ++i) {
        const SettingsField& b = optionBindings[size_t(i)];
        const QWidget* control = m_controls[size_t(i)];
        // The kind also decides which of the row's member pointers is used: text, color or value.
        switch (b.kind) {
        case OptionKind::Text:
            record.*b.text = readText(control);
            break;
        case OptionKind::Color:
            record.*b.color = static_cast<const ColorButton*>(control)->BackColor();
            break;
        default:
            record.*b.value = readValue(b.kind, control);
            break;
        }
    }
}

void OptionFields::setFields(const SettingsRecord& record, int first, int last) const
{
    // Both ends are included: first 3 and last 5 write indexes 2, 3 and 4. The order matters
    // because each write can run change handlers that see the controls written so far.
    for (int i = indexOf(first); i <= indexOf(last); ++i) {
        const SettingsField& b = optionBindings[size_t(i)];
        QWidget* control = m_controls[size_t(i)];
        switch (b.kind) {
        case OptionKind::Text:
            writeText(control, record.*b.text);
            break;
        case OptionKind::Color:
            static_cast<ColorButton*>(control)->setBackColor(record.*b.color);
            break;
        default:
            writeValue(b.kind, control, record.*b.value);
            break;
        }
    }
}

int32_t OptionFields::number(size_t index) const
{
    // index counts from zero and is not a field number, hence the + 1 in the message.
    const OptionKind kind = optionBindings[index].kind;
    if (kind == OptionKind::Text)
        qFatal("field %d of the settings file is a text", int(index) + 1);
    if (kind == OptionKind::Color)
        return static_cast<const ColorButton*>(m_controls.at(index))->BackColor();
    return readValue(kind, m_controls.at(index));
}

int16_t OptionFields::value(int16_t SettingsRecord::*field) const
{
    const int i = indexOf(field);
    return readValue(optionBindings[size_t(i)].kind, m_controls[size_t(i)]);
}

int32_t OptionFields::color(int32_t SettingsRecord::*field) const
{
    return static_cast<const ColorButton*>(m_controls[size_t(indexOf(field))])->BackColor();
}

QString OptionFields::text(QString SettingsRecord::*field) const
{
    return readText(m_controls[size_t(indexOf(field))]);
}

void OptionFields::setValue(int16_t SettingsRecord::*field, int16_t value) const
{
    const int i = indexOf(field);
    // Throws VbError for a value the control refuses, just as loading a whole record does.
    writeValue(optionBindings[size_t(i)].kind, m_controls[size_t(i)], value);
}

void OptionFields::setColor(int32_t SettingsRecord::*field, int32_t color) const
{
    static_cast<ColorButton*>(m_controls[size_t(indexOf(field))])->setBackColor(color);
}

void OptionFields::setText(QString SettingsRecord::*field, const QString& text) const
{
    writeText(m_controls[size_t(indexOf(field))], text);
}
