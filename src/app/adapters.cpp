/*
 * Passes calls made through the tape and plug-in interfaces on to the control panel and the
 * options form, so callers depend on neither class. The tape view's setters do nothing while no
 * panel is set. The other two adapters hold references, so the forms behind them must outlive
 * them.
 */
#include "adapters.h"

#include "panel/frmctl.h"
#include "settings/frmoption.h"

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
    // Null until setPanel has been called, so callers must accept a missing owner.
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
