#pragma once

#include "support/BenchEnvironment.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The main of a benchmark program: the widgets need an application object, offscreen
// unless a display platform is named; the program runs in its own folders, over the sample
// packages and without a network (BenchEnvironment).
#define PARDEX_BENCHMARK_MAIN()                                                                    \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        BenchEnvironment::Prepare();                                                               \
        QApplication app(argc, argv);                                                              \
        BenchEnvironment::UseSamplePackages();                                                     \
        benchmark::Initialize(&argc, argv);                                                        \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                    \
            return 1;                                                                              \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
