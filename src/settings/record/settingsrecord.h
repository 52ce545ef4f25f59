#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Per-cell number format of one fare cell Degit(i).
struct CellRecord
{
    int16_t Shift = 0;
    int16_t ZeroMode = 0;
    int16_t FillZero = 0;

    friend bool operator==(const CellRecord&, const CellRecord&) = default;
};

// The whole settings file in memory, members in file order; the number is the field's position in
// the file. Booleans are -1 (true) and 0, check boxes 0/1/2, list positions -1 for none, colors
// 0x00BBGGRR, window positions whole twips.
struct SettingsRecord
{
    static constexpr int kFieldCount = 77;
    static constexpr int kCellCount = 70;
    static constexpr int kCustomColorCount = 17;

    // Data folders
    QString fareFolder;         // 1  Text2(0)
    QString announcementFolder; // 2  Text2(1)

    // Ticket-number labels and panel pictures
    int16_t autoLabels = 0;       // 3  Check1
    int32_t labelColorOff = 0;    // 4  Command5(0).BackColor
    int32_t labelColorOn1 = 0;    // 5  Command5(1).BackColor
    int32_t labelColorOn2 = 0;    // 6  Command5(2).BackColor
    int16_t labelScheme = 0;      // 7  Combo2.ListIndex
    int16_t labelLeadingZero = 0; // 8  Check2
    int16_t panelsAuto = 0;       // 9  Option3(0)
    int16_t panelsOneByOne = 0;   // 10 Option3(1)
    int16_t offPanelBuiltIn = 0;  // 11 Option3(7)
    int16_t offPanelUser = 0;     // 12 Option3(6)
    int16_t on1PanelBuiltIn = 0;  // 13 Option3(3)
    int16_t on1PanelUser = 0;     // 14 Option3(2)
    int16_t on2PanelBuiltIn = 0;  // 15 Option3(4)
    int16_t on2PanelUser = 0;     // 16 Option3(5)
    QString offPanelFile;         // 17 txtSelectPanel(0)
    QString on1PanelFile;         // 18 txtSelectPanel(1)
    QString on2PanelFile;         // 19 txtSelectPanel(2)

    // Digit cells and information digits
    int32_t cellBackColor = 0;    // 20 Command8(0).BackColor
    int32_t cellUnlitColor = 0;   // 21 Command8(1).BackColor
    int32_t cellLitColor = 0;     // 22 Command8(2).BackColor
    int16_t showPosition = 0;     // 23 Check3(0)
    int16_t positionCell = 0;     // 24 Combo4(0).ListIndex
    int16_t positionFromZero = 0; // 25 Check3(4)
    int16_t showTicketNumber = 0; // 26 Check3(1)
    int16_t ticketNumberCell = 0; // 27 Combo4(1).ListIndex
    int16_t showRouteNumber = 0;  // 28 Check3(2)
    int16_t routeNumberCell = 0;  // 29 Combo4(2).ListIndex
    int16_t showDataColumn = 0;   // 30 Check3(3)
    int16_t dataColumn = 0;       // 31 Combo4(4).ListIndex
    int16_t dataColumnCell = 0;   // 32 Combo4(3).ListIndex

    // Stop-name display
    int32_t chimeiBackColor = 0; // 33 Command9(0).BackColor
    int32_t chimeiTextColor = 0; // 34 Command9(1).BackColor
    int16_t chimeiFont = 0;      // 35 Combo3.ListIndex
    int16_t chimeiBold = 0;      // 36 Check4
    int16_t tsugiwaMode = 0;     // 37 Combo6.ListIndex
    int32_t tsugiwaColor = 0;    // 38 Command9(2).BackColor
    int16_t tsugiwaFont = 0;     // 39 Combo5.ListIndex
    int16_t tsugiwaBold = 0;     // 40 Check5

    // Sounds
    QString routeSound;            // 41 txtSelectSound(0)
    QString resetSound;            // 42 txtSelectSound(1)
    int16_t stepSoundAlways = 0;   // 43 Option2(0)
    int16_t stepSoundByColumn = 0; // 44 Option2(1)
    int16_t stepSoundSync = 0;     // 45 Option6(0)
    int16_t stepSoundAsync = 0;    // 46 Option6(1)
    QString stepSound;             // 47 txtSelectSound(7)
    int16_t stepSoundColumn = 0;   // 48 Combo1.ListIndex
    QString stepSound1;            // 49 txtSelectSound(8)
    QString stepSound2;            // 50 txtSelectSound(9)
    QString stepSound3;            // 51 txtSelectSound(10)
    int16_t preSoundAlways = 0;    // 52 Option2(2)
    int16_t preSoundByFlag = 0;    // 53 Option2(3)
    int16_t preSoundSync = 0;      // 54 Option7(0)
    int16_t preSoundAsync = 0;     // 55 Option7(1)
    QString preSound;              // 56 txtSelectSound(3)
    QString preSound1;             // 57 txtSelectSound(4)
    QString preSound2;             // 58 txtSelectSound(5)
    QString preSound3;             // 59 txtSelectSound(6)

    // Ticket preview
    int16_t usePreview = 0;          // 60 chkUseSeiriPrev
    QString pluginFile;              // 61 txtSeiriPlgDir
    int16_t dateSystemEachPrint = 0; // 62 Option4(0)
    int16_t dateSystemAtRoute = 0;   // 63 Option4(1)
    int16_t dateFixed = 0;           // 64 Option4(2)
    QString fixedDate;               // 65 Label10, "yyyy/mm/dd"

    // Control panel
    int16_t entryPanel = 0;     // 66 entry frame last switched (0 or 1)
    int32_t scrollSpeed = 0;    // 67 frmCtl.HScroll1(0)
    int32_t scrollInterval = 0; // 68 frmCtl.HScroll1(1)
    int16_t lateNight = 0;      // 69 frmCtl.Check2
    int16_t previewOpen = 0;    // 70 frmCtl.Check4
    int32_t panelLeft = 0;      // 71 frmCtl.Left, twips
    int32_t panelTop = 0;       // 72 frmCtl.Top, twips

    // Board and color dialog
    int32_t boardLeft = 0;                                 // 73 Form1.Left, twips
    int32_t boardTop = 0;                                  // 74 Form1.Top, twips
    std::array<int32_t, kCustomColorCount> customColors{}; // 75

    // Fare cells
    int16_t cellRecordCount = kCellCount;       // 76 as read; always written as 70
    std::array<CellRecord, kCellCount> cells{}; // 77 Degit(1)..Degit(70)

    friend bool operator==(const SettingsRecord&, const SettingsRecord&) = default;
};
