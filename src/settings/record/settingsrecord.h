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

// The whole settings file in memory; the file's order of the fields, and the options dialog's
// control of each, is settingsFields (settingsfields.h). Booleans are -1 (true) and 0, check boxes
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
