#pragma once

#include <QStringList>

struct PluginInfo;

// The capability lines of List1 for a plug-in: six, or ten when it prints a barcode.
QStringList pluginCapabilityLines(const PluginInfo& info);
