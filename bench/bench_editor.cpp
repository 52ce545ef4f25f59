// Goal: opening a route of 301 stops in the editor, shown and painted, < 100 ms.
#include "editor/editorwindow.h"
#include "editor/faretablemodel.h"
#include "editor/qteditorhooks.h"
#include "editor/routefiles.h"

#include "controls/japanesefaces.h"
#include "core/routefile.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 301 stops with names of 20 characters and every fare set.
QString writeFullRoute(const QTemporaryDir& dir)
{
    std::vector<StopRecord> stops(301);
    for (int k = 0; k < 301; ++k) {
        StopRecord& stop = stops[std::size_t(k)];
        stop.Chimei = QStringLiteral("中央郵便局南口停留所前%1番のりば").arg(k + 1);
        stop.SeiriNum = int16_t(k + 1);
        // The fare falls by 10 with each slot up to the stop's own, and the slots after it hold
        // -1: for the third stop, k = 2, slots 1 to 3 get 180, 170 and 160.
        for (int i = 1; i <= StopRecord::FareCount; ++i)
            stop.Fare(i) = int16_t(i <= k + 1 ? 160 + 10 * (k + 1 - i) : -1);
    }
    const QString path = dir.filePath(QStringLiteral("301.hy3"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The QFile closes as the function returns, which flushes the bytes before the caller opens
    // the path.
    file.write(RouteFile::write(stops));
    return path;
}

} // namespace

// Reading the file into the fare table model.
static void BM_ReadRoute301IntoModel(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeFullRoute(dir);
    FareTableModel model;
    for (auto _ : state) {
        // Each pass reads the file again, so its stops can be moved into the model.
        RouteFiles::Loaded loaded = RouteFiles::readHy3(path);
        model.setStops(std::move(loaded.stops));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_ReadRoute301IntoModel)->Unit(benchmark::kMillisecond);

// The editor window's open, then laying out and painting the whole window.
static void BM_OpenRoute301InEditor(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeFullRoute(dir);
    QtEditorHooks hooks;
    EditorWindow window(hooks);
    // Shown and its events handled once before the loop, so that the cost of the first show stays
    // out of the timing.
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (!window.openFile(path)) {
            state.SkipWithError("the route did not open");
            break;
        }
        // Runs the events the open has queued; grab() then paints the window into a pixmap at
        // once, so both count towards the time.
        QCoreApplication::processEvents();
        const QPixmap painted = window.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}
BENCHMARK(BM_OpenRoute301InEditor)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Set before QApplication, which picks its platform plugin as it is constructed; a platform
    // already given in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installJapaneseFaceSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
