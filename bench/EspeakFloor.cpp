// SPDX-License-Identifier: GPL-3.0-or-later
// espeak-ng's floor, as /work/shared/floors/raw_speak.c: synchronous, the text read on a chunk
// at a time, the synthesis ended at its first audible chunk.
#include "SpeechFloors.h"

#include <espeak-ng/speak_lib.h>

#include <optional>

namespace bench {
namespace {

std::optional<FloorSound> gSound;

int OnSamples(short* samples, int count, espeak_EVENT*) {
    if (count <= 0) {
        return 0;
    }
    return gSound->Take({samples, static_cast<std::size_t>(count)}) ? 1 : 0;
}

class Espeak final : public FloorVoice {
public:
    explicit Espeak(const std::string& voice) {
        rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                  espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
        espeak_SetSynthCallback(OnSamples);
        espeak_SetVoiceByName(voice.c_str());
    }
    ~Espeak() override { espeak_Terminate(); }

    void Speak(const std::string& text) override {
        gSound.emplace(rate_);
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     nullptr);
        gSound.reset();
    }

private:
    int rate_ = 0;
};

} // namespace

std::unique_ptr<FloorVoice> EspeakFloor(const std::string& voice) {
    return std::make_unique<Espeak>(voice);
}

} // namespace bench
