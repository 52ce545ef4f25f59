/*
 * Feeds arbitrary bytes to readAnnouncementFile and aborts when a refused file still yields
 * entries or gives no error text.
 */
#include "sound/announcementfile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const AnnouncementFileResult result =
        readAnnouncementFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!result.ok && (!result.entries.isEmpty() || result.error.isEmpty()))
        std::abort();
    return 0;
}
