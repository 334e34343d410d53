// Stages timed apart within one benchmark, so that what is compared sees the same machine.
#pragma once

#include <benchmark/benchmark.h>

#include <ctime>

namespace CindralGui {

/// Adds the CPU seconds of a stage to the counter of that name, which reports their mean per iteration.
template <typename Stage>
void timed(benchmark::State& state, const char* name, const Stage& stage)
{
    const std::clock_t start = std::clock();
    stage();
    benchmark::Counter& seconds = state.counters[name];
    seconds.value += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    seconds.flags = benchmark::Counter::kAvgIterations;
}

} // namespace CindralGui
