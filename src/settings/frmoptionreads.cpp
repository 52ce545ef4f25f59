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
// Rows are in the numeric order of Backlight, because backlightChoice indexes the table with
// int(state). A reordered row would give one state the color and picture of another.
constexpr StateFields stateFields[3] = {{&R::labelColorOff, &R::offPanelUser, &R::offPanelFile},
                                        {&R::labelColorOn1, &R::on1PanelUser, &R::on1PanelFile},
                                        {&R::labelColorOn2, &R::on2PanelUser, &R::on2PanelFile}};

// The information digits by their check box Check3(i) and list Combo4(i).
constexpr std::array<int16_t R::*, 4> infoChecks = {&R::showPosition, &R::showTicketNumber,
                                                    &R::showRouteNumber, &R::showDataColumn};
// Runs parallel to infoChecks: both are indexed by InfoDigit, so a position must mean the same
// digit in each.
constexpr std::array<int16_t R::*, 4> infoLists = {&R::positionCell, &R::ticketNumberCell,
                                                   &R::routeNumberCell, &R::dataColumnCell};

// The sound boxes txtSelectSound(n).
enum SoundBox {
    RouteBox = 0,
    KeyBox = 1,
    // First box of a run of four: this one holds the sound that always plays, and the next three
    // (4 to 6) belong to flags 1 to 3.
    PreSoundBox = 3,
    // Same layout as the run before: 7 always, 8 to 10 by flag. Box 10 is the last of the 11
    // entries of m_soundBoxes.
    StepSoundBox = 7,
};

} // namespace

void frmOption::SetProp()
{
    if (!m_targets)
        return;
    // Read once, so that the board and the backlight routine work from the same state. The board
    // gets the optional as it is, while the backlight falls back to ON2 when no state is set.
    const std::optional<Backlight> state = m_targets->backlightState();
    applyToBoard(*m_fields, *m_targets, state);
    m_targets->applyBacklight(state.value_or(Backlight::On2));
}

BacklightChoice frmOption::backlightChoice(Backlight state) const
{
    const StateFields& fields = stateFields[int(state)];
    BacklightChoice choice;
    choice.labelColor = m_fields->color(fields.labelColor);
    // A selected option button reads as -1, not 1, so options are tested against zero.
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

QString frmOption::preSound() const
{
    return soundBox(PreSoundBox);
}

QString frmOption::preSoundForFlag(int flag) const
{
    return soundForFlag(PreSoundBox, flag);
}

QString frmOption::soundBox(int n) const
{
    // at() throws std::out_of_range for a number outside 0 to 10.
    return m_soundBoxes.at(size_t(n))->text();
}

QString frmOption::soundForFlag(int first, int flag) const
{
    // Flag 0 would otherwise name the "always" box itself, and flag 4 would run on into the next
    // run or past the array. With first 7, flag 2 gives box 9.
    if (flag < 1 || flag > 3)
        return {};
    return soundBox(first + flag);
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
QString frmOption::consoleSound(ConsoleSound sound) const
{
    return soundBox(sound == ConsoleSound::Route ? RouteBox : KeyBox);
}
bool frmOption::stepSoundAlways() const
{
    return m_fields->value(&R::stepSoundAlways) != 0;
}
QString frmOption::stepSound() const
{
    return soundBox(StepSoundBox);
}
QString frmOption::stepSoundForFlag(int flag) const
{
    return soundForFlag(StepSoundBox, flag);
}
int frmOption::stepFlagColumn() const
{
    // The stored value counts from zero and the caller's column from one: 0 becomes column 1.
    return m_fields->value(&R::stepSoundColumn) + 1;
}
bool frmOption::stepSoundSync() const
{
    return m_fields->value(&R::stepSoundSync) != 0;
}
bool frmOption::infoDigitShown(InfoDigit digit) const
{
    // Only a full tick counts. A check box may also hold 2, which leaves the digit hidden.
    return m_fields->value(infoChecks.at(size_t(digit))) == 1;
}
int frmOption::infoDigitCell(InfoDigit digit) const
{
    // List index to cell number: index 0 is cell 1, and a list with nothing selected (-1) gives 0.
    return m_fields->value(infoLists.at(size_t(digit))) + 1;
}
bool frmOption::positionFromZero() const
{
    return m_fields->value(&R::positionFromZero) == 1;
}
int frmOption::infoDataColumn() const
{
    return m_fields->value(&R::dataColumn) + 1;
}
TicketDate frmOption::ticketDate() const
{
    // The first option selected, Option4(0..2); none selected prints the system date.
    if (m_fields->value(&R::dateSystemEachPrint) != 0)
        return TicketDate::EachPrint;
    if (m_fields->value(&R::dateSystemAtRoute) != 0)
        return TicketDate::AtReset;
    if (m_fields->value(&R::dateFixed) != 0)
        return TicketDate::Fixed;
    // Reachable, since writing False to a selected option button can leave its group with none
    // selected.
    return TicketDate::EachPrint;
}
QString frmOption::fixedDate() const
{
    return m_fields->text(&R::fixedDate);
}
bool frmOption::usePreview() const
{
    return m_fields->value(&R::usePreview) == 1;
}
QString frmOption::pluginPath() const
{
    return m_fields->text(&R::pluginFile);
}
int frmOption::tsugiwaOption() const
{
    // Passed on unshifted, unlike the cell and column numbers above, which add 1.
    return m_fields->value(&R::tsugiwaMode);
}
