// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a 2,000-frame character: the reader's Open, and the engine's Load and Show up to the
// first frame composed in a visible window, against the floor of reading the file's bytes and
// listing its entries. Two files: 50 images shared by the frames, and an image of its own for
// every frame. The floor is the faster of two listings, libzip's and the reader's own directory;
// beside it, a bare walk of the central directory that checks nothing. Every figure is taken in
// rounds that alternate it with the floors. Needs a display (Xvfb) or QT_QPA_PLATFORM=offscreen.
#include "Error.h"
#include "Figures.h"
#include "LargeCharacter.h"
#include "ZipArchive.h"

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

#include <zip.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string_view>

namespace {

constexpr int kFrames = 2000;
// Rounds of the floor and each figure in turn; each time in a round is the median of a few
// runs one after another, so that one slow run does not make a round's ratio.
constexpr int kRounds = 21;
constexpr int kRunsPerRound = 5;

using Step = std::function<bool()>;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// libzip converts every entry's DOS time with mktime, which reads the zone file on each call
// unless TZ is set: main sets it, as a user's session may.
bool ListWithLibzip(const QString& path) {
    const QByteArray bytes = ReadAll(path);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        zip_source_free(source);
        zip_error_fini(&error);
        return false;
    }
    std::size_t total = 0;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        total += name ? std::strlen(name) : 0;
    }
    zip_discard(archive);
    zip_error_fini(&error);
    return total > 0;
}

// The reader's own directory, its limits checked, the local headers left for later.
bool ListWithOurReader(const QString& path) {
    const QByteArray bytes = ReadAll(path);
    try {
        const charfile::ZipArchive archive(bytes, charfile::ZipArchive::Headers::Later);
        std::size_t total = 0;
        for (const charfile::ZipArchive::Entry& entry : archive.Entries()) {
            total += entry.name.size();
        }
        return total > 0;
    } catch (const charfile::CharacterFileError&) {
        return false;
    }
}

std::uint32_t Little(const char* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(at[i]);
    }
    return value;
}

// The least a listing can do: find the end record and walk the central directory's names.
bool ListByWalking(const QString& path) {
    const QByteArray bytes = ReadAll(path);
    const std::string_view file(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::size_t end = file.rfind(std::string_view("PK\5\6", 4));
    if (end == std::string_view::npos || file.size() - end < 22) {
        return false;
    }
    const std::uint32_t entries = Little(&file[end + 10], 2);
    std::size_t at = Little(&file[end + 16], 4);
    std::size_t total = 0;
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (at + 46 > end || file.substr(at, 4) != std::string_view("PK\1\2", 4)) {
            return false;
        }
        const std::size_t nameLength = Little(&file[at + 28], 2);
        const std::string_view name = file.substr(at + 46, nameLength);
        total += name.size();
        at += 46 + nameLength + Little(&file[at + 30], 2) + Little(&file[at + 32], 2);
    }
    return total > 0;
}

bool OpenCharacterFile(const std::string& path) {
    return static_cast<bool>(charfile::CharacterFile::Open(path));
}

// Searches Qt's top-level widgets for a character window that is both visible and holding a frame,
// and gives null until there is one. It does not tell characters apart, so only one should be
// loaded at a time.
engine::CharacterWindow* VisibleCharacterWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<engine::CharacterWindow*>(widget);
        if (window && window->isVisible() && window->HasFrame()) {
            return window;
        }
    }
    return nullptr;
}

// The engine's Load and Show through the control's interfaces, ticking until the window shows a
// composed frame; the loader is waited on only while the frame it reads is not drawn.
class LoadAndShow {
public:
    LoadAndShow() : control_(engine::CreateAgentControl({})) {
        ComPtr<IAgentCtlEx> agent;
        control_->QueryInterface(IAgentCtlEx::iid, agent.PutVoid());
        agent->get_Characters(characters_.Put());
    }

