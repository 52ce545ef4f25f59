// frmOption: the settings record in and out of the controls, and the ticket plug-in loading.
#include "settings/frmoption.h"

#include "platform/plugin/mdlseiriken.h"
#include "settings/optionfields.h"
#include "settings/optionpagepreview.h"
#include "settings/optiontargets.h"
#include "settings/pluginpanel.h"

#include <QComboBox>

// Reads every bound field back from its control, so the record receives what the dialog holds now,
// applied with OK or not.
void frmOption::GetOptionInfo(SettingsRecord& record) const
{
    m_fields->get(record);
}

void frmOption::SetOptionInfo(const SettingsRecord& r)
{
    using R = SettingsRecord;
    const OptionFields& fields = *m_fields;
    fields.set(r, &R::fareFolder, &R::on2PanelFile);
    // The panel pictures just restored take effect on the current backlight state.
    reapplyBacklight();
    fields.set(r, &R::cellBackColor, &R::dataColumnCell);
    Q_EMIT previewColorsChanged(fields.color(&R::cellBackColor), fields.color(&R::cellUnlitColor),
                                fields.color(&R::cellLitColor));
    fields.set(r, &R::chimeiBackColor, &R::resetSound);
    // Of each sound, how it plays before which file it plays.
    fields.set(r, &R::stepSoundSync, &R::stepSoundAsync);
    fields.set(r, &R::stepSoundAlways, &R::stepSoundByColumn);
    fields.set(r, &R::stepSound, &R::stepSound3);
    fields.set(r, &R::preSoundSync, &R::preSoundAsync);
    fields.set(r, &R::preSoundAlways, &R::preSoundByFlag);
    fields.set(r, &R::preSound, &R::fixedDate);
    SetPlgin(fields.text(&R::pluginFile));
}

void frmOption::reapplyBacklight()
{
    if (!m_targets)
        return;
    // With no button down the routine runs for ON2.
    m_targets->applyBacklight(m_targets->backlightState().value_or(Backlight::On2));
}

int frmOption::SetPlgin(const QString& strFileName)
{
    if (strFileName.isEmpty())
        return 0;
    PluginInfo info;
    // The plug-in is queried before anything is shown, which is why a 0 result leaves both
    // previews and the company list as they were.
    if (NB4_GetPlgInfo(strFileName, &info) == 0)
        return 0;
    m_preview->showPlugin(strFileName, info);
    if (m_pluginPanel) {
        m_pluginPanel->setPreviewPictureSize(info.PrevWidth, info.PrevHeight);
        if (info.CanCorpSwitch > 0)
            NB4_SetCorpAddList(strFileName, m_pluginPanel->companyList());
    }
    return 2;
}

void frmOption::loadChosenPlugin(const QString& path)
{
    // The old companies go before the load is tried, since SetPlgin itself has no clearing step.
    if (m_pluginPanel)
        m_pluginPanel->companyList()->clear();
    // The path is stored only after a successful load, so a rejected file leaves the earlier path
    // in its control.
    if (SetPlgin(path) != 0)
        m_fields->setText(&SettingsRecord::pluginFile, path);
    else
        dialogs().errorBox(this, tr("指定したファイルはプラグインでないか、内容が不正です"),
                           tr("プラグインロードエラー"));
}
