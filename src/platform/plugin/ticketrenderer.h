#pragma once

#include "platform/plugin/ticketfields.h"
#include "platform/plugin/tickettemplate.h"

#include <QFont>

class QPainter;

// Draws the ticket's items in order with the painter's clip left as it is.
void drawTicket(QPainter& painter, const TicketTemplate& ticket, const TicketValues& values);

// The face a template names, with the Japanese system faces mapped to the installed IPA faces.
QFont ticketFont(const QString& family, int pixelSize, bool bold);
