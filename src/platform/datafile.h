#pragma once

#include <QString>

// The regular file a user's path names: the exact name first, else a file in the same folder whose
// name differs only in letter case (files copied from Windows, "305Tp.csv" for "305tp.csv").
// Folders, FIFOs, devices and sockets are refused without being opened. Empty when nothing fits.
QString findDataFile(const QString& path);

// True when path names a regular file (after symbolic links); nothing is opened.
bool isRegularFile(const QString& path);
