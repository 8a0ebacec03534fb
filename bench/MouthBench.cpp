// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the mouth reads the speech: Genie speaks the ten sentences of the first Harvard list
// with each engine's English voice, through the program's speaker and sound output, into the
// null output of a private sound server (tests/voices/with_null_sound.sh), while its monitor is
// recorded. The mouth the stage shows is what each poll of the utterance reports (a speaker
// wrapped around the program's notes every answer and when it was given), and it stays until
// the next poll. Every 25 ms window from Speak to the end of the speech is then compared with
// the recorded sound: voice where its level reaches 1 % of full scale, as LeadTrimmer has it.
// Printed per engine: the windows where the mouth is open exactly when there is voice, and the
// correlation of the mouth's openness with the sound's level. speech-dispatcher's voices are
// measured too where its server can be reached (tests/voices/with_speech_dispatcher.sh starts
// one of the benchmark's own, which plays into the same null output).
#include "Figures.h"

#include "agent/AgentInterfaces.h"
#include "com/Bstr.h"
#include "com/Variant.h"
#include "engine/AgentControl.h"
#include "voices/LeadTrimmer.h"
#include "voices/ModeGuid.h"
#include "voices/SystemSpeaker.h"
#include "voices/VoiceCatalog.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecordRate = 48000;
constexpr int kWindowMs = 25;
// Long enough for the ten sentences in the slowest voice.
constexpr int kGiveUpMs = 60000;

const char* const kHarvardList1 =
    "The birch canoe slid on the smooth planks. Glue the sheet to the dark blue background. "
    "It's easy to tell the depth of a well. These days a chicken leg is a rare dish. "
    "Rice is often served in round bowls. The juice of lemons makes fine punch. "
    "The box was thrown beside the parked truck. The hogs were fed chopped corn and garbage. "
    "Four hours of steady work faced us. A large size in stockings is hard to sell.";

double Ms(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

// The null output's monitor, read in 5 ms fragments on a thread of its own; each sample is given
// the time it was played, from when its fragment was read less the source's latency.
class Recorder {
public:
    Recorder() {
        const pa_sample_spec sound{PA_SAMPLE_S16LE, kRecordRate, 1};
        const auto none = static_cast<std::uint32_t>(-1);
        const pa_buffer_attr attr{none, none, none, none, kRecordRate * 2 * 5 / 1000};
        stream_ = pa_simple_new(nullptr, "MouthBench", PA_STREAM_RECORD, "null.monitor", "record",
                                &sound, nullptr, &attr, nullptr);
        if (stream_) {
            thread_ = std::thread([this] { Run(); });
        }
    }
    ~Recorder() {
        quit_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (stream_) {
            pa_simple_free(stream_);
        }
    }
    bool Recording() const { return stream_ != nullptr; }

    // The level (root mean square) of each window of `ms` from `fromMs` to `toMs`.
    std::vector<double> Levels(double fromMs, double toMs, int ms) const {
        std::lock_guard lock(mutex_);
        std::vector<double> sums(static_cast<std::size_t>((toMs - fromMs) / ms), 0);
        std::vector<int> counts(sums.size(), 0);
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const double at = times_[i / kFragment] + 1000.0 * (i % kFragment) / kRecordRate;
            const auto window = static_cast<std::ptrdiff_t>(std::floor((at - fromMs) / ms));
            if (window >= 0 && window < static_cast<std::ptrdiff_t>(sums.size())) {
                sums[static_cast<std::size_t>(window)] +=
                    static_cast<double>(samples_[i]) * samples_[i];
                ++counts[static_cast<std::size_t>(window)];
            }
        }
        for (std::size_t w = 0; w < sums.size(); ++w) {
            sums[w] = counts[w] ? std::sqrt(sums[w] / counts[w]) : 0;
        }
        return sums;
    }

private:
    static constexpr std::size_t kFragment = kRecordRate * 5 / 1000;

    void Run() {
        std::vector<std::int16_t> fragment(kFragment);
        while (!quit_) {
            if (pa_simple_read(stream_, fragment.data(), fragment.size() * 2, nullptr) < 0) {
                return;
            }
            const double read = Ms(Clock::now());
            const double latencyMs =
                static_cast<double>(pa_simple_get_latency(stream_, nullptr)) / 1000.0;
            std::lock_guard lock(mutex_);
            times_.push_back(read - latencyMs - 1000.0 * kFragment / kRecordRate);
            samples_.insert(samples_.end(), fragment.begin(), fragment.end());
        }
    }

    pa_simple* stream_ = nullptr;
    std::atomic<bool> quit_{false};
    mutable std::mutex mutex_;
    std::vector<double> times_;
    std::vector<std::int16_t> samples_;
    std::thread thread_;
};

