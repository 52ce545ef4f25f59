#include "frmctl.h"
#include "reversedscrollbar.h"

#include "platform/apilib.h"
#include "platform/vberror.h"
#include "platform/vbvalue.h"
#include "settings/record/settingsrecord.h"

#include <QScrollBar>

namespace {

void setBarValue(ReversedScrollBar* bar, int32_t stored)
{
    const int value = Vb::toInt16(double(stored));
    const QScrollBar* inner = bar->bar();
    if (-value < inner->minimum() || -value > inner->maximum())
        throw VbError(VbError::InvalidPropertyValue);
    bar->setValue(value);
}

} // namespace

void frmCtl::GetCtrlDataInfo(SettingsRecord& record) const
{
    record.entryPanel = int16_t(m_entryPanel);
    record.scrollSpeed = HScroll1(0)->Value();
    record.scrollInterval = HScroll1(1)->Value();
    record.lateNight = int16_t(check2Value());
    record.previewOpen = int16_t(check4Value());
    const QPoint place = frameGeometry().topLeft();
    record.panelLeft = pxToTwips(place.x());
    record.panelTop = pxToTwips(place.y());
}

void frmCtl::SetCtrlDataInfo(const SettingsRecord& record)
{
    move(twipsToPx(record.panelLeft), twipsToPx(record.panelTop));
    setBarValue(HScroll1(0), record.scrollSpeed);
    setBarValue(HScroll1(1), record.scrollInterval);
    setCheck4Value(record.previewOpen);
    setCheck2Value(record.lateNight);
    setEntryPanel(record.entryPanel);
}
