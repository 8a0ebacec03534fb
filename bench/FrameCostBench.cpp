// What one frame of animation costs, to explain the CPU figures: composing Genie's frames of
// "Think", shaping the window from the frame's alpha, and the engine's whole step (compose,
// shape, paint on the X server), against a bare window painting the same images. Needs a
// display (Xvfb).
#include "Figures.h"
#include "RatioReporter.h"

#include "display/CharacterWindow.h"
#include "display/FileFrameSource.h"
#include "display/FrameComposer.h"

#include <QApplication>
#include <QBitmap>
#include <QPainter>
#include <QRegion>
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

void ShapeFromAlpha(benchmark::State& state) {
    const Genie& genie = TheGenie();
    std::size_t i = 0;
    for (auto _ : state) {
        const QImage& image = genie.composed[i++ % genie.composed.size()];
        benchmark::DoNotOptimize(QRegion(QBitmap::fromImage(image.createAlphaMask())));
    }
}

void SetMask(benchmark::State& state) {
    const Genie& genie = TheGenie();
    std::vector<QRegion> shapes;
    for (const QImage& image : genie.composed) {
        shapes.emplace_back(QBitmap::fromImage(image.createAlphaMask()));
    }
    engine::CharacterWindow window(genie.composed.front().size());
    ShowAndWait(window);
    std::size_t i = 0;
    for (auto _ : state) {
        window.setMask(shapes[i++ % shapes.size()]);
        QApplication::processEvents();
    }
}

void EngineFrame(benchmark::State& state) {
    const Genie& genie = TheGenie();
    engine::CharacterWindow window(genie.composed.front().size());
    ShowAndWait(window);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& frames = genie.think->frames;
        window.ShowImage(genie.Compose(frames[i++ % frames.size()]));
        window.update();
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BareRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Compose)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ShapeFromAlpha)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(SetMask)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // CPU time of this process: what the program's CPU figures are made of (the X server's
    // share of the real time is another process's).
    const double bare = reporter.CpuMedian("BareRepaint/");
    for (const auto& [figure, name] : {std::pair{"per frame: compose the layers", "Compose/"},
                                       {"per frame: shape from alpha", "ShapeFromAlpha/"},
                                       {"per frame: set the shape on X", "SetMask/"},
                                       {"per frame: the engine's whole step", "EngineFrame/"}}) {
        bench::Report(std::string(figure) + " (CPU)", reporter.CpuMedian(name),
                      "bare window paint, same image", bare, "us", "-");
    }
    return 0;
}
