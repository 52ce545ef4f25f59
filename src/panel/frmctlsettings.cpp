#include "frmctl.h"
#include "reversedscrollbar.h"

#include "controls/windowplace.h"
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
    record.scrollSpeed = m_scrollBars[0]->Value();
    record.scrollInterval = m_scrollBars[1]->Value();
    record.lateNight = int16_t(lateNightValue());
    record.previewOpen = int16_t(previewOpenValue());
    const QPoint place = outerTopLeft(*this);
    record.panelLeft = pxToTwips(place.x());
    record.panelTop = pxToTwips(place.y());
}

void frmCtl::SetCtrlDataInfo(const SettingsRecord& record)
{
    setBarValue(m_scrollBars[0], record.scrollSpeed);
    setBarValue(m_scrollBars[1], record.scrollInterval);
    setPreviewOpenValue(record.previewOpen);
    setLateNightValue(record.lateNight);
    setEntryPanel(record.entryPanel);
    // Placed last, at the width the preview pane gives: a resize sent after the move would put the
    // window back where Qt last saw it.
    const QPoint saved(twipsToPx(record.panelLeft), twipsToPx(record.panelTop));
    placeOuter(reachableOuterTopLeft(*this, saved));
    keepRightEdgeOnClose();
}
