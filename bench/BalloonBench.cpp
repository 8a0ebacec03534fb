// SPDX-License-Identifier: GPL-3.0-or-later
// What a long text costs the balloon on the user-interface thread: taking the text, then
// showing its first words, and then the whole of it at once (as when speech ends), for texts
// of words and texts with no space at all, against a sentence.
#include "Figures.h"
#include "RatioReporter.h"

#include "display/WordBalloon.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

std::u16string Text(std::size_t length, bool spaces) {
    static const std::u16string kWords = u"the balloon lays out only what it shows ";
    std::u16string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t c = kWords[i % kWords.size()];
        text += spaces || c != u' ' ? c : u'x';
    }
    return text;
}

// Arguments: the length in KiB (0: one sentence of 64 characters), with spaces or without,
// and whether the whole text shows or only its first words.
void ShowInBalloon(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0) ? state.range(0) * 1024 : 64);
    const std::u16string text = Text(length, state.range(1) != 0);
    const std::size_t shown = state.range(2) ? text.size() : 16;
    const QRect character(600, 400, 176, 180);
    engine::WordBalloon balloon;
    for (auto _ : state) {
        balloon.SetText(text);
        balloon.ShowSpoken(shown, 0, character);
    }
    balloon.hide();
}

BENCHMARK(ShowInBalloon)
    ->ArgsProduct({{0, 128, 1024}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const int spaces : {1, 0}) {
        for (const int all : {0, 1}) {
            const std::string tail = "/" + std::to_string(spaces) + "/" + std::to_string(all);
            const std::string what = std::string(spaces ? "words" : "no spaces") +
                                     (all ? ", all shown" : ", start shown");
            const double baseline = reporter.Median("ShowInBalloon/0" + tail);
            for (const int kib : {128, 1024}) {
                bench::Report("balloon, " + std::to_string(kib) + " KiB " + what,
                              reporter.Median("ShowInBalloon/" + std::to_string(kib) + tail),
                              "a 64-character sentence", baseline, "ms", "<= 50 ms");
            }
        }
    }
    return 0;
}
