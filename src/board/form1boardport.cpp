/*
 * Forwards each BoardPort call to the matching control of the fare board. Cell numbers go to Degit
 * unchanged, and a null cell is skipped without an error.
 */
#include "form1boardport.h"

#include "controls/chimeictl_dx.h"
#include "controls/m_degit.h"
#include "form1.h"

void Form1BoardPort::setFareValue(int cell, const QVariant& value)
{
    if (M_Degit* degit = m_form.Degit(cell))
        degit->setValue(value);
}

void Form1BoardPort::resetFareCell(int cell, bool lampTest)
{
    // A lamp test is passed on as -1, an ordinary reset as 0.
    if (M_Degit* degit = m_form.Degit(cell))
        degit->ResetDegit(lampTest ? int16_t(-1) : int16_t(0));
}

int Form1BoardPort::tsugiwaMode() const
{
    return m_form.ChimeiCtl()->TsugiwaMode();
}

void Form1BoardPort::setTsugiwaMode(int mode)
{
    m_form.ChimeiCtl()->setTsugiwaMode(int16_t(mode));
}

void Form1BoardPort::setChimei(const QString& text)
{
    m_form.ChimeiCtl()->SetChimei(text);
}
