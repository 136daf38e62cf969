// The frame update of generated levels through the game's own managers on the null device,
// each size beside three floors moving the same spheres alike: Bullet's dynamics stepping them,
// a Bullet collision world only detecting their overlaps, and a sort and sweep of their bounds in
// plain C++; and the level's tear-down beside Bullet alone removing them; then the ratios. "--tiny" runs every case once at a token size, so that CI
// keeps the program working without caring for its figures.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bullet_floor.h"
#include "bench/detection_floor.h"
#include "bench/frame_world.h"
#include "bench/peak_memory.h"
#include "bench/bench_main.h"
#include "bench/sweep_floor.h"

namespace bench {

namespace {

WorldSize SizeOf(const benchmark::State& state) { return WorldSize{state.range(0), state.range(1), state.range(2)}; }

void Report(benchmark::State& state, const WorldSize& size) {
    state.counters["objects"] = static_cast<double>(size.Total());
    state.counters["peak_MiB"] = PeakMemoryMiB();
    state.SetItemsProcessed(state.iterations() * size.Total());
}

// Each case first plays a second of frames, so that what is timed is a level that runs (the
// first frames fill trails and the broadphase's trees), not one that starts.
constexpr int kWarmUpFrames = 60;

// The timed frame alone, by name, for an instruction count of it (valgrind's
// --toggle-collect='*TimedFrame*').
template <typename World>
[[gnu::noinline]] void TimedFrame(World& world) {
    world.Frame();
}

void EngineFrame(benchmark::State& state) {
    const WorldSize size = SizeOf(state);
    ResetPeakMemory();
    FrameWorld world(size);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) world.Frame();
    for (auto _ : state) TimedFrame(world);
    state.counters["live"] = world.LiveEntities();
    Report(state, size);
}

template <typename Floor>
void FloorFrame(benchmark::State& state) {
    const WorldSize size = SizeOf(state);
    ResetPeakMemory();
    Floor floor(ActorStarts(size));
    for (int frame = 0; frame < kWarmUpFrames; ++frame) floor.Frame();
    for (auto _ : state) TimedFrame(floor);
    Report(state, size);
}

// Only the tear-down is timed; the level is built and the world released outside it.
template <typename Built, typename TearDown>
void TimeTearDown(benchmark::State& state, TearDown tearDown, auto build) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Built> built = build();
        state.ResumeTiming();
        tearDown(*built);
        state.PauseTiming();
        built.reset();
        state.ResumeTiming();
    }
}

void EngineTearDown(benchmark::State& state) {
    const WorldSize size = SizeOf(state);
    TimeTearDown<FrameWorld>(state, [](FrameWorld& world) { world.TearDown(); },
                             [&size] { return std::make_unique<FrameWorld>(size); });
    Report(state, size);
}

void FloorTearDown(benchmark::State& state) {
    const WorldSize size = SizeOf(state);
    TimeTearDown<BulletFloor>(state, [](BulletFloor& floor) { floor.RemoveBodies(); },
                              [&size] { return std::make_unique<BulletFloor>(ActorStarts(size)); });
    Report(state, size);
}

// The level the target names, then the bullets alone growing past it.
std::vector<WorldSize> Sizes(bool tiny) {
    if (tiny) return {{2, 5, 2}};
    return {{200, 1000, 256}, {200, 5000, 256}, {200, 10000, 256}, {200, 20000, 256}, {800, 5000, 1024}};
}

// Each tear-down builds its level again, so a few runs of each.
constexpr int kTearDownRuns = 5;

void Register(bool tiny) {
    using Case = std::pair<const char*, void (*)(benchmark::State&)>;
    for (const WorldSize& size : Sizes(tiny)) {
        for (auto [name, run] : {Case{"EngineFrame", &EngineFrame}, Case{"DynamicsFloorFrame", &FloorFrame<BulletFloor>},
                                 Case{"DetectFloorFrame", &FloorFrame<DetectionFloor>},
                                 Case{"SweepFloorFrame", &FloorFrame<SweepFloor>},
                                 Case{"EngineTearDown", &EngineTearDown}, Case{"FloorTearDown", &FloorTearDown}}) {
            auto* b = benchmark::RegisterBenchmark(name, run)
                          ->Args({size.npcs, size.bullets, size.emitters})
                          ->Unit(benchmark::kMillisecond)
                          ->UseRealTime();
            if (tiny) {
                b->Iterations(1);
            } else if (std::string_view(name).ends_with("TearDown")) {
                b->Iterations(kTearDownRuns);
            }
        }
    }
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv, &bench::Register); }
