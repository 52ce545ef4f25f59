#pragma once

#include <QString>

// "ヌバラ・路線エディター", the caption of the editor's windows and messages.
QString editorCaption();
