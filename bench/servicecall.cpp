// What a window pays for running a web request off its thread: a worker thread and the
// guarded wait, for a call that does nothing.
#include "platform/forms/ServiceCall.h"

#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ServiceCallOverhead(benchmark::State &state)
{
    int calls = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ServiceCall::Run([&calls] { return ++calls; }));
    state.counters["calls"] = calls;
    if (calls != state.iterations())
        state.SkipWithError("a call did not run");
}
BENCHMARK(BM_ServiceCallOverhead)->Unit(benchmark::kMicrosecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