struct Shown {
    double ms;
    charfile::MouthShape mouth;
};

// The program's speaker, every poll's mouth noted with its time.
class NotingSpeaker final : public voices::Speaker {
public:
    explicit NotingSpeaker(std::unique_ptr<voices::Speaker> real) : real_(std::move(real)) {}

    bool HasMode(const GUID& mode) const override { return real_->HasMode(mode); }
    std::unique_ptr<voices::Utterance> Speak(const std::u16string& text,
                                             const std::optional<GUID>& mode,
                                             const std::string& languageTag,
                                             std::int64_t nowMs) override {
        return std::make_unique<Noted>(real_->Speak(text, mode, languageTag, nowMs), *this);
    }

    std::vector<Shown> shown;
    bool finished = false;

private:
    class Noted final : public voices::Utterance {
    public:
        Noted(std::unique_ptr<voices::Utterance> real, NotingSpeaker& speaker)
            : real_(std::move(real)), speaker_(speaker) {}
        voices::SpeechProgress Poll(std::int64_t nowMs) override {
            const voices::SpeechProgress progress = real_->Poll(nowMs);
            speaker_.shown.push_back({Ms(Clock::now()), progress.mouth});
            speaker_.finished = speaker_.finished || progress.finished;
            return progress;
        }
        void Stop() override { real_->Stop(); }
        void OnChange(std::function<void()> changed) override {
            real_->OnChange(std::move(changed));
        }

    private:
        std::unique_ptr<voices::Utterance> real_;
        NotingSpeaker& speaker_;
    };

    std::unique_ptr<voices::Speaker> real_;
};

