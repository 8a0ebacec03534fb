// SPDX-License-Identifier: GPL-3.0-or-later
// A manifest with many keys that the format does not know, read with its warnings as
// `acstool check` reads it: 10,000 and 100,000 of them, one a line, and how the time grows with
// ten times the keys. Read in time linear in them it grows about ten times.
#include "Figures.h"
#include "RatioReporter.h"

#include "charfile/ManifestReader.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

std::map<int, QByteArray>& Manifests() {
    static std::map<int, QByteArray> manifests;
    return manifests;
}

QByteArray WithUnknownKeys(int count) {
    QByteArray json = R"({"format": 1, "name": "K", "width": 4, "height": 4,
"animations": [{"name": "A", "frames": [{"duration": 10}]}])";
    for (int i = 0; i < count; ++i) {
        json += ",\n\"unknown" + QByteArray::number(i) + "\": 0";
    }
    return json + "}\n";
}

void ReadWithWarnings(benchmark::State& state) {
    const QByteArray& json = Manifests().at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> warnings;
        const auto model = charfile::ReadManifest(json, "character.json", &warnings);
        // Twenty told of one by one, then how many more.
        if (!model || warnings.size() != 21) {
            state.SkipWithError("the manifest is not read with its warnings");
            break;
        }
        benchmark::DoNotOptimize(warnings.data());
    }
}

} // namespace

BENCHMARK(ReadWithWarnings)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    for (const int count : {10000, 100000}) {
        Manifests()[count] = WithUnknownKeys(count);
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::Report("100,000 unknown keys, read with warnings",
                  reporter.Median("ReadWithWarnings/100000"), "10,000 unknown keys",
                  reporter.Median("ReadWithWarnings/10000"), "ms", "<= 20x baseline");
    return 0;
}
