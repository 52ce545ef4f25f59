#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>

// Per-cell number format of one fare cell Degit(i).
struct CellRecord
{
    int16_t Shift = 0;
    int16_t ZeroMode = 0;
    int16_t FillZero = 0;

    friend bool operator==(const CellRecord&, const CellRecord&) = default;
};

// The whole settings file in memory; the file's order of the fields, the options dialog's control of
// each and what it sets on the board, is settingsFields below. Booleans are -1 (true) and 0, check boxes
// 0/1/2, list positions -1 for none, colors 0x00BBGGRR, window positions whole twips.
struct SettingsRecord
{
    static constexpr int kFieldCount = 77;
    static constexpr int kCellCount = 70;
    static constexpr int kCustomColorCount = 17;

    // Data folders
    QString fareFolder;
    QString announcementFolder;

    // Ticket-number labels and panel pictures
    int16_t autoLabels = 0;
    int32_t labelColorOff = 0;
    int32_t labelColorOn1 = 0;
    int32_t labelColorOn2 = 0;
    int16_t labelScheme = 0;
    int16_t labelLeadingZero = 0;
    int16_t panelsAuto = 0;
    int16_t panelsOneByOne = 0;
    int16_t offPanelBuiltIn = 0;
    int16_t offPanelUser = 0;
    int16_t on1PanelBuiltIn = 0;
    int16_t on1PanelUser = 0;
    int16_t on2PanelBuiltIn = 0;
    int16_t on2PanelUser = 0;
    QString offPanelFile;
    QString on1PanelFile;
    QString on2PanelFile;

    // Digit cells and information digits
    int32_t cellBackColor = 0;
    int32_t cellUnlitColor = 0;
    int32_t cellLitColor = 0;
    int16_t showPosition = 0;
    int16_t positionCell = 0;
    int16_t positionFromZero = 0;
    int16_t showTicketNumber = 0;
    int16_t ticketNumberCell = 0;
    int16_t showRouteNumber = 0;
    int16_t routeNumberCell = 0;
    int16_t showDataColumn = 0;
    int16_t dataColumn = 0;
    int16_t dataColumnCell = 0;

    // Stop-name display
    int32_t chimeiBackColor = 0;
    int32_t chimeiTextColor = 0;
    int16_t chimeiFont = 0;
    int16_t chimeiBold = 0;
    int16_t tsugiwaMode = 0;
    int32_t tsugiwaColor = 0;
    int16_t tsugiwaFont = 0;
    int16_t tsugiwaBold = 0;

    // Sounds
    QString routeSound;
    QString resetSound;
    int16_t stepSoundAlways = 0;
    int16_t stepSoundByColumn = 0;
    int16_t stepSoundSync = 0;
    int16_t stepSoundAsync = 0;
    QString stepSound;
    int16_t stepSoundColumn = 0;
    QString stepSound1;
    QString stepSound2;
    QString stepSound3;
    int16_t preSoundAlways = 0;
    int16_t preSoundByFlag = 0;
    int16_t preSoundSync = 0;
    int16_t preSoundAsync = 0;
    QString preSound;
    QString preSound1;
    QString preSound2;
    QString preSound3;

    // Ticket preview
    int16_t usePreview = 0;
    QString pluginFile;
    int16_t dateSystemEachPrint = 0;
    int16_t dateSystemAtRoute = 0;
    int16_t dateFixed = 0;
    QString fixedDate; // "yyyy/mm/dd"

    // Control panel
    int16_t entryPanel = 0; // the entry frame last switched (0 or 1)
    int32_t scrollSpeed = 0;
    int32_t scrollInterval = 0;
    int16_t lateNight = 0;
    int16_t previewOpen = 0;
    int32_t panelLeft = 0;
    int32_t panelTop = 0;

    // Board and color dialog
    int32_t boardLeft = 0;
    int32_t boardTop = 0;
    std::array<int32_t, kCustomColorCount> customColors{}; // the color dialog's

    // Fare cells
    int16_t cellRecordCount = kCellCount;       // as read; always written as 70
    std::array<CellRecord, kCellCount> cells{}; // Degit(1)..Degit(70)

    friend bool operator==(const SettingsRecord&, const SettingsRecord&) = default;
};

// What kind of control of the options dialog holds a field, and so how its value reads and writes:
// a check box's value (0, 1, 2), a list's index (-1 for none), an option button's Boolean (-1, 0), a
// text box's or label's text, a color button's color. None: the field is not in the options dialog.
enum class OptionKind { Check, List, Option, Text, Color, None };

// What a field of the options dialog sets on the board when the options apply (frmOption::SetProp),
// at the start and after OK alike: the property of each object of its target, through the object's
// slot set<Property>, or a step of the board's own (the label numbers, the labels' color of the
// backlight state shown) that takes the values of its rows, in file order. The targets apply in the
// order they first appear, each object with all its rows. A check box sets a bool property when
// ticked (1); with anyMark also when greyed (2). A row marked atLoad also sets its property straight
// from the file when the file is read, before the options' controls take the fields.
enum class BoardTarget : uint8_t { None, Board, Labels, Cells, Strip };
enum class BoardStep : uint8_t { Property, LabelNumbers, LabelColor };
struct BoardUse
{
    BoardTarget target = BoardTarget::None;
    const char* property = nullptr;
    BoardStep step = BoardStep::Property;
    bool anyMark = false;
    bool atLoad = false;
};

