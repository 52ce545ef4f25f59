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
    return m_panel.backlightState();
}

namespace {
void setCellColors(M_Degit* cell, int32_t back, int32_t base, int32_t lit)
{
    cell->setBackColor(back);
    cell->setBaseForeColor(base);
    cell->setDegitForeColor(lit);
}
} // namespace

void OptionTargetsAdapter::setFareCellColors(int cell, int32_t back, int32_t base, int32_t lit)
{
    setCellColors(m_board.Degit(cell), back, base, lit);
}

void OptionTargetsAdapter::setClockCellColors(int index, int32_t back, int32_t base, int32_t lit)
{
    setCellColors(m_board.TimeDegit(index), back, base, lit);
}

void OptionTargetsAdapter::setChimeiLook(const ChimeiLook& look)
{
    ChimeiCtl_DX& c = *m_board.ChimeiCtl();
    c.setBackColor(look.backColor);
    c.setForeColor(look.foreColor);
    c.setFontMode(int16_t(look.fontMode));
    c.setFontBold(look.fontBold);
    c.setTsugiwaMode(int16_t(look.tsugiwaMode));
    c.setTsugiwaColor(look.tsugiwaColor);
    c.setTsugiwaFontMode(int16_t(look.tsugiwaFontMode));
    c.setTsugiwaBold(look.tsugiwaBold);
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

QString TapeOptionsAdapter::preSound() const
{
    return m_options.preSound();
}

QString TapeOptionsAdapter::preSoundForFlag(int flag) const
{
    return m_options.preSoundForFlag(flag);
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
    return m_panel.companyList();
}

void PluginPanelAdapter::setPreviewPictureSize(int width, int height)
{
    m_panel.setPreviewPictureSize(width, height);
}
