#include "inifile.h"

#include "filereading.h"

namespace IniFile {

bool isUsable(const QString& path)
{
    const FileRead::Status status = checkRegularFile(path, maxIniBytes);
    return status == FileRead::Read || status == FileRead::Missing;
}

} // namespace IniFile
