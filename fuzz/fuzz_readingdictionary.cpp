/*
 * Parses arbitrary bytes as a reading dictionary and aborts on an entry with an empty written form
 * or a reading that isKanaReading refuses. The results of applying it are dropped, so those calls
 * only have to run without crashing.
 */
#include "sound/readingdictionary.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ReadingDictionary dictionary = ReadingDictionary::parse(bytes);
    for (const ReadingDictionary::Entry& entry : dictionary.entries()) {
        if (entry.written.isEmpty() || !ReadingDictionary::isKanaReading(entry.reading))
            std::abort();
    }
    // Applied to its own written forms and to the raw text.
    QString all;
    for (const ReadingDictionary::Entry& entry : dictionary.entries())
        all += entry.written;
    dictionary.apply(all);
    dictionary.apply(QString::fromUtf8(bytes));
    return 0;
}
