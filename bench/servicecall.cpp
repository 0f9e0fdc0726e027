// What a window pays for running a web request off its thread: a worker thread and the
// guarded wait, for a call that does nothing. The baseline is the bare worker and a wait that
// leaves user input queued, without the call's input hold and its way out.
#include "platform/forms/ServiceCall.h"

#include "support/BenchMain.h"

#include <QEventLoop>
#include <QThread>
#include <benchmark/benchmark.h>
#include <memory>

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

void BM_BareWorkerAndWait(benchmark::State &state)
{
    int calls = 0;
    for (auto _ : state) {
        QEventLoop loop;
        std::unique_ptr<QThread> worker(QThread::create([&calls] { ++calls; }));
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        worker->start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        worker->wait();
        benchmark::DoNotOptimize(calls);
    }
    state.counters["calls"] = calls;
    if (calls != state.iterations())
        state.SkipWithError("a call did not run");
}
BENCHMARK(BM_BareWorkerAndWait)->Unit(benchmark::kMicrosecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
