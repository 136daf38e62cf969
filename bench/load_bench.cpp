// The load of generated projects of growing size through the game's own readers, each size
// beside a plain read() of the same bytes into a reused buffer, the two taking turns over five
// rounds of the same run; then the ratios, of each case's least round. "--tiny" runs every case
// once at a token size, so that CI keeps the program working without caring for its figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/generated_project.h"
#include "bench/peak_memory.h"
#include "bench/project_load.h"
#include "bench/bench_main.h"

namespace bench {

namespace {

void Report(benchmark::State& state, const GeneratedProject& project) {
    state.counters["KiB"] = static_cast<double>(project.TotalBytes()) / 1024.0;
    state.counters["peak_MiB"] = PeakMemoryMiB();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(project.TotalBytes()));
}

void EngineLoad(benchmark::State& state) {
    const GeneratedProject project(state.range(0));
    const ProjectLoad load(project);
    ResetPeakMemory();
    int64_t read = 0;
    for (auto _ : state) benchmark::DoNotOptimize(read = load.LoadOnce());
    state.counters["read"] = static_cast<double>(read);
    Report(state, project);
}

void FloorLoad(benchmark::State& state) {
    const GeneratedProject project(state.range(0));
    RawRead raw(project);
    ResetPeakMemory();
    for (auto _ : state) benchmark::DoNotOptimize(raw.ReadOnce());
    Report(state, project);
}

constexpr int kRounds = 5;
// About a tenth of a second of loads a round at each size.
int64_t IterationsOf(int64_t records) { return std::max<int64_t>(2, 20000 / std::max<int64_t>(records, 1)); }

void Register(bool tiny) {
    // Up to the definition tables' capacity and well beyond it.
    const std::vector<int64_t> sizes = tiny ? std::vector<int64_t>{2} : std::vector<int64_t>{10, 100, 1000, 5000};
    for (int64_t size : sizes) {
        for (int round = 0; round < (tiny ? 1 : kRounds); ++round) {
            for (auto [name, run] : {std::pair{"EngineLoad", &EngineLoad}, std::pair{"FloorLoad", &FloorLoad}}) {
                benchmark::RegisterBenchmark(name, run)
                    ->Arg(size)
                    ->Iterations(tiny ? 1 : IterationsOf(size))
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv, &bench::Register); }
