// The frame update of generated levels through the game's own managers on the null device.
// The shooter level, a generated project played through the base game, times its frames' engine
// part and whole update beside two floors replaying its trace (a detecting Bullet collision world
// and a plain sort and sweep), at a quarter, once and four times its size; "--write-trace=FILE"
// writes the level's trace. The best-case levels (bodies made by hand, none ever touching) run
// each size beside three floors moving the same spheres alike: Bullet's dynamics stepping them,
// a detecting collision world and a sort and sweep; and the level's tear-down beside Bullet alone
// removing them. Then the ratios. "--tiny" runs every case once at a token size, so that CI keeps
// the program working without caring for its figures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bullet_floor.h"
#include "bench/detection_floor.h"
#include "bench/frame_world.h"
#include "bench/peak_memory.h"
#include "bench/bench_main.h"
#include "bench/shooter_game.h"
#include "bench/shooter_project.h"
#include "bench/shooter_player_files.h"
#include "bench/shooter_trace.h"
#include "bench/sweep_floor.h"
#include "bench/trace_floors.h"
#include "platform/os/executable.h"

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
[[gnu::noinline]] auto TimedFrame(World& world) {
    return world.Frame();
}

[[gnu::noinline]] void TimedFrame(ShooterGame& game, void (ShooterGame::*part)()) { (game.*part)(); }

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

// The shooter level fills its rows and its streams before the frames that are timed.
struct ShooterRun {
    int warmUp, frames;
};
ShooterRun g_shooterRun{600, 400};

// The level's timed frames played once more and recorded, for the floors; one play a size.
const ShooterTrace& TraceOf(int32_t blocks) {
    static std::map<int32_t, std::unique_ptr<ShooterTrace>> traces;
    std::unique_ptr<ShooterTrace>& trace = traces[blocks];
    if (trace) return *trace;
    trace = std::make_unique<ShooterTrace>();
    ShooterGame game(blocks);
    for (int frame = 0; frame < g_shooterRun.warmUp; ++frame) {
        game.Update();
        ShooterGame::EndFrame();
    }
    for (int frame = 0; frame < g_shooterRun.frames; ++frame) {
        game.Update();
        ShooterGame::EndFrame();
        trace->RecordFrame();
    }
    return *trace;
}

// What the timed frames held and what happened in them: the hidden facts of the level.
struct ShooterTally {
    double npcs = 0, bullets = 0, emitters = 0, destroyed = 0, shipHits = 0;
    int frames = 0;
    void Add(const ShooterCounts& counts) {
        npcs += counts.npcs;
        bullets += counts.bullets;
        emitters += counts.emitters;
        destroyed += counts.npcsDestroyed;
        shipHits += counts.shipHits;
        ++frames;
    }
    void Report(benchmark::State& state) const {
        const double n = frames > 0 ? frames : 1;
        state.counters["npcs"] = npcs / n;
        state.counters["bullets"] = bullets / n;
        state.counters["emitters"] = emitters / n;
        state.counters["npcs_destroyed"] = destroyed;
        state.counters["ship_hits"] = shipHits;
        state.counters["peak_MiB"] = PeakMemoryMiB();
    }
};

template <void (ShooterGame::*Part)()>
void ShooterFrame(benchmark::State& state) {
    ResetPeakMemory();
    ShooterGame game(static_cast<int32_t>(state.range(0)));
    for (int frame = 0; frame < g_shooterRun.warmUp; ++frame) {
        game.Update();
        ShooterGame::EndFrame();
    }
    game.Count();
    ShooterTally tally;
    for (auto _ : state) {
        TimedFrame(game, Part);
        state.PauseTiming();
        ShooterGame::EndFrame();
        tally.Add(game.Count());
        state.ResumeTiming();
    }
    tally.Report(state);
}

