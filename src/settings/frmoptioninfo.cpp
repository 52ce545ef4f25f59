// frmOption: the settings record in and out of the controls, and the ticket plug-in loading.
#include "settings/frmoption.h"

#include "platform/plugin/mdlseiriken.h"
#include "platform/vberror.h"
#include "settings/checkvalue.h"
#include "settings/colorbutton.h"
#include "settings/optiontargets.h"
#include "settings/plugincapabilities.h"
#include "settings/pluginpanel.h"
#include "settings/record/settingsrecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {
int16_t listValue(const QComboBox* list)
{
    return int16_t(list->currentIndex());
}

int16_t checkBoxValue(const QCheckBox* box)
{
    return int16_t(checkValue(box));
}

int16_t optionValue(const QRadioButton* option)
{
    return option->isChecked() ? int16_t(-1) : int16_t(0);
}

void setList(QComboBox* list, int16_t index)
{
    if (index < -1 || index >= list->count())
        throw VbError(VbError::InvalidPropertyValue);
    list->setCurrentIndex(index);
}

void setCheck(QCheckBox* box, int16_t value)
{
    if (value < 0 || value > 2)
        throw VbError(VbError::InvalidPropertyValue);
    setCheckValue(box, value);
}

// Qt keeps one button of an exclusive group selected: a false value cannot clear it, only a true
// value on a partner moves the selection.
void setOption(QRadioButton* option, int16_t value)
{
    if (value != 0)
        option->setChecked(true);
}
} // namespace

void frmOption::GetOptionInfo(SettingsRecord& r) const
{
    r.fareFolder = text2(0)->text();
    r.announcementFolder = text2(1)->text();

    r.autoLabels = checkBoxValue(check1());
    r.labelColorOff = command5(0)->BackColor();
    r.labelColorOn1 = command5(1)->BackColor();
    r.labelColorOn2 = command5(2)->BackColor();
    r.labelScheme = listValue(combo2());
    r.labelLeadingZero = checkBoxValue(check2());
    r.panelsAuto = optionValue(option3(0));
    r.panelsOneByOne = optionValue(option3(1));
    r.offPanelBuiltIn = optionValue(option3(7));
    r.offPanelUser = optionValue(option3(6));
    r.on1PanelBuiltIn = optionValue(option3(3));
    r.on1PanelUser = optionValue(option3(2));
    r.on2PanelBuiltIn = optionValue(option3(4));
    r.on2PanelUser = optionValue(option3(5));
    r.offPanelFile = txtSelectPanel(0)->text();
    r.on1PanelFile = txtSelectPanel(1)->text();
    r.on2PanelFile = txtSelectPanel(2)->text();

    r.cellBackColor = command8(0)->BackColor();
    r.cellUnlitColor = command8(1)->BackColor();
    r.cellLitColor = command8(2)->BackColor();
    r.showPosition = checkBoxValue(check3(0));
    r.positionCell = listValue(combo4(0));
    r.positionFromZero = checkBoxValue(check3(4));
    r.showTicketNumber = checkBoxValue(check3(1));
    r.ticketNumberCell = listValue(combo4(1));
    r.showRouteNumber = checkBoxValue(check3(2));
    r.routeNumberCell = listValue(combo4(2));
    r.showDataColumn = checkBoxValue(check3(3));
    r.dataColumn = listValue(combo4(4));
    r.dataColumnCell = listValue(combo4(3));

    r.chimeiBackColor = command9(0)->BackColor();
    r.chimeiTextColor = command9(1)->BackColor();
    r.chimeiFont = listValue(combo3());
    r.chimeiBold = checkBoxValue(check4());
    r.tsugiwaMode = listValue(combo6());
    r.tsugiwaColor = command9(2)->BackColor();
    r.tsugiwaFont = listValue(combo5());
    r.tsugiwaBold = checkBoxValue(check5());

    r.routeSound = txtSelectSound(0)->text();
    r.resetSound = txtSelectSound(1)->text();
    r.stepSoundAlways = optionValue(option2(0));
    r.stepSoundByColumn = optionValue(option2(1));
    r.stepSoundSync = optionValue(option6(0));
    r.stepSoundAsync = optionValue(option6(1));
    r.stepSound = txtSelectSound(7)->text();
    r.stepSoundColumn = listValue(combo1());
    r.stepSound1 = txtSelectSound(8)->text();
    r.stepSound2 = txtSelectSound(9)->text();
    r.stepSound3 = txtSelectSound(10)->text();
    r.preSoundAlways = optionValue(option2(2));
    r.preSoundByFlag = optionValue(option2(3));
    r.preSoundSync = optionValue(option7(0));
    r.preSoundAsync = optionValue(option7(1));
    r.preSound = txtSelectSound(3)->text();
    r.preSound1 = txtSelectSound(4)->text();
    r.preSound2 = txtSelectSound(5)->text();
    r.preSound3 = txtSelectSound(6)->text();

    r.usePreview = checkBoxValue(chkUseSeiriPrev());
    r.pluginFile = txtSeiriPlgDir()->text();
    r.dateSystemEachPrint = optionValue(option4(0));
    r.dateSystemAtRoute = optionValue(option4(1));
    r.dateFixed = optionValue(option4(2));
    r.fixedDate = label10()->text();
}

