// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpeechFloors.h"

#include "FirstAudible.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace bench {
namespace {

// libpulse's sample format, named by the parameter of pa_simple_new that takes it.
template <typename... Parameters>
auto SampleFormatOf(pa_simple* (*)(Parameters...))
    -> std::remove_cv_t<std::remove_pointer_t<std::tuple_element_t<5, std::tuple<Parameters...>>>>;
using SampleFormat = decltype(SampleFormatOf(&pa_simple_new));

std::unique_ptr<FloorVoice> MakeVoice(const SpeechFloor& floor) {
    switch (floor.engine) {
    case FloorEngine::Espeak:
        return EspeakFloor(floor.voice);
    case FloorEngine::Flite:
        return FliteFloor(floor.voice);
    case FloorEngine::Festival:
        return FestivalFloor(floor.voice);
    }
    return nullptr;
}

// The text up to its first sentence's end: what an engine says before it reads on.
std::string FirstSentence(const std::string& text) {
    const std::size_t end = text.find(". ");
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

[[noreturn]] void ServeFloor(const SpeechFloor& floor, const std::vector<std::string>& texts,
                             int in, int out) {
    const std::unique_ptr<FloorVoice> voice = MakeVoice(floor);
    // espeak-ng reads on by itself a chunk at a time; flite and Festival are given the sentence
    // they say first, as the program gives them its pieces.
    const auto said = [&](const std::string& text) {
        return floor.engine == FloorEngine::Espeak ? text : FirstSentence(text);
    };
    unsigned char which = 0;
    while (read(in, &which, 1) == 1 && which < texts.size()) {
        StartTiming();
        voice->Speak(said(texts[which]));
        const double ms = FirstAudibleMs();
        if (write(out, &ms, sizeof ms) != sizeof ms) {
            break;
        }
    }
    _exit(0);
}

} // namespace

FloorSound::FloorSound(int rate) : rate_(rate), lead_(rate, true) {}

FloorSound::~FloorSound() {
    if (stream_) {
        pa_simple_flush(stream_, nullptr);
        pa_simple_free(stream_);
    }
}

bool FloorSound::Take(std::span<const std::int16_t> samples) {
    if (written_) {
        return true;
    }
    const auto passed = lead_.Pass(samples);
    if (passed.empty()) {
        return false;
    }
    const SampleFormat format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(rate_), 1};
    const auto none = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr attr{none, static_cast<std::uint32_t>(rate_ * 2 * 150 / 1000), none, none,
                              none};
    stream_ = pa_simple_new(nullptr, "SpeechBench", PA_STREAM_PLAYBACK, nullptr, "speech", &format,
                            nullptr, &attr, nullptr);
    if (stream_) {
        const std::size_t count =
            std::min(passed.size(), static_cast<std::size_t>(rate_) * 150 / 1000);
        pa_simple_write(stream_, passed.data(), count * 2, nullptr);
    }
    written_ = true;
    return true;
}

FloorChild::FloorChild(const SpeechFloor& floor, const std::vector<std::string>& texts) {
    int asks[2];
    int answers[2];
    if (pipe(asks) != 0 || pipe(answers) != 0) {
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // Nothing of the parent's but its own two ends: a floor forked before holds the others,
        // and would never see its parent close them.
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != asks[0] && fd != answers[1]) {
                close(fd);
            }
        }
        ServeFloor(floor, texts, asks[0], answers[1]);
    }
    close(asks[0]);
    close(answers[1]);
    ask_ = asks[1];
    answer_ = answers[0];
}

FloorChild::~FloorChild() {
    close(ask_);
    close(answer_);
    waitpid(pid_, nullptr, 0);
}

double FloorChild::Run(unsigned char index) const {
    double ms = -1;
    if (write(ask_, &index, 1) != 1 || read(answer_, &ms, sizeof ms) != sizeof ms) {
        return -1;
    }
    return ms;
}

} // namespace bench
