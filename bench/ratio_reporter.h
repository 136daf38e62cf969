#pragma once
// The console report followed by a table of each "Engine" case beside each of its floors, as a
// ratio: a floor of the same case is named "Floor" and the case, or a label, "Floor" and the case
// when a program has several ("DetectFloorFrame" beside "FloorFrame"); then the cases of a level
// named "ShooterLevel/<part>/<size>" beside its floors "ShooterLevel/<name>Floor/<size>", with the
// machine's load, and how each part's time grows with the size. Cases registered several times
// (rounds taking turns with their floors) also give the median of the rounds' ratios.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    void PrintLevelRatios() const;

    std::map<std::string, double> m_times;
    std::map<std::string, std::vector<double>> m_rounds;
};

}  // namespace bench
