#pragma once

#include <QStringList>

// The twelve ticket-number label schemes as the scheme list offers them, in scheme order.
QStringList seirikenSchemeItems();
