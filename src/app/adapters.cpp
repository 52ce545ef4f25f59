#include "adapters.h"

#include "board/form1.h"
#include "board/mdl482_000.h"
#include "controls/chimeictl_dx.h"
#include "controls/m_degit.h"
#include "panel/frmctl.h"
#include "settings/frmoption.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

void ConsoleBoardAdapter::setChimei(const QString& text)
{
    m_board.ChimeiCtl()->SetChimei(text);
}

void ConsoleBoardAdapter::resetDegit(int cell, bool lampTest)
{
    m_board.Degit(cell)->ResetDegit(lampTest ? -1 : 0);
}

void ConsoleBoardAdapter::setTimer1Enabled(bool enabled)
{
    if (enabled)
        m_board.Timer1()->start();
    else
        m_board.Timer1()->stop();
}

bool ConsoleBoardAdapter::timeDegitVisible() const
{
    return m_board.TimeDegit(0)->isVisibleTo(&m_board);
}

void ConsoleBoardAdapter::setTimeDegitValue(int index, const QString& value)
{
    m_board.TimeDegit(index)->setValue(value);
}

void ConsoleBoardAdapter::setSpeed(int speed)
{
    m_board.ChimeiCtl()->setSpeed(int16_t(speed));
}

void ConsoleBoardAdapter::setScrollStartWait(int ms)
{
    m_board.ChimeiCtl()->setScrollStartWait(ms);
}

void ConsoleBoardAdapter::setBoardEnabled(bool enabled)
{
    m_board.setEnabled(enabled);
}

void ConsoleBoardAdapter::setBoardCaption(const QString& caption)
{
    m_board.setWindowTitle(caption);
}

void OptionTargetsAdapter::setSeiriLabelsVisible(bool visible)
{
    for (int i = 1; i <= Form1::fareCells; ++i)
        m_board.lblSeiriNum(i)->setVisible(visible);
}

void OptionTargetsAdapter::SeirikenNumSet(int16_t scheme, int16_t leadingZero)
{
    mdl482_000::SeirikenNumSet(m_board, scheme, leadingZero);
}

void OptionTargetsAdapter::setSeiriLabelsColor(int32_t colour)
{
    m_board.setLabelColor(colour);
}

int OptionTargetsAdapter::backlightState() const
{
    for (int i = 0; i < 3; ++i) {
        if (m_panel.Option4(i)->isChecked())
            return i;
    }
    return -1;
}

void OptionTargetsAdapter::setFareCellColors(int cell, int32_t back, int32_t base, int32_t lit)
{
    M_Degit* degit = m_board.Degit(cell);
    degit->setBackColor(back);
    degit->setBaseForeColor(base);
    degit->setDegitForeColor(lit);
}

void OptionTargetsAdapter::setClockCellColors(int index, int32_t back, int32_t base, int32_t lit)
{
    M_Degit* degit = m_board.TimeDegit(index);
    degit->setBackColor(back);
    degit->setBaseForeColor(base);
    degit->setDegitForeColor(lit);
}

void OptionTargetsAdapter::setChimeiBackColor(int32_t colour)
{
    m_board.ChimeiCtl()->setBackColor(colour);
}

void OptionTargetsAdapter::setChimeiForeColor(int32_t colour)
{
    m_board.ChimeiCtl()->setForeColor(colour);
}

void OptionTargetsAdapter::setChimeiFontMode(int mode)
{
    m_board.ChimeiCtl()->setFontMode(int16_t(mode));
}

void OptionTargetsAdapter::setChimeiFontBold(bool bold)
{
    m_board.ChimeiCtl()->setFontBold(bold);
}

void OptionTargetsAdapter::setChimeiTsugiwaMode(int mode)
{
    m_board.ChimeiCtl()->setTsugiwaMode(int16_t(mode));
}

void OptionTargetsAdapter::setChimeiTsugiwaColor(int32_t colour)
{
    m_board.ChimeiCtl()->setTsugiwaColor(colour);
}

void OptionTargetsAdapter::setChimeiTsugiwaFontMode(int mode)
{
    m_board.ChimeiCtl()->setTsugiwaFontMode(int16_t(mode));
}

void OptionTargetsAdapter::setChimeiTsugiwaBold(bool bold)
{
    m_board.ChimeiCtl()->setTsugiwaBold(bold);
}

void OptionTargetsAdapter::applyBacklight(int16_t state)
{
    const BacklightChoice choice = m_options.backlightChoice(state);
    m_board.Option4_Click(state, BacklightOptions{choice.labelColor, choice.individual, choice.userPicture,
                                                  choice.picturePath});
}

void TapeViewAdapter::setGroupEnabled(bool enabled)
{
    if (m_panel)
        m_panel->setTapeGroupEnabled(enabled);
}

void TapeViewAdapter::setGroupCaption(const QString& caption)
{
    if (m_panel)
        m_panel->setTapeGroupCaption(caption);
}

void TapeViewAdapter::setButtonsEnabled(bool enabled)
{
    if (m_panel)
        m_panel->setTapeButtonsEnabled(enabled);
}

QObject* TapeViewAdapter::dialogOwner() const
{
    return m_panel;
}

QString TapeOptionsAdapter::soundFile(int n) const
{
    return m_options.soundFile(n);
}

bool TapeOptionsAdapter::preSoundAlways() const
{
    return m_options.preSoundAlways();
}

bool TapeOptionsAdapter::preSoundSync() const
{
    return m_options.preSoundSync();
}

QComboBox* PluginPanelAdapter::companyList()
{
    return m_panel.Combo1();
}

void PluginPanelAdapter::setPreviewPictureSize(int width, int height)
{
    m_panel.setPreviewPictureSize(width, height);
}
