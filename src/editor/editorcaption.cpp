/*
 * Looks the caption up in the EditorWindow translation context at each call.
 */
#include "editorcaption.h"

#include <QCoreApplication>

QString editorCaption()
{
    return QCoreApplication::translate("EditorWindow", "ヌバラ・路線エディター");
}
