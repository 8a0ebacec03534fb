// SPDX-License-Identifier: GPL-3.0-or-later
// Google Benchmark's console report, keeping each benchmark's median times so that the
// program can put a figure beside its baseline afterwards.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // Plain text: bench/run's output goes into documents and logs.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                const std::string name = run.run_name.function_name + "/" + run.run_name.args;
                medians_[name] = run.GetAdjustedRealTime();
                cpuMedians_[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median real time of "Function/args" in the benchmark's time unit; 0 if it did not run.
    double Median(const std::string& name) const { return Find(medians_, name); }
    // The same for the CPU time of the process.
    double CpuMedian(const std::string& name) const { return Find(cpuMedians_, name); }

private:
    static double Find(const std::map<std::string, double>& times, const std::string& name) {
        const auto found = times.find(name);
        return found == times.end() ? 0 : found->second;
    }

    std::map<std::string, double> medians_;
    std::map<std::string, double> cpuMedians_;
};

} // namespace bench
