#pragma once
// The main of a benchmark program that compares two of its benchmarks: runs them all, then prints
// "<label>: <first / second>x" from their adjusted real times; programs that print several ratios
// keep the times with RecordingReporter themselves.
#include <benchmark/benchmark.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace kvr::bench {

/// The console report, keeping each run's adjusted real time by its name.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (!run.error_occurred)
                nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    /// Prints "<label>: <first / second>x" when both ran.
    void printRatio(const std::string& label, const std::string& first, const std::string& second) const
    {
        const auto top = nanoseconds.find(first);
        const auto bottom = nanoseconds.find(second);
        if (top != nanoseconds.end() && bottom != nanoseconds.end() && bottom->second > 0)
            std::cout << label << ": " << std::fixed << std::setprecision(2) << top->second / bottom->second << "x\n";
    }

    std::map<std::string, double> nanoseconds;
};

inline int runAndPrintRatio(int argc, char** argv, const std::string& first, const std::string& second, const std::string& label)
{
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio(label, first, second);
    return 0;
}

} // namespace kvr::bench
