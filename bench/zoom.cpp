// The zoom of the main window over the whole sample catalogue: one step of the slider sets
// the fonts, the row heights of the tree and of every result row, and the zoomed columns,
// and the shown window lays itself out again. It runs at every step of a dragged slider and
// at every Ctrl+wheel step, so it should stay well under the 100 ms of a felt delay.
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "support/BenchMain.h"
#include "support/BenchWindow.h"

#include <QApplication>
#include <QSlider>
#include <benchmark/benchmark.h>

namespace {

void ZoomOneStepWithTheWholeCatalogue(benchmark::State &state)
{
    TBenchWindowOptions o;
    o.Shown = true;
    o.Size = QSize(1280, 860);
    TBenchWindow window(o);
    if (!window.Ready(state))
        return;
    TMainForm &form = window.Form();
    const int start = form.MainLayout().TrackBarZoom->value();
    const int before = BenchEnvironment::WebRequests();
    int step = 1;
    int steps = 0;
    for (auto _ : state) {
        const int from = form.MainLayout().TrackBarZoom->value();
        form.MainLayout().TrackBarZoom->setValue(from + step);
        steps += form.MainLayout().TrackBarZoom->value() != from ? 1 : 0;
        step = -step;
        QApplication::processEvents(); // the layout and the paint of the new sizes
    }
    if (!BenchEnvironment::RequireNoWebRequests(state, before))
        return;
    state.counters["zoom"] = start;
    if (steps != state.iterations())
        state.SkipWithError("the slider did not move at every step");
}
BENCHMARK(ZoomOneStepWithTheWholeCatalogue)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

PARDEX_BENCHMARK_MAIN()
