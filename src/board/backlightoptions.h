#pragma once

#include <QString>

#include <cstdint>

// What the backlight reads from the options dialog for one state.
struct BacklightOptions
{
    int32_t labelColor = 0x00FFFFFF; // Command5(state) background, 0x00BBGGRR
    bool individualPanels = false;   // Option3(1) "個別に設定する" selected
    bool userPanelSelected = false;  // the state's "ユーザーパネル" option selected
    QString path;                    // txtSelectPanel(state)
};
