#pragma once
// The main of a benchmark program that compares two of its benchmarks: runs them all, then prints
// "<label>: <first / second>x" from their adjusted real times.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace kvr::bench {

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

inline int runAndPrintRatio(int argc, char** argv, const std::string& first, const std::string& second, const std::string& label)
{
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto top = reporter.nanoseconds.find(first);
    const auto bottom = reporter.nanoseconds.find(second);
    if (top != reporter.nanoseconds.end() && bottom != reporter.nanoseconds.end() && bottom->second > 0)
        std::cout << label << ": " << top->second / bottom->second << "x\n";
    return 0;
}

} // namespace kvr::bench
