#pragma once

#include <QRect>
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
// A control's design place and size in twips, as the pixel rectangle it takes.
constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height)};
}
constexpr int pxToTwips(int px)
{
    return px * 15;
}
