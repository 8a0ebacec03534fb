// SPDX-License-Identifier: GPL-3.0-or-later
// What one frame of animation costs, to explain the CPU figures: composing Genie's frames of
// "Think", making one into the window's frame (its shape from the alpha, dithered), its first
// showing (made and uploaded to the X server) and every showing after (a shape and a copy on
// the server), against a bare window painting the same images; and composing the frames that
// Genie draws from more than one layer, against the same pictures each from one image. Needs a
// display (Xvfb).
#include "Figures.h"
#include "RatioReporter.h"

#include "display/AlphaShape.h"
#include "display/CharacterWindow.h"
#include "display/FrameComposer.h"
#include "source/FileFrameSource.h"

#include <QApplication>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <map>

namespace {

struct Genie {
    std::unique_ptr<engine::FrameSource> source;
    const charfile::Animation* think = nullptr;
    // The images of "Think", decoded as the frame loader decodes them.
    std::map<std::string, QImage> images;
    std::vector<QImage> composed;
    // The frames drawn from more than one layer, and the same pictures as one layer each.
    std::vector<charfile::Frame> layered;
    std::vector<charfile::Frame> asOne;

    QImage Compose(const charfile::Frame& frame) const {
        return engine::FrameComposer(source->Model())
            .Compose(frame, std::nullopt,
                     [this](const std::string& entry) { return images.at(entry); });
    }
};

Genie& TheGenie() {
    static Genie genie;
    return genie;
}

class ImageWidget final : public QWidget {
public:
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image);
    }
};

// Shows `widget` and waits for the window manager to map it: a repaint before then draws nothing.
void ShowAndWait(QWidget& widget) {
    widget.show();
    for (int i = 0; i < 300 && !(widget.windowHandle() && widget.windowHandle()->isExposed());
         ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    QApplication::processEvents();
}

void BareRepaint(benchmark::State& state) {
    const Genie& genie = TheGenie();
    ImageWidget widget;
    widget.setFixedSize(genie.composed.front().size());
    ShowAndWait(widget);
    std::size_t i = 0;
    for (auto _ : state) {
        widget.image = genie.composed[i++ % genie.composed.size()];
        widget.update();
        QApplication::processEvents();
    }
}

void Compose(benchmark::State& state) {
    const Genie& genie = TheGenie();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& frames = genie.think->frames;
        benchmark::DoNotOptimize(genie.Compose(frames[i++ % frames.size()]));
    }
}

void ComposeFrames(benchmark::State& state, const std::vector<charfile::Frame>& frames) {
    const Genie& genie = TheGenie();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(genie.Compose(frames[i++ % frames.size()]));
    }
}

void ComposeLayered(benchmark::State& state) {
    ComposeFrames(state, TheGenie().layered);
}

void ComposeLayeredAsOne(benchmark::State& state) {
    ComposeFrames(state, TheGenie().asOne);
}

void ShapeFromAlpha(benchmark::State& state) {
    const Genie& genie = TheGenie();
    std::size_t i = 0;
    for (auto _ : state) {
        const QImage& image = genie.composed[i++ % genie.composed.size()];
        benchmark::DoNotOptimize(engine::ShapeFrame(image, engine::AlphaMode::Dithered));
    }
}

// A frame shown for the first time: composed, made for the window and uploaded.
void FirstShowing(benchmark::State& state) {
    const Genie& genie = TheGenie();
    engine::CharacterWindow window(genie.composed.front().size());
    ShowAndWait(window);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& frames = genie.think->frames;
        window.ShowImage(genie.Compose(frames[i++ % frames.size()]));
        QApplication::processEvents();
    }
}

// A frame shown again, as every loop after the first shows them: the window's own step.
void KeptShowing(benchmark::State& state) {
    const Genie& genie = TheGenie();
    engine::CharacterWindow window(genie.composed.front().size());
    ShowAndWait(window);
    std::vector<std::shared_ptr<const engine::WindowFrame>> kept;
    for (const QImage& image : genie.composed) {
        kept.push_back(window.Make(image));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        window.Show(kept[i++ % kept.size()]);
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BareRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Compose)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ComposeLayered)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ComposeLayeredAsOne)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ShapeFromAlpha)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(FirstShowing)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(KeptShowing)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Genie& genie = TheGenie();
    Expected<std::unique_ptr<engine::FrameSource>> source = engine::LoadCharacterFile(GENIE_FILE);
    if (!source) {
        std::fprintf(stderr, "%s\n", source.error().c_str());
        return 1;
    }
    genie.source = std::move(*source);
    genie.think = genie.source->Model().Find("Think");
    if (!genie.think) {
        std::fprintf(stderr, "%s: no animation \"Think\"\n", GENIE_FILE);
        return 1;
    }
    // Decodes every image once, as the first pass of the loop does on screen.
    for (const charfile::Frame& frame : genie.think->frames) {
        for (const charfile::ImageLayer& layer : frame.layers) {
            Expected<QImage> image = genie.source->Image(layer.file, 1);
            if (!image) {
                std::fprintf(stderr, "%s\n", image.error().c_str());
                return 1;
            }
            genie.images.emplace(layer.file, std::move(*image));
        }
        genie.composed.push_back(genie.Compose(frame));
    }
    for (const charfile::Animation& animation : genie.source->Model().animations) {
        for (const charfile::Frame& frame : animation.frames) {
            if (frame.layers.size() < 2) {
                continue;
            }
            // The one image covers what the layers cover, as a frame's whole picture would.
            QRect covered;
            for (const charfile::ImageLayer& layer : frame.layers) {
                Expected<QImage> image = genie.source->Image(layer.file, 1);
                if (!image) {
                    std::fprintf(stderr, "%s\n", image.error().c_str());
                    return 1;
                }
                covered |= QRect(QPoint(layer.x, layer.y), image->size());
                genie.images.emplace(layer.file, std::move(*image));
            }
            const std::string whole = "as one/" + std::to_string(genie.asOne.size());
            genie.images.emplace(whole, genie.Compose(frame).copy(covered));
            genie.layered.push_back(frame);
            genie.asOne.push_back(frame);
            genie.asOne.back().layers = {{whole, covered.x(), covered.y()}};
        }
    }
    if (genie.layered.empty()) {
        std::fprintf(stderr, "%s: no frame of more than one layer\n", GENIE_FILE);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // CPU time of this process: what the program's CPU figures are made of (the X server's
    // share of the real time is another process's).
    const double bare = reporter.CpuMedian("BareRepaint/");
    for (const auto& [figure, name] :
         {std::pair{"per new frame: compose the layers", "Compose/"},
          {"per new frame: shape and dither", "ShapeFromAlpha/"},
          {"per new frame: the window's first showing", "FirstShowing/"},
          {"per frame shown again: the window's step", "KeptShowing/"}}) {
        bench::Report(std::string(figure) + " (CPU)", reporter.CpuMedian(name),
                      "bare window paint, same image", bare, "us", "-");
    }
    bench::Report("per new frame of layers: compose them (CPU)",
                  reporter.CpuMedian("ComposeLayered/"), "the same pictures, one image each",
                  reporter.CpuMedian("ComposeLayeredAsOne/"), "us", "-");
    return 0;
}
