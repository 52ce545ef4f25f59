#include "settings/record/settingsfields.h"

#include <QtGlobal>

namespace {

using R = SettingsRecord;

constexpr SettingsField check(int16_t R::*field, const char* control)
{
    return {OptionKind::Check, control, field};
}
constexpr SettingsField list(int16_t R::*field, const char* control)
{
    return {OptionKind::List, control, field};
}
constexpr SettingsField option(int16_t R::*field, const char* control)
{
    return {OptionKind::Option, control, field};
}
constexpr SettingsField color(int32_t R::*field, const char* control)
{
    return {OptionKind::Color, control, nullptr, field};
}
constexpr SettingsField text(QString R::*field, const char* control)
{
    return {OptionKind::Text, control, nullptr, nullptr, nullptr, field};
}

// The fields outside the options dialog.
constexpr SettingsField value(int16_t R::*field)
{
    return {OptionKind::None, nullptr, field};
}
constexpr SettingsField number(int32_t R::*field)
{
    return {OptionKind::None, nullptr, nullptr, nullptr, field};
}
constexpr SettingsField customColors(std::array<int32_t, R::kCustomColorCount> R::*field)
{
    return {OptionKind::None, nullptr, nullptr, nullptr, nullptr, nullptr, field};
}
constexpr SettingsField cells(std::array<CellRecord, R::kCellCount> R::*field)
{
    return {OptionKind::None, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, field};
}

} // namespace

const std::array<SettingsField, SettingsRecord::kFieldCount> settingsFields = {
    // Data folders
    text(&R::fareFolder, "Text2(0)"),
    text(&R::announcementFolder, "Text2(1)"),
    // Ticket-number labels and panel pictures
    check(&R::autoLabels, "Check1"),
    color(&R::labelColorOff, "Command5(0)"),
    color(&R::labelColorOn1, "Command5(1)"),
    color(&R::labelColorOn2, "Command5(2)"),
    list(&R::labelScheme, "Combo2"),
    check(&R::labelLeadingZero, "Check2"),
    option(&R::panelsAuto, "Option3(0)"),
    option(&R::panelsOneByOne, "Option3(1)"),
    option(&R::offPanelBuiltIn, "Option3(7)"),
    option(&R::offPanelUser, "Option3(6)"),
    option(&R::on1PanelBuiltIn, "Option3(3)"),
    option(&R::on1PanelUser, "Option3(2)"),
    option(&R::on2PanelBuiltIn, "Option3(4)"),
    option(&R::on2PanelUser, "Option3(5)"),
    text(&R::offPanelFile, "txtSelectPanel(0)"),
    text(&R::on1PanelFile, "txtSelectPanel(1)"),
    text(&R::on2PanelFile, "txtSelectPanel(2)"),
    // Digit cells and information digits
    color(&R::cellBackColor, "Command8(0)"),
    color(&R::cellUnlitColor, "Command8(1)"),
    color(&R::cellLitColor, "Command8(2)"),
    check(&R::showPosition, "Check3(0)"),
    list(&R::positionCell, "Combo4(0)"),
    check(&R::positionFromZero, "Check3(4)"),
    check(&R::showTicketNumber, "Check3(1)"),
    list(&R::ticketNumberCell, "Combo4(1)"),
    check(&R::showRouteNumber, "Check3(2)"),
    list(&R::routeNumberCell, "Combo4(2)"),
    check(&R::showDataColumn, "Check3(3)"),
    list(&R::dataColumn, "Combo4(4)"),
    list(&R::dataColumnCell, "Combo4(3)"),
    // Stop-name display
    color(&R::chimeiBackColor, "Command9(0)"),
    color(&R::chimeiTextColor, "Command9(1)"),
    list(&R::chimeiFont, "Combo3"),
    check(&R::chimeiBold, "Check4"),
    list(&R::tsugiwaMode, "Combo6"),
    color(&R::tsugiwaColor, "Command9(2)"),
    list(&R::tsugiwaFont, "Combo5"),
    check(&R::tsugiwaBold, "Check5"),
    // Sounds
    text(&R::routeSound, "txtSelectSound(0)"),
    text(&R::resetSound, "txtSelectSound(1)"),
    option(&R::stepSoundAlways, "Option2(0)"),
    option(&R::stepSoundByColumn, "Option2(1)"),
    option(&R::stepSoundSync, "Option6(0)"),
    option(&R::stepSoundAsync, "Option6(1)"),
    text(&R::stepSound, "txtSelectSound(7)"),
    list(&R::stepSoundColumn, "Combo1"),
    text(&R::stepSound1, "txtSelectSound(8)"),
    text(&R::stepSound2, "txtSelectSound(9)"),
    text(&R::stepSound3, "txtSelectSound(10)"),
    option(&R::preSoundAlways, "Option2(2)"),
    option(&R::preSoundByFlag, "Option2(3)"),
    option(&R::preSoundSync, "Option7(0)"),
    option(&R::preSoundAsync, "Option7(1)"),
    text(&R::preSound, "txtSelectSound(3)"),
    text(&R::preSound1, "txtSelectSound(4)"),
    text(&R::preSound2, "txtSelectSound(5)"),
    text(&R::preSound3, "txtSelectSound(6)"),
    // Ticket preview
    check(&R::usePreview, "chkUseSeiriPrev"),
    text(&R::pluginFile, "txtSeiriPlgDir"),
    option(&R::dateSystemEachPrint, "Option4(0)"),
    option(&R::dateSystemAtRoute, "Option4(1)"),
    option(&R::dateFixed, "Option4(2)"),
    text(&R::fixedDate, "Label10"), // "yyyy/mm/dd"
    // Control panel (frmCtl)
    value(&R::entryPanel),      // the entry frame last switched (0 or 1)
    number(&R::scrollSpeed),    // HScroll1(0)
    number(&R::scrollInterval), // HScroll1(1)
    value(&R::lateNight),       // Check2
    value(&R::previewOpen),     // Check4
    number(&R::panelLeft),      // Left, twips
    number(&R::panelTop),       // Top, twips
    // Board (Form1) and the color dialog
    number(&R::boardLeft), // Left, twips
    number(&R::boardTop),  // Top, twips
    customColors(&R::customColors),
    // Fare cells Degit(1)..Degit(70): their count as read (always written as 70), then the cells
    value(&R::cellRecordCount),
    cells(&R::cells),
};

const std::span<const SettingsField, kOptionFieldCount> optionBindings{settingsFields.data(),
                                                                       kOptionFieldCount};

namespace {

// The number of the field whose column is member, 0 for none.
template <class T> int numberOf(T R::*SettingsField::*column, T R::*member)
{
    for (size_t i = 0; i < settingsFields.size(); ++i)
        if (settingsFields[i].*column == member)
            return int(i) + 1;
    return 0;
}

int found(int number)
{
    if (number == 0)
        qFatal("a member of the settings record that is no field of the file");
    return number;
}

} // namespace

int fieldNumber(int16_t R::*member)
{
    return found(numberOf(&SettingsField::value, member));
}

int fieldNumber(int32_t R::*member)
{
    const int color = numberOf(&SettingsField::color, member);
    return found(color ? color : numberOf(&SettingsField::number, member));
}

int fieldNumber(QString R::*member)
{
    return found(numberOf(&SettingsField::text, member));
}
