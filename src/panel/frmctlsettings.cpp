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
    // The inner bar holds the negated value: a speed of 500 is tested as -500 against -2000 to -1.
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
    // When the open pane has moved the console, this is the shifted place, not the one that
    // closing returns to.
    const QPoint place = outerTopLeft(*this);
    record.panelLeft = pxToTwips(place.x());
    record.panelTop = pxToTwips(place.y());
}

void frmCtl::SetCtrlDataInfo(const SettingsRecord& record)
{
    // Placed last, at the width the preview pane gives: a resize sent after the move would put the
    // window back where Qt last saw it. A value refused on the way still leaves the console there.
    const QPoint saved(twipsToPx(record.panelLeft), twipsToPx(record.panelTop));
    const auto place = [&] {
        placeOuter(reachableOuterTopLeft(*this, saved));
        keepRightEdgeOnClose();
    };
    try {
        setBarValue(m_scrollBars[0], record.scrollSpeed);
        setBarValue(m_scrollBars[1], record.scrollInterval);
        // Check boxes hold 0, 1 or 2; the entry panels are Frame1(0) and Frame1(1).
        const auto checkBoxValue = [](int16_t value) {
            if (value < 0 || value > 2)
                throw VbError(VbError::InvalidPropertyValue);
            return value;
        };
        setPreviewOpenValue(checkBoxValue(record.previewOpen));
        setLateNightValue(checkBoxValue(record.lateNight));
        if (record.entryPanel != 0 && record.entryPanel != 1)
            throw VbError(VbError::InvalidPropertyValue);
        setEntryPanel(record.entryPanel);
    } catch (const VbError&) {
        place();
        throw;
    }
    place();
}
