// SPDX-License-Identifier: GPL-3.0-or-later
// Speak to the first audible sample in the sound server, for each engine's English voice, for a
// short text and a 5,000-character one: Genie's Speak in that voice (its TTSModeID), through the
// request queue, the program's speaker and its sound output, until the first audible sample is
// handed to the sound server (FirstAudible.h). The floor is each engine's own (SpeechFloors.h).
// Runs alternate, floor then program, each from rest.
// Needs a sound server (bench/run starts one with a null output) and a display or offscreen.
#include "Figures.h"
#include "FirstAudible.h"
#include "SpeechFloors.h"

#include "agent/AgentInterfaces.h"
#include "com/Bstr.h"
#include "com/Variant.h"
#include "engine/AgentControl.h"
#include "voices/ModeGuid.h"
#include "voices/SystemSpeaker.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 20;
constexpr int kGiveUpMs = 5000;
constexpr int kSettleMs = 300;

struct EngineCase {
    const char* name;
    const char* engine;
    const char* voice;
    bench::SpeechFloor floor;
    const char* floorName;
};

const EngineCase kEngines[] = {
    {"espeak-ng en-US",
     "espeak-ng",
     "gmw/en-US",
     {bench::FloorEngine::Espeak, "gmw/en-US"},
     "espeak-ng + pa_simple, connecting"},
    {"flite slt",
     "flite",
     "slt",
     {bench::FloorEngine::Flite, "slt"},
     "flite + pa_simple, connecting"},
    {"flite kal",
     "flite",
     "kal",
     {bench::FloorEngine::Flite, "kal"},
     "flite + pa_simple, connecting"},
    {"Festival cmu_us_slt_arctic_hts",
     "festival",
     "cmu_us_slt_arctic_hts",
     {bench::FloorEngine::Festival, "cmu_us_slt_arctic_hts"},
     "Festival + pa_simple, connecting"},
};

std::string LongText() {
    const std::string sentence = "The quick brown fox jumps over the lazy dog near the bank. ";
    std::string text;
    while (text.size() + sentence.size() <= 5000) {
        text += sentence;
    }
    text.resize(5000, ' ');
    return text;
}

// Lets the event loop run for `ms`, as the program's would.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Milliseconds from Speak to the first audible sample handed to the sound server; the speech is
// then stopped.
double ProgramRun(IAgentCtlCharacter& genie, const WideString& text) {
    QEventLoop loop;
    QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
    bench::QuitOnAudible(&loop);
    bench::StartTiming();
    ComPtr<IAgentCtlRequest> request;
    genie.Speak(OleVariant(text).Raw(), OleVariant(WideString(u"")).Raw(), request.Put());
    if (bench::FirstAudibleMs() < 0) {
        loop.exec();
    }
    bench::QuitOnAudible(nullptr);
    const double ms = bench::FirstAudibleMs();
    genie.Stop(OleVariant::Dispatch(request.Get()).Raw());
    // The speaking animation leaves by its exit before the character is free to speak again;
    // meanwhile the stopped output opens again and the synthesis lets the text go.
    Wait(1000);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    const std::string shortText = "Hello, I am your friendly genie.";
    const std::string longText = LongText();
    // Forked before any thread of ours exists.
    std::vector<std::unique_ptr<bench::FloorChild>> floors;
    for (const EngineCase& e : kEngines) {
        floors.push_back(std::make_unique<bench::FloorChild>(
            e.floor, std::vector<std::string>{shortText, longText}));
    }

    QApplication application(argc, argv);
    engine::EngineServices services;
    services.speaker = voices::CreateSystemSpeaker();
    const ComPtr<IUnknown> control = engine::CreateAgentControl(services);
    ComPtr<IAgentCtlEx> agent;
    control->QueryInterface(IAgentCtlEx::iid, agent.PutVoid());
    ComPtr<IAgentCtlCharacters> characters;
    agent->get_Characters(characters.Put());
    const WideString id(u"Genie");
    ComPtr<IAgentCtlRequest> loaded;
    ComPtr<IAgentCtlCharacter> genie;
    if (FAILED(
            characters->Load(id.Get(), OleVariant(WideString(u"Genie.acs")).Raw(), loaded.Put())) ||
        FAILED(characters->Character(id.Get(), genie.Put()))) {
        std::fprintf(stderr, "SpeechBench: Genie cannot be loaded\n");
        return 1;
    }
    ComPtr<IAgentCtlCharacterEx> voiced;
    genie->QueryInterface(IAgentCtlCharacterEx::iid, voiced.PutVoid());
    ComPtr<IAgentCtlRequest> shown;
    genie->Show(OleVariant(1).Raw(), shown.Put());
    Wait(500);

    const struct {
        const char* name;
        unsigned char index;
        WideString text;
    } texts[] = {
        {"32 characters", 0, WideString(QString::fromStdString(shortText).toStdU16String())},
        {"5,000 characters", 1, WideString(QString::fromStdString(longText).toStdU16String())},
    };
    for (std::size_t e = 0; e < std::size(kEngines); ++e) {
        const EngineCase& engine = kEngines[e];
        const WideString mode(StringFromGUID(voices::ModeGuid(engine.engine, engine.voice)));
        if (!voiced || FAILED(voiced->put_TTSModeID(mode.Get()))) {
            std::printf("Speak to first audible sample, %s: not installed\n", engine.name);
            continue;
        }
        for (const auto& t : texts) {
            std::vector<double> floorMs;
            std::vector<double> programMs;
            // The first of each is left out: the voice is chosen, the output opened.
            for (int run = -1; run < kRuns; ++run) {
                const double floor = floors[e]->Run(t.index);
                // Each starts with the sound server at rest: right after the floor's run it is
                // still busy with the stream the floor gave back.
                Wait(kSettleMs);
                const double program = ProgramRun(*genie.Get(), t.text);
                if (run >= 0 && floor > 0 && program > 0) {
                    floorMs.push_back(floor);
                    programMs.push_back(program);
                }
            }
            if (programMs.size() < kRuns) {
                std::fprintf(stderr, "SpeechBench: %zu of %d runs of %s were heard\n",
                             programMs.size(), kRuns, engine.name);
            }
            bench::ReportRange(std::string("first audible, ") + engine.name + ", " + t.name,
                               programMs, engine.floorName, floorMs, "ms", "<= 1.2x baseline");
        }
    }
    characters->Unload(id.Get());
    return 0;
}
