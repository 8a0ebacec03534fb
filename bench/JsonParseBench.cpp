// SPDX-License-Identifier: GPL-3.0-or-later
// The manifest's JSON made into a tree: Genie's manifest, the largest shipped, by our tree
// (charfile/JsonTree), by our tree as it was before it counted its own limits (with the scan of
// the limits that went before it then), by simdjson's DOM and by RapidJSON's document. Each
// checks the text's UTF-8 and builds the whole tree, from the manifest's bytes as the reader has
// them.
#include "Figures.h"
#include "RatioReporter.h"

#include "JsonTree.h"
#include "ManifestError.h"
#include "charfile/Archive.h"

#ifdef FAMILIAR_JSON_BEFORE
// The tree before, from the repository's history, in a namespace of its own (CMakeLists.txt).
#define charfile json_before
#include "json-before/charfile/JsonTree.h"
#include "json-before/charfile/include/charfile/JsonShape.h"
#undef charfile
#endif

#include <QFile>

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <simdjson.h>

#include <cstdio>

namespace {

QByteArray& Manifest() {
    static QByteArray manifest;
    return manifest;
}

void Processed(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Manifest().size());
}

void OurTree(benchmark::State& state) {
    for (auto _ : state) {
        const auto tree = charfile::JsonTree::Parse(Manifest(), charfile::kManifestJson);
        if (!tree) {
            state.SkipWithError("our tree refuses the manifest");
            break;
        }
        benchmark::DoNotOptimize(tree->Count(tree->Root()));
    }
    Processed(state);
}

#ifdef FAMILIAR_JSON_BEFORE
void OurTreeBefore(benchmark::State& state) {
    namespace before = json_before;
    for (auto _ : state) {
        if (before::CheckJsonShape(Manifest(), charfile::limits::kManifestDepth,
                                   charfile::limits::kManifestContainers) !=
            before::JsonShape::Within) {
            state.SkipWithError("the scan before refuses the manifest");
            break;
        }
        const auto tree = before::JsonTree::Parse(Manifest());
        if (!tree) {
            state.SkipWithError("the tree before refuses the manifest");
            break;
        }
        benchmark::DoNotOptimize(tree->Count(tree->Root()));
    }
    Processed(state);
}
BENCHMARK(OurTreeBefore)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
#endif

// simdjson reads from a copy padded past the text's end; its parser keeps its buffers from one
// text to the next, so both ways are measured: reused, and a new parser and copy each time, as
// a reader of one manifest a file would use it.
void SimdjsonReused(benchmark::State& state) {
    const simdjson::padded_string text(Manifest().constData(),
                                       static_cast<std::size_t>(Manifest().size()));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("simdjson refuses the manifest");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    Processed(state);
}

void SimdjsonNew(benchmark::State& state) {
    for (auto _ : state) {
        const simdjson::padded_string text(Manifest().constData(),
                                           static_cast<std::size_t>(Manifest().size()));
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("simdjson refuses the manifest");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    Processed(state);
}

// Checking UTF-8 as the others do, and on a stack of its own rather than by recursion, as ours.
void RapidJson(benchmark::State& state) {
    constexpr unsigned kFlags =
        rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse<kFlags>(Manifest().constData(), static_cast<std::size_t>(Manifest().size()));
        if (document.HasParseError()) {
            state.SkipWithError("RapidJSON refuses the manifest");
            break;
        }
        benchmark::DoNotOptimize(document.MemberCount());
    }
    Processed(state);
}

} // namespace

BENCHMARK(OurTree)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(SimdjsonReused)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(SimdjsonNew)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(RapidJson)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QFile file(GENIE_FILE);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", GENIE_FILE);
        return 1;
    }
    const auto read = charfile::ForEachEntry(
        file.readAll(), [](const std::string& name, const QByteArray& bytes) -> Expected<void> {
            if (name == "character.json") {
                Manifest() = bytes;
            }
            return {};
        });
    if (!read || Manifest().isEmpty()) {
        std::fprintf(stderr, "no manifest in %s\n", GENIE_FILE);
        return 1;
    }
    std::printf("Genie's manifest: %lld bytes\n", static_cast<long long>(Manifest().size()));
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.Median("OurTree/");
    bench::Report("our tree, Genie's manifest", ours, "our tree before",
                  reporter.Median("OurTreeBefore/"), "us", "-");
    bench::Report("simdjson, parser reused", reporter.Median("SimdjsonReused/"), "our tree", ours,
                  "us", "-");
    bench::Report("simdjson, new parser and copy", reporter.Median("SimdjsonNew/"), "our tree",
                  ours, "us", "-");
    bench::Report("RapidJSON", reporter.Median("RapidJson/"), "our tree", ours, "us", "-");
    return 0;
}
