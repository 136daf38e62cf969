#include "bench/ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string_view>

namespace bench {

namespace {

constexpr std::string_view kEngine = "Engine";
// Cases named "<level>/<part>/<size>" beside floors named "<level>/<name>Floor/<size>".
constexpr std::string_view kLevelCase = "ShooterLevel/";
constexpr std::string_view kFloor = "Floor";

// The label of a floor of the case ("" for the plain floor); false when the name is no floor of it.
bool FloorOf(const std::string& name, const std::string& engineCase, std::string* label) {
    const size_t floor = name.find(kFloor);
    if (floor == std::string::npos || name.compare(floor + kFloor.size(), std::string::npos, engineCase) != 0) {
        return false;
    }
    *label = name.substr(0, floor);
    return label->find('/') == std::string::npos;
}

struct LevelCase {
    std::string part;
    long size;
};

std::optional<LevelCase> LevelCaseOf(const std::string& name) {
    if (name.rfind(kLevelCase, 0) != 0) return std::nullopt;
    const size_t slash = name.find('/', kLevelCase.size());
    if (slash == std::string::npos) return std::nullopt;
    return LevelCase{name.substr(kLevelCase.size(), slash - kLevelCase.size()), std::stol(name.substr(slash + 1))};
}

bool IsFloor(const std::string& part) { return part.ends_with(kFloor); }

// Of rounds run in turns, the median of each round's ratio; blank for a single round.
std::string MedianRatio(const std::vector<double>& engine, const std::vector<double>& floor) {
    if (engine.size() < 2 || engine.size() != floor.size()) return "";
    std::vector<double> ratios;
    for (size_t i = 0; i < engine.size(); ++i) ratios.push_back(floor[i] > 0 ? engine[i] / floor[i] : 0.0);
    std::sort(ratios.begin(), ratios.end());
    char text[32];
    std::snprintf(text, sizeof text, "%13.2fx", ratios[ratios.size() / 2]);
    return text;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates of repetitions (mean, stddev, ...) are no times of a run.
        if (run.error_occurred || run.iterations == 0 || run.run_type == Run::RT_Aggregate) continue;
        std::string name = run.benchmark_name();
        name = name.substr(0, name.find("/iterations")).substr(0, name.find("/real_time"));
        // The machine's load only ever adds, so of repeated runs the least is kept; each run's
        // own time is kept too, in order, for the rounds' median ratio.
        const double time = run.real_accumulated_time / static_cast<double>(run.iterations);
        const auto [kept, first] = m_times.try_emplace(name, time);
        if (!first && time < kept->second) kept->second = time;
        m_rounds[name].push_back(time);
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("\nload average %.1f %.1f %.1f\n%-28s %-8s %12s %12s %8s %14s\n", load[0], load[1], load[2], "case", "floor",
                "engine ms", "floor ms", "ratio", "median ratio");
    for (const auto& [name, engine] : m_times) {
        if (name.rfind(kEngine, 0) != 0) continue;
        const std::string engineCase = name.substr(kEngine.size());
        for (const auto& [other, floor] : m_times) {
            std::string label;
            if (floor <= 0.0 || !FloorOf(other, engineCase, &label)) continue;
            std::printf("%-28s %-8s %12.3f %12.3f %7.2fx %s\n", engineCase.c_str(), label.empty() ? "-" : label.c_str(),
                        engine * 1e3, floor * 1e3, engine / floor,
                        MedianRatio(m_rounds.at(name), m_rounds.at(other)).c_str());
        }
    }
    PrintLevelRatios();
}

// Each part of the level beside each floor of its size, and each time per unit of size beside
// the same at the middle size, which stays near 1 while the cost grows linearly.
void RatioReporter::PrintLevelRatios() const {
    std::map<std::string, std::map<long, double>> parts;
    for (const auto& [name, time] : m_times) {
        if (const std::optional<LevelCase> level = LevelCaseOf(name)) parts[level->part][level->size] = time;
    }
    if (parts.empty()) return;
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("\n%s (load average %.1f)\n%-12s %-12s %6s %12s %12s %8s\n", std::string(kLevelCase).c_str(), load[0],
                "part", "floor", "size", "part ms", "floor ms", "ratio");
    for (const auto& [part, sizes] : parts) {
        if (IsFloor(part)) continue;
        for (const auto& [size, time] : sizes) {
            for (const auto& [floorPart, floorSizes] : parts) {
                const auto floor = floorSizes.find(size);
                if (!IsFloor(floorPart) || floor == floorSizes.end() || floor->second <= 0.0) continue;
                std::printf("%-12s %-12s %6ld %12.3f %12.3f %7.2fx\n", part.c_str(), floorPart.c_str(), size, time * 1e3,
                            floor->second * 1e3, time / floor->second);
            }
        }
    }
    std::printf("\n%-12s %6s %16s %14s\n", "part", "size", "ms per unit", "beside middle");
    for (const auto& [part, sizes] : parts) {
        if (sizes.empty()) continue;
        const auto middle = std::next(sizes.begin(), static_cast<long>(sizes.size() / 2));
        const double middlePerUnit = middle->second / static_cast<double>(middle->first);
        for (const auto& [size, time] : sizes) {
            const double perUnit = time / static_cast<double>(size);
            std::printf("%-12s %6ld %16.4f %13.2fx\n", part.c_str(), size, perUnit * 1e3, perUnit / middlePerUnit);
        }
    }
}

}  // namespace bench
