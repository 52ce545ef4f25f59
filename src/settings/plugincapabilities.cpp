#include "settings/plugincapabilities.h"

#include "platform/plugin/plugininfo.h"

namespace {
QString yesNo(bool yes)
{
    return yes ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可");
}
} // namespace

QStringList pluginCapabilityLines(const PluginInfo& info)
{
    QStringList lines;
    lines.append(QStringLiteral("日付の印字 ") + yesNo(info.CanDate == 1));
    lines.append(QStringLiteral("時刻の印字 ") + yesNo(info.CanTime == 1));
    lines.append(QStringLiteral("系統番号の印字 ") + yesNo(info.CanRouteNo == 1));
    lines.append(QStringLiteral("停名の印字 ") + yesNo(info.CanStopName == 1));
    lines.append(QStringLiteral("バーコード印字 ") + yesNo(info.CanBarcode == 1));
    if (info.CanBarcode == 1) {
        lines.append(QStringLiteral("バーコード本数 ---> ") + QString::number(info.BarcodeCount));
        lines.append(QStringLiteral("バーコード系統方式 ") +
                     (info.BarcodeRouteMode == 1 ? QStringLiteral("---> 連番式")
                                                 : QStringLiteral("---> 系統番号＋往復フラグ")));
        lines.append(QStringLiteral("設定可能な系統範囲 ---> 1 \uFF5E ") + QString::number(info.MaxRouteNo));
        lines.append(QStringLiteral("停留所認識範囲 ---> ") + QString::number(info.StopRangeFrom) +
                     QStringLiteral(" \uFF5E ") + QString::number(info.StopRangeTo));
    }
    lines.append(QStringLiteral("社名切り替え:") + yesNo(info.CanCorpSwitch > 0));
    return lines;
}
