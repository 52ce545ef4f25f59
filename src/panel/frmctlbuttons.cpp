/*
 * Looks up buttons the console and its two entry panels already hold, so code outside can click
 * the same widgets the mouse does.
 */
#include "frmctl.h"
#include "keypadpanel.h"
#include "listentrypanel.h"

#include <QCheckBox>
#include <QPushButton>

QAbstractButton* frmCtl::keypadKey(int index) const
{
    return m_keypadPanel->key(index);
}

QAbstractButton* frmCtl::resetButton(bool keypad) const
{
    return keypad ? m_keypadPanel->resetButton() : m_listPanel->resetButton();
}

QAbstractButton* frmCtl::stepButton(StepDirection direction) const
{
    return m_stepButtons[direction == StepDirection::Back ? 0 : 1];
}

QAbstractButton* frmCtl::displayClearButton() const
{
    return m_displayClear;
}

QAbstractButton* frmCtl::tapeButton(TapeButton button) const
{
    // The enumerator is the array index, so TapeButton and m_tapeButtons must keep the same order.
    return m_tapeButtons[std::size_t(button)];
}

QAbstractButton* frmCtl::childFareSwitch() const
{
    return m_child;
}