// One field of the settings file: the record's member that holds it (exactly one member pointer is
// set, and its type is how the field is written) and, for the options dialog's fields, the legacy name
// of its control (its objectName, such as "Combo4(3)") and what it sets on the board.
struct SettingsField
{
    OptionKind kind = OptionKind::None;
    const char* control = nullptr;
    int16_t SettingsRecord::*value = nullptr; // check, list and option, and the other 16-bit numbers
    int32_t SettingsRecord::*color = nullptr;
    int32_t SettingsRecord::*number = nullptr; // 32-bit numbers other than colors
    QString SettingsRecord::*text = nullptr;
    std::array<int32_t, SettingsRecord::kCustomColorCount> SettingsRecord::*customColors = nullptr;
    std::array<CellRecord, SettingsRecord::kCellCount> SettingsRecord::*cells = nullptr;
    BoardUse board;
};

namespace settingsrows {

using R = SettingsRecord;

constexpr SettingsField field(OptionKind kind, const char* control, BoardUse board = {})
{
    SettingsField f;
    f.kind = kind;
    f.control = control;
    f.board = board;
    return f;
}

constexpr SettingsField check(int16_t R::*member, const char* control, BoardUse board = {})
{
    SettingsField f = field(OptionKind::Check, control, board);
    f.value = member;
    return f;
}
constexpr SettingsField list(int16_t R::*member, const char* control, BoardUse board = {})
{
    SettingsField f = field(OptionKind::List, control, board);
    f.value = member;
    return f;
}
constexpr SettingsField option(int16_t R::*member, const char* control)
{
    SettingsField f = field(OptionKind::Option, control);
    f.value = member;
    return f;
}
constexpr SettingsField color(int32_t R::*member, const char* control, BoardUse board = {})
{
    SettingsField f = field(OptionKind::Color, control, board);
    f.color = member;
    return f;
}
constexpr SettingsField text(QString R::*member, const char* control)
{
    SettingsField f = field(OptionKind::Text, control);
    f.text = member;
    return f;
}

// What a field sets on the board.
constexpr BoardUse onBoard(const char* property, bool anyMark = false)
{
    return {BoardTarget::Board, property, BoardStep::Property, anyMark};
}
constexpr BoardUse onCells(const char* property)
{
    return {BoardTarget::Cells, property, BoardStep::Property, false};
}
constexpr BoardUse onStrip(const char* property)
{
    return {BoardTarget::Strip, property, BoardStep::Property, false};
}
constexpr BoardUse step(BoardTarget target, BoardStep step)
{
    return {target, nullptr, step, false};
}
constexpr BoardUse atLoad(BoardUse use)
{
    use.atLoad = true;
    return use;
}

// The fields outside the options dialog.
constexpr SettingsField value(int16_t R::*member)
{
    SettingsField f;
    f.value = member;
    return f;
}
constexpr SettingsField number(int32_t R::*member)
{
    SettingsField f;
    f.number = member;
    return f;
}
constexpr SettingsField customColors(std::array<int32_t, R::kCustomColorCount> R::*member)
{
    SettingsField f;
    f.customColors = member;
    return f;
}
constexpr SettingsField cells(std::array<CellRecord, R::kCellCount> R::*member)
{
    SettingsField f;
    f.cells = member;
    return f;
}

inline constexpr std::array<SettingsField, SettingsRecord::kFieldCount> fields = {
    // Data folders
    text(&R::fareFolder, "Text2(0)"),
    text(&R::announcementFolder, "Text2(1)"),
    // Ticket-number labels and panel pictures
    check(&R::autoLabels, "Check1", onBoard("labelsVisible", true)),
    color(&R::labelColorOff, "Command5(0)", step(BoardTarget::Labels, BoardStep::LabelColor)),
    color(&R::labelColorOn1, "Command5(1)", step(BoardTarget::Labels, BoardStep::LabelColor)),
    color(&R::labelColorOn2, "Command5(2)", step(BoardTarget::Labels, BoardStep::LabelColor)),
    list(&R::labelScheme, "Combo2", step(BoardTarget::Board, BoardStep::LabelNumbers)),
    check(&R::labelLeadingZero, "Check2", step(BoardTarget::Board, BoardStep::LabelNumbers)),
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
    color(&R::cellBackColor, "Command8(0)", atLoad(onCells("BackColor"))),
    color(&R::cellUnlitColor, "Command8(1)", atLoad(onCells("BaseForeColor"))),
    color(&R::cellLitColor, "Command8(2)", atLoad(onCells("DegitForeColor"))),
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
    color(&R::chimeiBackColor, "Command9(0)", atLoad(onStrip("BackColor"))),
    color(&R::chimeiTextColor, "Command9(1)", atLoad(onStrip("ForeColor"))),
    list(&R::chimeiFont, "Combo3", onStrip("FontMode")),
    check(&R::chimeiBold, "Check4", onStrip("FontBold")),
    list(&R::tsugiwaMode, "Combo6", atLoad(onStrip("TsugiwaMode"))),
    color(&R::tsugiwaColor, "Command9(2)", atLoad(onStrip("TsugiwaColor"))),
    list(&R::tsugiwaFont, "Combo5", atLoad(onStrip("TsugiwaFontMode"))),
    check(&R::tsugiwaBold, "Check5", atLoad(onStrip("TsugiwaBold"))),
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

} // namespace settingsrows

// Every field of the settings file, in file order: entry i is field i + 1. The byte codec reads and
// writes the fields in this order.
inline constexpr const std::array<SettingsField, SettingsRecord::kFieldCount>& settingsFields =
    settingsrows::fields;
