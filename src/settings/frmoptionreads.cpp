// frmOption: the options as the board, the control panel and the sounds read them.
#include "settings/frmoption.h"

#include "settings/optionfields.h"
#include "settings/optiontargets.h"

#include <QLineEdit>

#include <array>

namespace {

using R = SettingsRecord;

// Per backlight state OFF, ON1, ON2: the label color, the user-picture option and the picture file.
struct StateFields
{
    int32_t R::*labelColor;
    int16_t R::*userPicture;
    QString R::*picture;
};
constexpr StateFields stateFields[3] = {{&R::labelColorOff, &R::offPanelUser, &R::offPanelFile},
                                        {&R::labelColorOn1, &R::on1PanelUser, &R::on1PanelFile},
                                        {&R::labelColorOn2, &R::on2PanelUser, &R::on2PanelFile}};

// The information digits by the index of their check box Check3(i) and list Combo4(i).
constexpr std::array<int16_t R::*, 5> infoChecks = {
    &R::showPosition, &R::showTicketNumber, &R::showRouteNumber, &R::showDataColumn, &R::positionFromZero};
constexpr std::array<int16_t R::*, 5> infoLists = {&R::positionCell, &R::ticketNumberCell,
                                                   &R::routeNumberCell, &R::dataColumnCell, &R::dataColumn};

} // namespace

void frmOption::SetProp()
{
    if (!m_targets)
        return;
    const OptionFields& f = *m_fields;
    OptionTargets& t = *m_targets;
    t.setSeiriLabelsVisible(f.value(&R::autoLabels) != 0);
    t.SeirikenNumSet(f.value(&R::labelScheme), f.value(&R::labelLeadingZero));

    const int state = t.backlightState();
    t.setSeiriLabelsColor(state >= 0 && state <= 2 ? f.color(stateFields[state].labelColor) : 0);

    const int32_t back = f.color(&R::cellBackColor);
    const int32_t base = f.color(&R::cellUnlitColor);
    const int32_t lit = f.color(&R::cellLitColor);
    for (int cell = 1; cell <= 70; ++cell)
        t.setFareCellColors(cell, back, base, lit);
    for (int clock = 0; clock <= 1; ++clock)
        t.setClockCellColors(clock, back, base, lit);

    t.setChimeiLook({f.color(&R::chimeiBackColor), f.color(&R::chimeiTextColor), f.value(&R::chimeiFont),
                     f.value(&R::chimeiBold) == 1, f.value(&R::tsugiwaMode), f.color(&R::tsugiwaColor),
                     f.value(&R::tsugiwaFont), f.value(&R::tsugiwaBold) == 1});

    t.applyBacklight(int16_t(state == 0 ? 0 : state == 1 ? 1 : 2));
}

BacklightChoice frmOption::backlightChoice(int state) const
{
    const StateFields& fields = stateFields[state];
    BacklightChoice choice;
    choice.labelColor = m_fields->color(fields.labelColor);
    choice.individual = m_fields->value(&R::panelsOneByOne) != 0;
    choice.userPicture = m_fields->value(fields.userPicture) != 0;
    choice.picturePath = m_fields->text(fields.picture);
    return choice;
}

bool frmOption::preSoundAlways() const
{
    return m_fields->value(&R::preSoundAlways) != 0;
}

bool frmOption::preSoundSync() const
{
    return m_fields->value(&R::preSoundSync) != 0;
}

// OptionsPort

QString frmOption::fareFolder() const
{
    return m_fields->text(&R::fareFolder);
}
QString frmOption::announcementFolder() const
{
    return m_fields->text(&R::announcementFolder);
}
QString frmOption::soundFile(int n) const
{
    return m_soundBoxes.at(size_t(n))->text();
}
bool frmOption::stepSoundAlways() const
{
    return m_fields->value(&R::stepSoundAlways) != 0;
}
bool frmOption::stepSoundSync() const
{
    return m_fields->value(&R::stepSoundSync) != 0;
}
int frmOption::stepSoundColumn() const
{
    return m_fields->value(&R::stepSoundColumn);
}
int frmOption::infoCheck(int i) const
{
    return m_fields->value(infoChecks.at(size_t(i)));
}
int frmOption::infoList(int i) const
{
    return m_fields->value(infoLists.at(size_t(i)));
}
int frmOption::ticketDateOption() const
{
    int16_t R::*const dates[3] = {&R::dateSystemEachPrint, &R::dateSystemAtRoute, &R::dateFixed};
    for (int i = 0; i < 3; ++i)
        if (m_fields->value(dates[i]) != 0)
            return i;
    return -1;
}
QString frmOption::fixedDate() const
{
    return m_fields->text(&R::fixedDate);
}
int frmOption::usePreview() const
{
    return m_fields->value(&R::usePreview);
}
QString frmOption::pluginPath() const
{
    return m_fields->text(&R::pluginFile);
}
int frmOption::tsugiwaOption() const
{
    return m_fields->value(&R::tsugiwaMode);
}
