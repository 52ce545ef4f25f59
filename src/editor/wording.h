#pragma once

#include <QString>

// The messages of the feed import and the file readers, written in English for the command line,
// in the editor's language (Japanese unless another is installed). A message no rule knows is shown
// as it is.
namespace Wording {

QString translated(const QString& message);

} // namespace Wording
