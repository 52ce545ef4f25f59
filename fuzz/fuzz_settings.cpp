#include "settings/record/settingscodec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SettingsRecord record;
    const int fields = decodeSettings(QByteArrayView(data, qsizetype(size)), record);
    if (fields < 0 || fields > SettingsRecord::kFieldCount)
        std::abort();
    // Whatever was read can be written, and the written form reads completely.
    SettingsRecord again;
    if (decodeSettings(encodeSettings(record), again) != SettingsRecord::kFieldCount)
        std::abort();
    return 0;
}
