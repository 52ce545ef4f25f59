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

// The order of the ranges matters because the steps between them read controls that the preceding
// set has just filled. An exception from any set skips the steps after it.
void frmOption::SetOptionInfo(const SettingsRecord& r)
{
    const OptionFields& fields = *m_fields;
    fields.set(r, 1, 19);
    // The panel pictures just restored take effect on the current backlight state.
    reapplyBacklight();
    fields.set(r, 20, 32);
    Q_EMIT previewColorsChanged(fields.color(&SettingsRecord::cellBackColor),
                                fields.color(&SettingsRecord::cellUnlitColor),
                                fields.color(&SettingsRecord::cellLitColor));
    fields.set(r, 33, 42);
    // Of each sound, how it plays before which file it plays.
    fields.set(r, 45, 46);
    fields.set(r, 43, 44);
    fields.set(r, 47, 51);
    fields.set(r, 54, 55);
    fields.set(r, 52, 53);
    fields.set(r, 56, 65);
    // The path is taken back from its control, so this has to follow the range that holds field
    // 61. The result is ignored: an empty or unusable path shows no message here, unlike in
    // loadChosenPlugin.
    SetPlgin(fields.text(&SettingsRecord::pluginFile));
}

void frmOption::reapplyBacklight()
{
    if (!m_targets)
        return;
    const int state = m_targets->backlightState();
    // States 0 and 1 pass unchanged and any other becomes 2, so a state of 5 is applied as 2.
    m_targets->applyBacklight(int16_t(state == 0 ? 0 : state == 1 ? 1 : 2));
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
