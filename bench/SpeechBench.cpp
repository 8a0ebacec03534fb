// SPDX-License-Identifier: GPL-3.0-or-later
// Speak to the first samples in the sound server, for a short text and a 5,000-character one:
// Genie's Speak, through the request queue, the program's speaker and its sound output, until
// the first samples are handed to the sound server. The floor is espeak-ng, synchronous, to its
// first chunk handed to the sound server through pa_simple with the connection made at that
// moment, in a child process since the library keeps global state. Runs alternate, floor then
// program, each from rest. "Handed to the sound server" is the same moment for both: the first
// call to libpulse's pa_stream_write returns, which this program catches for itself and for the
// child.
// Needs a sound server (bench/run starts one with a null output) and a display or offscreen.
#include "Figures.h"

#include "agent/AgentInterfaces.h"
#include "com/Bstr.h"
#include "com/Variant.h"
#include "engine/AgentControl.h"
#include "voices/SystemSpeaker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>
#include <pulse/simple.h>
#include <pulse/stream.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 20;
constexpr int kGiveUpMs = 5000;
constexpr int kSettleMs = 300;

std::atomic<Clock::rep> gStart{0};
std::atomic<Clock::rep> gFirstWrite{0};
QEventLoop* gWaiting = nullptr;

double FirstWriteMs() {
    const Clock::rep first = gFirstWrite.load();
    return first ? std::chrono::duration<double, std::milli>(Clock::duration(first - gStart.load()))
                       .count()
                 : -1;
}

void StartTiming() {
    gFirstWrite = 0;
    gStart = Clock::now().time_since_epoch().count();
}

} // namespace

// Both the child's pa_simple and the program's sound output write through here.
extern "C" int pa_stream_write(pa_stream* stream, const void* data, size_t bytes,
                               pa_free_cb_t freeData, int64_t offset, pa_seek_mode_t seek) {
    using Write = int (*)(pa_stream*, const void*, size_t, pa_free_cb_t, int64_t, pa_seek_mode_t);
    static const auto real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "pa_stream_write"));
    const int result = real(stream, data, bytes, freeData, offset, seek);
    Clock::rep none = 0;
    if (bytes > 0 &&
        gFirstWrite.compare_exchange_strong(none, Clock::now().time_since_epoch().count()) &&
        gWaiting) {
        QMetaObject::invokeMethod(gWaiting, &QEventLoop::quit, Qt::QueuedConnection);
    }
    return result;
}

namespace {

std::string LongText() {
    const std::string sentence = "The quick brown fox jumps over the lazy dog near the bank. ";
    std::string text;
    while (text.size() + sentence.size() <= 5000) {
        text += sentence;
    }
    text.resize(5000, ' ');
    return text;
}

// libpulse's sample format, named by the parameter of pa_simple_new that takes it.
template <typename... Parameters>
auto SampleFormatOf(pa_simple* (*)(Parameters...))
    -> std::remove_cv_t<std::remove_pointer_t<std::tuple_element_t<5, std::tuple<Parameters...>>>>;
using SampleFormat = decltype(SampleFormatOf(&pa_simple_new));

// The floor, in a child: asked for a text's index on `in`, answers with milliseconds on `out`.
pa_simple* gFloorStream = nullptr;
int gFloorRate = 0;

int OnFloorSamples(short* samples, int count, espeak_EVENT*) {
    if (count <= 0) {
        return 0;
    }
    if (!gFloorStream) {
        const SampleFormat format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(gFloorRate), 1};
        const auto none = static_cast<std::uint32_t>(-1);
        const pa_buffer_attr attr{none, static_cast<std::uint32_t>(gFloorRate * 2 * 150 / 1000),
                                  none, none, none};
        gFloorStream = pa_simple_new(nullptr, "SpeechBench", PA_STREAM_PLAYBACK, nullptr, "speech",
                                     &format, nullptr, &attr, nullptr);
    }
    if (gFloorStream) {
        pa_simple_write(gFloorStream, samples, static_cast<std::size_t>(count) * 2, nullptr);
    }
    return 1;
}

