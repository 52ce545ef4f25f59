#include "app/runsettings.h"
#include "mirror/scaledboardview.h"
#include "mirror/screensettings.h"
#include "sound/voicesettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>

#include <unistd.h>

// Random bytes as run.ini, board-screens.ini and voice.ini: whatever they hold, the settings read
// stay within the ranges the program works with.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A new name each time: QSettings keeps what it read of a file by its name.
    static int count = 0;
    const QString path = QStringLiteral("/dev/shm/nubara-fuzz-%1-%2.ini").arg(::getpid()).arg(++count);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            return 0;
    }
    const RunSettings run = RunSettings::load(path);
    if (run.pageSeconds < 1 || run.pageSeconds > 60 || (run.speed != 1 && run.speed != 10 && run.speed != 60))
        std::abort();
    const ScreenSettings screens = ScreenSettings::load(path, QStringLiteral("board"));
    if (screens.zoom < 1 || screens.zoom > ScaledBoardView::maxZoom || screens.screen < -1)
        std::abort();
    const VoiceSettings voice = VoiceSettings::load(path);
    if (voice.rate < VoiceSettings::MinRate || voice.rate > VoiceSettings::MaxRate || voice.pitch < 0 ||
        voice.pitch > VoiceSettings::MaxPitch || voice.volume < 0 || voice.volume > VoiceSettings::MaxVolume)
        std::abort();
    QFile::remove(path);
    return 0;
}
