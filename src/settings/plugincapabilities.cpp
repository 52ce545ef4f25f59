/*
 * Turns a plug-in's capability fields into display lines, appended in a fixed order. The barcode
 * details go in only when barcodes can be printed, so a line's position after the fifth depends on
 * the plug-in.
 */
#include "settings/plugincapabilities.h"

#include "platform/plugin/plugininfo.h"

#include <QCoreApplication>

namespace {
// Exists only to give tr() a translation context in a file without a QObject class.
struct PluginCapabilities
{
    Q_DECLARE_TR_FUNCTIONS(PluginCapabilities)
};

QString yesNo(bool yes)
{
    return yes ? PluginCapabilities::tr("---> 可能") : PluginCapabilities::tr("---> 不可");
}
} // namespace

QStringList pluginCapabilityLines(const PluginInfo& info)
{
    QStringList lines;
    // Only the exact value 1 counts as yes; 0, 2 or -1 all show as not possible.
    lines.append(PluginCapabilities::tr("日付の印字 %1").arg(yesNo(info.CanDate == 1)));
    lines.append(PluginCapabilities::tr("時刻の印字 %1").arg(yesNo(info.CanTime == 1)));
    lines.append(PluginCapabilities::tr("系統番号の印字 %1").arg(yesNo(info.CanRouteNo == 1)));
    lines.append(PluginCapabilities::tr("停名の印字 %1").arg(yesNo(info.CanStopName == 1)));
    lines.append(PluginCapabilities::tr("バーコード印字 %1").arg(yesNo(info.CanBarcode == 1)));
    if (info.CanBarcode == 1) {
        lines.append(PluginCapabilities::tr("バーコード本数 ---> %1").arg(info.BarcodeCount));
        lines.append(info.BarcodeRouteMode == 1
                         ? PluginCapabilities::tr("バーコード系統方式 ---> 連番式")
                         : PluginCapabilities::tr("バーコード系統方式 ---> 系統番号＋往復フラグ"));
        lines.append(PluginCapabilities::tr("設定可能な系統範囲 ---> 1 \uFF5E %1").arg(info.MaxRouteNo));
        lines.append(PluginCapabilities::tr("停留所認識範囲 ---> %1 \uFF5E %2")
                         .arg(info.StopRangeFrom)
                         .arg(info.StopRangeTo));
    }
    // Unlike the flags above, any positive value counts as yes here, so 3 shows as possible.
    lines.append(PluginCapabilities::tr("社名切り替え:%1").arg(yesNo(info.CanCorpSwitch > 0)));
    return lines;
}
