#pragma once

#include "platform/plugin/plugininfo.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QComboBox;
class QPaintDevice;
class QPlainTextEdit;

// The bridge to the ticket plug-ins ("*.4SP" ticket templates). Every call reads the file anew;
// a file that is no valid template makes each call return 0 and change nothing.

// Fills info with the plug-in's capabilities; 1 on success, 0 for no valid plug-in.
int NB4_GetPlgInfo(const QString& path, PluginInfo* info);

// Puts the plug-in's remarks into box; 1 on success.
int NB4_SetPlgComment(const QString& path, QPlainTextEdit* box);

// Adds the plug-in's company names to list; returns how many were added.
int NB4_SetCorpAddList(const QString& path, QComboBox* list);

// Draws the ticket into device, clipped to the device and to the plug-in's picture size. chimei,
// date ("mm-dd-yyyy" or "yyyy/mm/dd") and time ("hh:mm:ss") are code page 932 bytes; company is
// the list index, -1 for none. 1 when drawn.
int NB4_DrawSeiriken(const QString& path, QPaintDevice* device, const QByteArray& chimei,
                     const QByteArray& date, const QByteArray& time, int32_t routeCode, int16_t seiriNum,
                     int16_t position, int16_t company);
