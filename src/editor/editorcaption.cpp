#include "editorcaption.h"

QString editorCaption()
{
    return QStringLiteral("ヌバラ・路線エディター");
}
