#pragma once

#include <QString>

// The text of the version box, each line ended by CR LF; the credit's year range ends with year.
QString versionText(const QString& model, int year);
