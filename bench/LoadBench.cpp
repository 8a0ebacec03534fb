// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a 2,000-frame character: the reader's Open, and the engine's Load and Show up to the
// first frame composed in a visible window, against merely reading the file's bytes and
// listing its entries with libzip. Two files: 50 images shared by the frames, and an image of
// its own for every frame. Needs a display (Xvfb) or QT_QPA_PLATFORM=offscreen.
#include "Figures.h"
#include "LargeCharacter.h"
#include "RatioReporter.h"

#include "agent/AgentInterfaces.h"
#include "charfile/CharacterFile.h"
#include "com/Bstr.h"
#include "control/Ticking.h"
#include "display/CharacterWindow.h"
#include "engine/AgentControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zip.h>

#include <map>

namespace {

constexpr int kFrames = 2000;

std::map<int, std::string>& Files() {
    static std::map<int, std::string> files;
    return files;
}

const std::string& FileWith(int distinctImages) {
    return Files().at(distinctImages);
}

void ReadAndList(benchmark::State& state) {
    const QString path = QString::fromStdString(FileWith(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(
            bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
        zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        if (!archive) {
            zip_source_free(source);
            zip_error_fini(&error);
            state.SkipWithError("libzip cannot open the file");
            break;
        }
        const zip_int64_t entries = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < entries; ++i) {
            benchmark::DoNotOptimize(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
        }
        zip_discard(archive);
        zip_error_fini(&error);
    }
}

void CharacterFileOpen(benchmark::State& state) {
    const std::string& path = FileWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto file = charfile::CharacterFile::Open(path);
        if (!file) {
            state.SkipWithError(file.error().c_str());
            break;
        }
        benchmark::DoNotOptimize((*file)->Model());
    }
}

engine::CharacterWindow* VisibleCharacterWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<engine::CharacterWindow*>(widget);
        if (window && window->isVisible() && window->HasFrame()) {
            return window;
        }
    }
    return nullptr;
}

void LoadShowFirstFrame(benchmark::State& state) {
    const WideString path(
        QString::fromStdString(FileWith(static_cast<int>(state.range(0)))).toStdU16String());
    const WideString id(u"large");
    const ComPtr<IUnknown> control = engine::CreateAgentControl({});
    ComPtr<IAgentCtlEx> agent;
    control->QueryInterface(IAgentCtlEx::iid, agent.PutVoid());
    ComPtr<IAgentCtlCharacters> characters;
    agent->get_Characters(characters.Put());
    for (auto _ : state) {
        ComPtr<IAgentCtlRequest> loaded;
        if (FAILED(characters->Load(id.Get(), OleVariant(path).Raw(), loaded.Put()))) {
            state.SkipWithError("Load failed");
            break;
        }
        ComPtr<IAgentCtlCharacter> character;
        characters->Character(id.Get(), character.Put());
        ComPtr<IAgentCtlRequest> shown;
        character->Show(OleVariant(0).Raw(), shown.Put());
        // The loader is waited on only while the frame it reads is not drawn.
        for (int tick = 0; tick < 1000 && !VisibleCharacterWindow(); ++tick) {
            engine::TickCharacters(control.Get());
            if (!VisibleCharacterWindow()) {
                engine::WaitForFrames(control.Get());
            }
        }
        if (!VisibleCharacterWindow()) {
            state.SkipWithError("no frame on show");
            break;
        }
        state.PauseTiming();
        characters->Unload(id.Get());
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(ReadAndList)
    ->Arg(50)
    ->Arg(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(CharacterFileOpen)
    ->Arg(50)
    ->Arg(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(LoadShowFirstFrame)
    ->Arg(50)
    ->Arg(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTemporaryDir folder;
    for (const int distinct : {50, kFrames}) {
        const QString path = QDir(folder.path()).filePath(QString("large-%1.acs").arg(distinct));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bench::LargeCharacter(kFrames, distinct)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        Files()[distinct] = path.toStdString();
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const int distinct : {50, kFrames}) {
        const std::string args = std::to_string(distinct);
        const std::string label = " (" + args + " images)";
        const double baseline = reporter.Median("ReadAndList/" + args);
        bench::Report("CharacterFile::Open, 2,000 frames" + label,
                      reporter.Median("CharacterFileOpen/" + args), "read bytes + list zip",
                      baseline, "ms", "-");
        // The goal is the file with an image for every frame: the shared images' file is read
        // and listed in a fraction of a millisecond, too little to hold a ratio to.
        bench::Report("Load + Show to first frame, 2,000 frames" + label,
                      reporter.Median("LoadShowFirstFrame/" + args), "read bytes + list zip",
                      baseline, "ms", distinct == kFrames ? "<= 2x baseline" : "-");
    }
    return 0;
}
