// SPDX-License-Identifier: GPL-3.0-or-later
// How every benchmark here reports: a figure, the baseline measured in the same run, and their
// ratio, on one line that bench/run and docs/benchmarks.md quote as they are.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// `target` says in words what the figure should meet, e.g. "<= 1.3x baseline".
inline void Report(const std::string& figure, double value, const std::string& baseline,
                   double baselineValue, const std::string& unit, const std::string& target) {
    if (value <= 0 || baselineValue <= 0) {
        std::printf("%-44s not measured (filtered out, or it failed)\n", figure.c_str());
        return;
    }
    const double ratio = value / baselineValue;
    std::printf("%-44s %10.3f %-4s | baseline %-34s %10.3f %-4s | ratio %7.2fx | target %s\n",
                figure.c_str(), value, unit.c_str(), baseline.c_str(), baselineValue, unit.c_str(),
                ratio, target.c_str());
    std::fflush(stdout);
}

// Runs that alternated with their baseline's, pair by pair: both medians, and the ratio as the
// median of the pairs' ratios with their least and greatest.
inline void ReportRange(const std::string& figure, const std::vector<double>& values,
                        const std::string& baseline, const std::vector<double>& baselineValues,
                        const std::string& unit, const std::string& target) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < values.size() && i < baselineValues.size(); ++i) {
        if (values[i] > 0 && baselineValues[i] > 0) {
            ratios.push_back(values[i] / baselineValues[i]);
        }
    }
    if (ratios.empty()) {
        std::printf("%-44s not measured (filtered out, or it failed)\n", figure.c_str());
        return;
    }
    const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%-44s %10.3f %-4s | baseline %-34s %10.3f %-4s | ratio %7.2fx (%.2f-%.2f) of "
                "%zu pairs | target %s\n",
                figure.c_str(), Median(values), unit.c_str(), baseline.c_str(),
                Median(baselineValues), unit.c_str(), Median(ratios), *least, *most, ratios.size(),
                target.c_str());
    std::fflush(stdout);
}

} // namespace bench
