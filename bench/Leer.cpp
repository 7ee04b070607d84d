/*
 * Times a loop without work: the benchmark loop's own cost per iteration.
 */
#include <benchmark/benchmark.h>
static void Nichts(benchmark::State& s) { for (auto _ : s) benchmark::DoNotOptimize(0); }
BENCHMARK(Nichts);