void frmOption::SetOptionInfo(const SettingsRecord& r)
{
    text2(0)->setText(r.fareFolder);
    text2(1)->setText(r.announcementFolder);

    setCheck(check1(), r.autoLabels);
    command5(0)->setBackColor(r.labelColorOff);
    command5(1)->setBackColor(r.labelColorOn1);
    command5(2)->setBackColor(r.labelColorOn2);
    setList(combo2(), r.labelScheme);
    setCheck(check2(), r.labelLeadingZero);
    setOption(option3(0), r.panelsAuto);
    setOption(option3(1), r.panelsOneByOne);
    setOption(option3(7), r.offPanelBuiltIn);
    setOption(option3(6), r.offPanelUser);
    setOption(option3(3), r.on1PanelBuiltIn);
    setOption(option3(2), r.on1PanelUser);
    setOption(option3(4), r.on2PanelBuiltIn);
    setOption(option3(5), r.on2PanelUser);
    txtSelectPanel(0)->setText(r.offPanelFile);
    txtSelectPanel(1)->setText(r.on1PanelFile);
    txtSelectPanel(2)->setText(r.on2PanelFile);

    // The panel pictures just restored take effect on the current backlight state.
    if (m_targets) {
        const int state = m_targets->backlightState();
        m_targets->applyBacklight(int16_t(state == 0 ? 0 : state == 1 ? 1 : 2));
    }

    command8(0)->setBackColor(r.cellBackColor);
    command8(1)->setBackColor(r.cellUnlitColor);
    command8(2)->setBackColor(r.cellLitColor);
    setCheck(check3(0), r.showPosition);
    setList(combo4(0), r.positionCell);
    setCheck(check3(4), r.positionFromZero);
    setCheck(check3(1), r.showTicketNumber);
    setList(combo4(1), r.ticketNumberCell);
    setCheck(check3(2), r.showRouteNumber);
    setList(combo4(2), r.routeNumberCell);
    setCheck(check3(3), r.showDataColumn);
    setList(combo4(4), r.dataColumn);
    setList(combo4(3), r.dataColumnCell);
    Q_EMIT previewColorsChanged(command8(0)->BackColor(), command8(1)->BackColor(), command8(2)->BackColor());

    command9(0)->setBackColor(r.chimeiBackColor);
    command9(1)->setBackColor(r.chimeiTextColor);
    setList(combo3(), r.chimeiFont);
    setCheck(check4(), r.chimeiBold);
    setList(combo6(), r.tsugiwaMode);
    command9(2)->setBackColor(r.tsugiwaColor);
    setList(combo5(), r.tsugiwaFont);
    setCheck(check5(), r.tsugiwaBold);

    txtSelectSound(0)->setText(r.routeSound);
    txtSelectSound(1)->setText(r.resetSound);
    setOption(option6(0), r.stepSoundSync);
    setOption(option6(1), r.stepSoundAsync);
    setOption(option2(0), r.stepSoundAlways);
    setOption(option2(1), r.stepSoundByColumn);
    txtSelectSound(7)->setText(r.stepSound);
    setList(combo1(), r.stepSoundColumn);
    txtSelectSound(8)->setText(r.stepSound1);
    txtSelectSound(9)->setText(r.stepSound2);
    txtSelectSound(10)->setText(r.stepSound3);
    setOption(option7(0), r.preSoundSync);
    setOption(option7(1), r.preSoundAsync);
    setOption(option2(2), r.preSoundAlways);
    setOption(option2(3), r.preSoundByFlag);
    txtSelectSound(3)->setText(r.preSound);
    txtSelectSound(4)->setText(r.preSound1);
    txtSelectSound(5)->setText(r.preSound2);
    txtSelectSound(6)->setText(r.preSound3);

    setCheck(chkUseSeiriPrev(), r.usePreview);
    txtSeiriPlgDir()->setText(r.pluginFile);
    setOption(option4(0), r.dateSystemEachPrint);
    setOption(option4(1), r.dateSystemAtRoute);
    setOption(option4(2), r.dateFixed);
    label10()->setText(r.fixedDate);

    SetPlgin(txtSeiriPlgDir()->text());
}

int frmOption::SetPlgin(const QString& strFileName)
{
    if (strFileName.isEmpty())
        return 0;
    PluginInfo info;
    if (NB4_GetPlgInfo(strFileName, &info) == 0)
        return 0;
    NB4_SetPlgComment(strFileName, txtPlginComment());
    list1()->clear();
    list1()->addItems(pluginCapabilityLines(info));
    if (m_pluginPanel) {
        m_pluginPanel->setPreviewPictureSize(info.PrevWidth, info.PrevHeight);
        if (info.CanCorpSwitch > 0)
            NB4_SetCorpAddList(strFileName, m_pluginPanel->companyList());
    }
    return 2;
}

void frmOption::Command1_Chosen(const QString& path)
{
    if (m_pluginPanel)
        m_pluginPanel->companyList()->clear();
    if (SetPlgin(path) != 0)
        txtSeiriPlgDir()->setText(path);
    else
        dialogs().errorBox(this, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
                           QStringLiteral("プラグインロードエラー"));
}
