#include "platform/filereading.h"
#include "protocol/mirroraddress.h"

#include <QString>

#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

// Random bytes as a password file, and as a CA file as the start checks it, read from a file as the
// program reads them: a password read is the file's first line, never empty, never holding a line end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray line = passwordLine(bytes);
    if (line.contains('\n') || line.size() > 4096 || !bytes.contains(line))
        std::abort();

    const int fd = ::memfd_create("credential", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    if (::write(fd, data, size) == ssize_t(size)) {
        const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
        QString error;
        QString warning;
        const std::optional<QByteArray> password = readPasswordFile(path, &error, &warning);
        if (password ? (password->isEmpty() || *password != line || !error.isEmpty())
                     : (error.isEmpty() || !line.isEmpty()))
            std::abort();
        if (checkRegularFile(path, 4 * 1024 * 1024) != FileRead::Read)
            std::abort();
    }
    ::close(fd);
    return 0;
}
