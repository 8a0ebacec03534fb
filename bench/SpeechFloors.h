// SPDX-License-Identifier: GPL-3.0-or-later
// Each engine's own floor for speaking: the engine used directly and synchronously, set up and
// its voice chosen beforehand, until its first audible sample is handed to the sound server
// through pa_simple, the connection made at that moment. A voice that begins with a pause has it
// skipped (voices::LeadTrimmer), so that the floor is the time to sound, not to its silence.
// Each runs in a child process forked before any thread, since the engines keep global state.
#pragma once

#include "voices/LeadTrimmer.h"

#include <pulse/simple.h>

#include <memory>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

enum class FloorEngine { Espeak, Flite, Festival };

struct SpeechFloor {
    FloorEngine engine;
    // espeak-ng's voice ("gmw/en-US"), flite's ("slt"), Festival's ("cmu_us_slt_arctic_hts").
    std::string voice;
};

class FloorChild {
public:
    // Forks the child, which sets its engine up; `texts` are what Run asks for by index.
    FloorChild(const SpeechFloor& floor, const std::vector<std::string>& texts);
    ~FloorChild();
    FloorChild(const FloorChild&) = delete;
    FloorChild& operator=(const FloorChild&) = delete;

    // Milliseconds to the first audible sample of text `index`; below 0 when none came.
    double Run(unsigned char index) const;

private:
    int ask_ = -1;
    int answer_ = -1;
    pid_t pid_ = -1;
};

// A floor's sound, written once it has begun: the lead skipped, its first 150 ms handed over.
class FloorSound {
public:
    explicit FloorSound(int rate);
    ~FloorSound();
    FloorSound(const FloorSound&) = delete;
    FloorSound& operator=(const FloorSound&) = delete;

    // True once the first audible sample was written.
    bool Take(std::span<const std::int16_t> samples);

private:
    int rate_;
    voices::LeadTrimmer lead_;
    pa_simple* stream_ = nullptr;
    bool written_ = false;
};

// An engine of a floor, set up; Speak says a text until its first audible sample is written.
class FloorVoice {
public:
    virtual ~FloorVoice() = default;
    virtual void Speak(const std::string& text) = 0;
};

std::unique_ptr<FloorVoice> EspeakFloor(const std::string& voice);
std::unique_ptr<FloorVoice> FliteFloor(const std::string& voice);
std::unique_ptr<FloorVoice> FestivalFloor(const std::string& voice);

} // namespace bench