template <typename Floor>
void ShooterFloor(benchmark::State& state) {
    const ShooterTrace& trace = TraceOf(static_cast<int32_t>(state.range(0)));
    Floor floor(trace);
    // The first frame makes every body at once; the frames timed move them on.
    floor.Frame();
    int64_t pairs = 0;
    for (auto _ : state) pairs += TimedFrame(floor);
    state.counters["pairs"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
    state.counters["bodies"] = static_cast<double>(trace.Radii().size());
}

void RegisterShooter(bool tiny) {
    using Case = std::pair<const char*, void (*)(benchmark::State&)>;
    const std::vector<int64_t> sizes = tiny ? std::vector<int64_t>{1}
                                            : std::vector<int64_t>{kShooterBlocks / 4, kShooterBlocks, kShooterBlocks * 4};
    for (int64_t blocks : sizes) {
        for (auto [name, run, iterations] :
             {std::tuple{"ShooterLevel/Entities", &ShooterFrame<&ShooterGame::EngineFrame>, g_shooterRun.frames},
              std::tuple{"ShooterLevel/Update", &ShooterFrame<&ShooterGame::Update>, g_shooterRun.frames},
              std::tuple{"ShooterLevel/DetectFloor", &ShooterFloor<TraceDetectionFloor>, g_shooterRun.frames - 1},
              std::tuple{"ShooterLevel/SweepFloor", &ShooterFloor<TraceSweepFloor>, g_shooterRun.frames - 1}}) {
            benchmark::RegisterBenchmark(name, run)
                ->Arg(blocks)
                ->Iterations(std::max(1, iterations))
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

// The best-case level the target named before, then the bullets alone growing past it.
std::vector<WorldSize> Sizes(bool tiny) {
    if (tiny) return {{2, 5, 2}};
    return {{200, 1000, 256}, {200, 5000, 256}, {200, 10000, 256}, {200, 20000, 256}, {800, 5000, 1024}};
}

// Each tear-down builds its level again, so a few runs of each.
constexpr int kTearDownRuns = 5;

void Register(bool tiny) {
    if (tiny) g_shooterRun = {10, 3};
    RegisterShooter(tiny);
    using Case = std::pair<const char*, void (*)(benchmark::State&)>;
    for (const WorldSize& size : Sizes(tiny)) {
        for (auto [name, run] : {Case{"EngineBestCaseFrame", &EngineFrame}, Case{"DynamicsFloorBestCaseFrame", &FloorFrame<BulletFloor>},
                                 Case{"DetectFloorBestCaseFrame", &FloorFrame<DetectionFloor>},
                                 Case{"SweepFloorBestCaseFrame", &FloorFrame<SweepFloor>},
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

// "--write-trace=FILE" plays the shooter level's timed frames and writes their trace, and
// "--write-project=DIR" (with "--blocks=N", 4 unless given) writes the shooter level as a project
// to play, instead of running the cases.
int main(int argc, char** argv) {
    constexpr std::string_view kWriteTrace = "--write-trace=", kWriteProject = "--write-project=", kBlocks = "--blocks=";
    std::optional<std::string> projectFolder;
    int32_t blocks = bench::kShooterBlocks;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(kWriteTrace)) {
            bench::TraceOf(bench::kShooterBlocks).Write(std::string(argument.substr(kWriteTrace.size())));
            return 0;
        }
        if (argument.starts_with(kWriteProject)) projectFolder = std::string(argument.substr(kWriteProject.size()));
        if (argument.starts_with(kBlocks)) blocks = std::atoi(std::string(argument.substr(kBlocks.size())).c_str());
    }
    if (projectFolder) {
        // The build writes the effects beside the programs, as it does for the player.
        const std::optional<std::string> program = os::ExecutablePath();
        const std::filesystem::path effects = program ? std::filesystem::path(*program).parent_path() / "fx" : "fx";
        return bench::WritePlayableShooterProject(*projectFolder, blocks, effects) ? 0 : 1;
    }
    return bench::RunWithRatios(argc, argv, &bench::Register);
}
