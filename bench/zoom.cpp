// The zoom of the main window over the whole sample catalogue: one step of the slider sets
// the fonts, the row heights of the tree and of every result row, and the zoomed columns,
// and the shown window lays itself out again. It runs at every step of a dragged slider and
// at every Ctrl+wheel step, so it should stay well under the 100 ms of a felt delay.
#include "core/Deployment.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "platform/Registry.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QSlider>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void ZoomOneStepWithTheWholeCatalogue(benchmark::State &state)
{
    QTemporaryDir settings;
    Deployment::setOverride(QStringLiteral("WebBase"), QStringLiteral("http://127.0.0.1:9/"));
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, settings.path());
    auto form = std::make_unique<TMainForm>();
    MainForm = form.get();
    form->FormCreate();
    form->FormActivate();
    form->resize(1280, 860);
    form->show();
    QApplication::processEvents();
    int step = 1;
    for (auto _ : state) {
        form->TrackBarZoom->setValue(form->TrackBarZoom->value() + step);
        step = -step;
        QApplication::processEvents(); // the layout and the paint of the new sizes
    }
    form.reset();
    MainForm = nullptr;
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
    Deployment::clearOverrides();
}
BENCHMARK(ZoomOneStepWithTheWholeCatalogue)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

PARDEX_BENCHMARK_MAIN()
