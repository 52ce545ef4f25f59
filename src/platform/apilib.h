#pragma once

#include <QString>

// Name of the running operating system, compared by the speech check with "Windows Vista".
QString GetOsInfo();

// Base name of the running executable without folder and extension ("482").
QString ExecutableBaseName();

// 15 twips are one pixel; positions that are no multiple of 15 round down.
constexpr int twipsToPx(int twips)
{
    return twips >= 0 ? twips / 15 : -((-twips + 14) / 15);
}
constexpr int pxToTwips(int px)
{
    return px * 15;
}
