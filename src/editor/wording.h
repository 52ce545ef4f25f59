#pragma once

#include <QString>

// The editor's Japanese for the messages of the feed import and the file readers, which are
// written in English for the command line. A message no rule knows is shown as it is.
namespace Wording {

QString japanese(const QString& message);

} // namespace Wording
