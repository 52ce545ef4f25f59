/*
 * Passes the route core's calls on to the console panel. The core sees only the PanelPort
 * interface, so the conversions it needs are made here: a switch value becomes a bool, and ticket
 * texts become CP932 bytes.
 */
#include "paneladapter.h"

#include "panel/frmctl.h"
#include "platform/encoding.h"
#include "platform/plugin/mdlseiriken.h"

#include <QImage>

PanelAdapter::PanelAdapter(frmCtl& panel, std::function<void(const QString&)> searched)
    : m_panel(panel), m_searched(std::move(searched))
{
}

bool PanelAdapter::lateNight() const
{
    // The switch's value is a number and 1 alone counts as on; whatever else it holds reads as not
    // late night.
    return m_panel.lateNightValue() == 1;
}

int PanelAdapter::childFareUnit() const
{
    return m_panel.childFareUnit();
}

int PanelAdapter::companyIndex() const
{
    return m_panel.companyIndex();
}

void PanelAdapter::setSteppingEnabled(bool enabled)
{
    m_panel.setSteppingEnabled(enabled);
}

void PanelAdapter::setSearchedFolder(const QString& folder)
{
    // The caption stays as it is: scripts and users find the console by it.
    if (m_searched)
        m_searched(folder);
}

void PanelAdapter::clearPreview()
{
    m_panel.clearPreview();
}

void PanelAdapter::drawTicket(const TicketRequest& request)
{
    // The plug-in gets a pointer to the panel's own preview picture and draws straight into it,
    // while the numbers of the request pass unchanged.
    NB4_DrawSeiriken(request.pluginPath, &m_panel.previewPicture(), Cp932::encode(request.chimei),
                     Cp932::encode(request.date), Cp932::encode(request.time), request.routeNumber,
                     request.seiriNum, request.position, request.company);
}

void PanelAdapter::repaintPreview()
{
    m_panel.repaintPreview();
}