// How open each shape is.
double Openness(charfile::MouthShape mouth) {
    switch (mouth) {
    case charfile::MouthShape::Closed:
        return 0;
    case charfile::MouthShape::SlightlyOpen:
    case charfile::MouthShape::Narrow:
        return 1;
    case charfile::MouthShape::Open:
    case charfile::MouthShape::Round:
        return 2;
    case charfile::MouthShape::Wide:
        return 3;
    }
    return 0;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = static_cast<double>(a.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ma += a[i] / n;
        mb += b[i] / n;
    }
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct EngineCase {
    const char* name;
    const char* engine;
    const char* voice;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const Recorder recorder;
    if (!recorder.Recording()) {
        std::fprintf(stderr, "MouthBench: the null output's monitor cannot be recorded\n");
        return 1;
    }
    auto noting = std::make_shared<NotingSpeaker>(voices::CreateSystemSpeaker());
    engine::EngineServices services;
    services.speaker = noting;
    const ComPtr<IUnknown> control = engine::CreateAgentControl(services);
    ComPtr<IAgentCtlEx> agent;
    control->QueryInterface(IAgentCtlEx::iid, agent.PutVoid());
    ComPtr<IAgentCtlCharacters> characters;
    agent->get_Characters(characters.Put());
    const WideString id(u"Genie");
    ComPtr<IAgentCtlRequest> loaded;
    ComPtr<IAgentCtlCharacter> genie;
    ComPtr<IAgentCtlCharacterEx> voiced;
    if (FAILED(
            characters->Load(id.Get(), OleVariant(WideString(u"Genie.acs")).Raw(), loaded.Put())) ||
        FAILED(characters->Character(id.Get(), genie.Put())) ||
        FAILED(genie->QueryInterface(IAgentCtlCharacterEx::iid, voiced.PutVoid()))) {
        std::fprintf(stderr, "MouthBench: Genie cannot be loaded\n");
        return 1;
    }
    ComPtr<IAgentCtlRequest> shown;
    genie->Show(OleVariant(1).Raw(), shown.Put());
    Wait(1500);

    const EngineCase engines[] = {
        {"espeak-ng en-US", "espeak-ng", "gmw/en-US"},
        {"flite slt", "flite", "slt"},
        {"flite kal", "flite", "kal"},
        {"Festival cmu_us_slt_arctic_hts", "festival", "cmu_us_slt_arctic_hts"},
    };
    std::vector<EngineCase> cases(std::begin(engines), std::end(engines));
    // speech-dispatcher's English voices of its espeak-ng and flite modules, where a server can
    // be reached: its mouth follows the words' marks or their pace, with no sound to read.
    std::vector<std::string> dispatched;
    for (const voices::VoiceMode& m : voices::VoiceCatalog::Whole()->Modes()) {
        for (const char* module : {"espeak-ng/", "flite/"}) {
            if (m.engine == "speech-dispatcher" && m.voiceId.starts_with(module) &&
                m.languageTag.starts_with("en") &&
                std::none_of(dispatched.begin(), dispatched.end(),
                             [&](const std::string& d) { return d.starts_with(module); })) {
                dispatched.push_back(m.voiceId);
            }
        }
    }
    std::vector<std::string> names;
    for (const std::string& voice : dispatched) {
        names.push_back("speech-dispatcher " + voice);
    }
    for (std::size_t i = 0; i < dispatched.size(); ++i) {
        cases.push_back({names[i].c_str(), "speech-dispatcher", dispatched[i].c_str()});
    }
    const WideString text(QString::fromUtf8(kHarvardList1).toStdU16String());
    for (const EngineCase& e : cases) {
        const WideString mode(StringFromGUID(voices::ModeGuid(e.engine, e.voice)));
        if (FAILED(voiced->put_TTSModeID(mode.Get()))) {
            std::printf("mouth, %s: not installed\n", e.name);
            continue;
        }
        noting->shown.clear();
        noting->finished = false;
        const double fromMs = Ms(Clock::now());
        ComPtr<IAgentCtlRequest> request;
        genie->Speak(OleVariant(text).Raw(), OleVariant(WideString(u"")).Raw(), request.Put());
        for (int waited = 0; !noting->finished && waited < kGiveUpMs; waited += 50) {
            Wait(50);
        }
        const double toMs = noting->shown.empty() ? fromMs : noting->shown.back().ms;
        // What the server still held at the end has been played by now.
        Wait(500);
        const std::vector<double> levels = recorder.Levels(fromMs, toMs, kWindowMs);
        std::vector<double> openness;
        std::size_t agree = 0;
        std::size_t next = 0;
        charfile::MouthShape mouth = charfile::MouthShape::Closed;
        for (std::size_t w = 0; w < levels.size(); ++w) {
            const double middle = fromMs + (static_cast<double>(w) + 0.5) * kWindowMs;
            while (next < noting->shown.size() && noting->shown[next].ms <= middle) {
                mouth = noting->shown[next++].mouth;
            }
            const bool voice = levels[w] >= voices::LeadTrimmer::kAudible;
            agree += (mouth != charfile::MouthShape::Closed) == voice ? 1 : 0;
            openness.push_back(Openness(mouth));
        }
        const double agreement = levels.empty() ? 0 : 100.0 * agree / levels.size();
        std::printf("mouth, %-32s open exactly with the voice in %5.1f %% of %zu windows of %d "
                    "ms | openness against level r = %.2f | target >= 95 %%\n",
                    e.name, agreement, levels.size(), kWindowMs, Correlation(openness, levels));
        std::fflush(stdout);
        Wait(1500);
    }
    characters->Unload(id.Get());
    return 0;
}