    bool Run(const std::string& path) {
        const WideString file(QString::fromStdString(path).toStdU16String());
        const auto start = std::chrono::steady_clock::now();
        ComPtr<IAgentCtlRequest> loaded;
        if (FAILED(characters_->Load(id_.Get(), OleVariant(file).Raw(), loaded.Put()))) {
            return false;
        }
        const std::chrono::duration<double, std::milli> load =
            std::chrono::steady_clock::now() - start;
        loads_.push_back(load.count());
        ComPtr<IAgentCtlCharacter> character;
        characters_->Character(id_.Get(), character.Put());
        ComPtr<IAgentCtlRequest> shown;
        character->Show(OleVariant(0).Raw(), shown.Put());
        for (int tick = 0; tick < 1000 && !VisibleCharacterWindow(); ++tick) {
            engine::TickCharacters(control_.Get());
            if (!VisibleCharacterWindow()) {
                engine::WaitForFrames(control_.Get());
            }
        }
        return VisibleCharacterWindow() != nullptr;
    }

    // The median time of the last runs' Load calls alone, in milliseconds.
    double LoadMedianMs() {
        const double median = bench::Median(loads_);
        loads_.clear();
        return median;
    }

    // Outside the time taken.
    void Unload() {
        characters_->Unload(id_.Get());
        QApplication::processEvents();
    }

private:
    const WideString id_{u"large"};
    const ComPtr<IUnknown> control_;
    ComPtr<IAgentCtlCharacters> characters_;
    std::vector<double> loads_;
};

// The median of a few runs in milliseconds, or 0 if one failed.
double MedianMs(const Step& step, const std::function<void()>& after = {}) {
    std::vector<double> times;
    for (int run = 0; run < kRunsPerRound; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const bool done = step();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (after) {
            after();
        }
        if (!done) {
            return 0;
        }
        times.push_back(took.count());
    }
    return bench::Median(times);
}

void Measure(const QString& path, const std::string& label, const std::string& target,
             LoadAndShow& engine) {
    const std::string file = path.toStdString();
    std::vector<double> libzip, ours, walk, floor, open, shown, loaded;
    for (int round = 0; round < kRounds; ++round) {
        libzip.push_back(MedianMs([&] { return ListWithLibzip(path); }));
        ours.push_back(MedianMs([&] { return ListWithOurReader(path); }));
        walk.push_back(MedianMs([&] { return ListByWalking(path); }));
        floor.push_back(std::min(libzip.back(), ours.back()));
        open.push_back(MedianMs([&] { return OpenCharacterFile(file); }));
        shown.push_back(MedianMs([&] { return engine.Run(file); }, [&] { engine.Unload(); }));
        loaded.push_back(shown.back() > 0 ? engine.LoadMedianMs() : 0);
    }
    const std::string floorName = "read bytes + list (faster of two)";
    bench::ReportRange("  floor: read + list, libzip" + label, libzip, "read + list, our reader",
                       ours, "ms", "-");
    bench::ReportRange("CharacterFile::Open, 2,000 frames" + label, open, floorName, floor, "ms",
                       "-");
    bench::ReportRange("Load + Show to first frame, 2,000 frames" + label, shown, floorName, floor,
                       "ms", target);
    bench::ReportRange("  of which the Load call" + label, loaded, floorName, floor, "ms", "-");
    bench::ReportRange("  the same against a walk that checks nothing" + label, shown,
                       "read + walk the directory", walk, "ms", "-");
}

} // namespace

int main(int argc, char** argv) {
    // The zone is read once, not at every entry libzip lists (nor at any time the engine takes).
    setenv("TZ", ":/etc/localtime", 0);
    tzset();
    QApplication application(argc, argv);
    QTemporaryDir folder;
    LoadAndShow engine;
    for (const int distinct : {50, kFrames}) {
        const QString path = QDir(folder.path()).filePath(QString("large-%1.acs").arg(distinct));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bench::LargeCharacter(kFrames, distinct)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        file.close();
        // The goal is the file with an image for every frame: the shared images' file is read
        // and listed in a fraction of a millisecond, too little to hold a ratio to.
        Measure(path, " (" + std::to_string(distinct) + " images)",
                distinct == kFrames ? "<= 2x floor" : "-", engine);
    }
    return 0;
}
