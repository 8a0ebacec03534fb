// Speak to first audio, for a short text and a 5,000-character one, through the program's
// speaker: to the first samples its synthesis produces, and, through the speaker's own
// interface, to the first word on show. The baseline is raw espeak-ng synthesis of the same
// text to its first callback with samples, in a child process, since the library keeps global
// state that the speaker owns. Each run stops as soon as it has its first samples.
#include "Figures.h"

#include "voices/SynthesisWorker.h"
#include "voices/SystemSpeaker.h"
#include "voices/VoiceCatalog.h"

#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 20;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::u16string LongText() {
    const std::u16string sentence = u"The quick brown fox jumps over the lazy dog near the bank. ";
    std::u16string text;
    while (text.size() + sentence.size() <= 5000) {
        text += sentence;
    }
    text.resize(5000, u' ');
    return text;
}

// The texts here are ASCII.
std::string Utf8(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text) {
        out += static_cast<char>(c);
    }
    return out;
}

// The baseline, run in a child: espeak-ng set up as the speaker sets it up, each text
// synthesized whole until its first callback with samples.
Clock::time_point gRawStart;
double gRawFirstMs = -1;

int OnRawSamples(short*, int count, espeak_EVENT*) {
    if (count > 0 && gRawFirstMs < 0) {
        gRawFirstMs = MsSince(gRawStart);
    }
    return gRawFirstMs >= 0 ? 1 : 0;
}

void RawEspeak(const std::vector<std::string>& texts, int out) {
    espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                      espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
    espeak_SetSynthCallback(OnRawSamples);
    espeak_VOICE wanted{};
    wanted.languages = "en";
    espeak_SetVoiceByProperties(&wanted);
    for (const std::string& text : texts) {
        std::vector<double> times;
        for (int run = -1; run < kRuns; ++run) {
            gRawFirstMs = -1;
            gRawStart = Clock::now();
            espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, nullptr);
            if (run >= 0) {
                times.push_back(gRawFirstMs);
            }
        }
        const double median = bench::Median(times);
        if (write(out, &median, sizeof median) != sizeof median) {
            _exit(1);
        }
    }
    espeak_Terminate();
}

std::vector<double> RawEspeakInChild(const std::vector<std::string>& texts) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        RawEspeak(texts, pipeEnds[1]);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::vector<double> medians(texts.size(), 0);
    for (double& median : medians) {
        if (read(pipeEnds[0], &median, sizeof median) != sizeof median) {
            median = 0;
        }
    }
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return medians;
}

// Notes when the first samples come, then asks the synthesis to stop.
class FirstSamples final : public voices::SynthesisSink {
public:
    void Begin(int) override {}
    void Append(std::span<const std::int16_t> samples) override {
        if (!samples.empty() && !got_) {
            at_ = Clock::now();
            got_ = true;
        }
    }
    void Word(const voices::WordMark&) override {}
    void Phone(const voices::PhoneMark&) override {}
    void End() override {
        std::lock_guard lock(mutex_);
        ended_ = true;
        done_.notify_all();
    }
    bool Cancelled() const override { return got_; }

    // Milliseconds from `start` to the first samples; -1 if none came.
    double WaitFrom(Clock::time_point start) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return ended_; });
        return got_ ? std::chrono::duration<double, std::milli>(at_ - start).count() : -1;
    }

private:
    std::atomic<bool> got_{false};
    Clock::time_point at_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool ended_ = false;
};

double FirstSamplesMs(const std::u16string& text) {
    const voices::VoiceChoice voice =
        voices::ChooseVoice(*voices::VoiceCatalog::Installed(), std::nullopt, "en");
    std::vector<double> times;
    for (int run = -1; run < kRuns; ++run) {
        auto sink = std::make_shared<FirstSamples>();
        const Clock::time_point start = Clock::now();
        voices::SynthesisWorker::Instance().Submit({text, voice, sink});
        const double ms = sink->WaitFrom(start);
        if (run >= 0) {
            times.push_back(ms);
        }
    }
    return bench::Median(times);
}

double FirstWordMs(voices::Speaker& speaker, const std::u16string& text) {
    std::vector<double> times;
    for (int run = -1; run < kRuns; ++run) {
        const Clock::time_point start = Clock::now();
        auto utterance = speaker.Speak(text, std::nullopt, "en", 0);
        double ms = -1;
        while (MsSince(start) < 5000) {
            const auto nowMs = static_cast<std::int64_t>(MsSince(start));
            const voices::SpeechProgress progress = utterance->Poll(nowMs);
            if (progress.wordEnd > progress.wordBegin) {
                ms = MsSince(start);
                break;
            }
            if (progress.finished) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        utterance->Stop();
        utterance.reset();
        // Lets the stopped synthesis leave the worker before the next run.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (run >= 0) {
            times.push_back(ms);
        }
    }
    return bench::Median(times);
}

} // namespace

int main() {
    const std::u16string shortText = u"Hello, I am your friendly genie.";
    const std::u16string longText = LongText();
    // Forked before any thread of ours exists.
    const std::vector<double> raw = RawEspeakInChild({Utf8(shortText), Utf8(longText)});
    const std::unique_ptr<voices::Speaker> speaker = voices::CreateSystemSpeaker();
    const struct {
        const char* name;
        const std::u16string& text;
        double raw;
    } cases[] = {{"short text (32 chars)", shortText, raw[0]},
                 {"5,000-character text", longText, raw[1]}};
    for (const auto& c : cases) {
        bench::Report(std::string("Speak to first samples, ") + c.name, FirstSamplesMs(c.text),
                      "raw espeak-ng first callback", c.raw, "ms", "<= 30 ms");
        bench::Report(std::string("Speak to first word on show, ") + c.name,
                      FirstWordMs(*speaker, c.text), "raw espeak-ng first callback", c.raw, "ms",
                      "-");
    }
    return 0;
}
