#pragma once
// The console report followed by a table of each "Engine" case beside each of its floors, as a
// ratio: a floor of the same case is named "Floor" and the case, or a label, "Floor" and the case
// when a program has several ("DetectFloorFrame" beside "FloorFrame").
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
    std::map<std::string, double> m_times;
};

}  // namespace bench