[[noreturn]] void Floor(const std::vector<std::string>& texts, int in, int out) {
    gFloorRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                   espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
    espeak_SetSynthCallback(OnFloorSamples);
    espeak_VOICE wanted{};
    wanted.languages = "en";
    espeak_SetVoiceByProperties(&wanted);
    unsigned char which = 0;
    while (read(in, &which, 1) == 1 && which < texts.size()) {
        const std::string& text = texts[which];
        StartTiming();
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     nullptr);
        const double ms = FirstWriteMs();
        if (gFloorStream) {
            pa_simple_flush(gFloorStream, nullptr);
            pa_simple_free(gFloorStream);
            gFloorStream = nullptr;
        }
        if (write(out, &ms, sizeof ms) != sizeof ms) {
            break;
        }
    }
    espeak_Terminate();
    _exit(0);
}

struct FloorChild {
    int ask = -1;
    int answer = -1;
    pid_t pid = -1;

    double Run(unsigned char text) const {
        double ms = -1;
        if (write(ask, &text, 1) != 1 || read(answer, &ms, sizeof ms) != sizeof ms) {
            return -1;
        }
        return ms;
    }
    ~FloorChild() {
        close(ask);
        close(answer);
        waitpid(pid, nullptr, 0);
    }
};

// Forked before any thread of ours exists.
void StartFloor(FloorChild& child, const std::vector<std::string>& texts) {
    int asks[2];
    int answers[2];
    if (pipe(asks) != 0 || pipe(answers) != 0) {
        return;
    }
    child.pid = fork();
    if (child.pid == 0) {
        close(asks[1]);
        close(answers[0]);
        Floor(texts, asks[0], answers[1]);
    }
    close(asks[0]);
    close(answers[1]);
    child.ask = asks[1];
    child.answer = answers[0];
}

// Lets the event loop run for `ms`, as the program's would.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Milliseconds from Speak to the first samples handed to the sound server; the speech is then
// stopped.
double ProgramRun(IAgentCtlCharacter& genie, const WideString& text) {
    QEventLoop loop;
    QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
    gWaiting = &loop;
    StartTiming();
    ComPtr<IAgentCtlRequest> request;
    genie.Speak(OleVariant(text).Raw(), OleVariant(WideString(u"")).Raw(), request.Put());
    if (gFirstWrite.load() == 0) {
        loop.exec();
    }
    gWaiting = nullptr;
    const double ms = FirstWriteMs();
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
    FloorChild floor;
    StartFloor(floor, {shortText, longText});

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
    ComPtr<IAgentCtlRequest> shown;
    genie->Show(OleVariant(1).Raw(), shown.Put());
    Wait(500);

    const struct {
        const char* name;
        unsigned char index;
        WideString text;
    } cases[] = {
        {"32 characters", 0, WideString(QString::fromStdString(shortText).toStdU16String())},
        {"5,000 characters", 1, WideString(QString::fromStdString(longText).toStdU16String())},
    };
    for (const auto& c : cases) {
        std::vector<double> floors;
        std::vector<double> program;
        // The first of each is left out: the voice is chosen, the output opened.
        for (int run = -1; run < kRuns; ++run) {
            const double floorMs = floor.Run(c.index);
            // Each starts with the sound server at rest: right after the floor's run it is still
            // busy with the stream the floor gave back, and on two cores that work would fall
            // on the program's run.
            Wait(kSettleMs);
            const double programMs = ProgramRun(*genie.Get(), c.text);
            if (run >= 0 && floorMs > 0 && programMs > 0) {
                floors.push_back(floorMs);
                program.push_back(programMs);
            }
        }
        if (program.size() < kRuns) {
            std::fprintf(stderr, "SpeechBench: %zu of %d runs reached the sound server\n",
                         program.size(), kRuns);
        }
        bench::ReportRange(std::string("Speak to first samples in the server, ") + c.name, program,
                           "espeak-ng + pa_simple, connecting", floors, "ms", "<= 1.2x baseline");
    }
    characters->Unload(id.Get());
    return 0;
}
