// SPDX-License-Identifier: GPL-3.0-or-later
// Festival's floor: set up with its voice beforehand, with the heap the program's engine gives
// it (voices/engines/festival), the sentence made into a wave and its first audible part written.
#include "SpeechFloors.h"

#include <festival/festival.h>

namespace bench {
namespace {

class Festival final : public FloorVoice {
public:
    explicit Festival(const std::string& voice) {
        festival_initialize(1, 1000000);
        festival_eval_command(("(voice_" + voice + ")").c_str());
    }

    void Speak(const std::string& text) override {
        EST_Wave wave;
        if (!festival_text_to_wave(text.c_str(), wave) || wave.num_samples() == 0) {
            return;
        }
        std::vector<std::int16_t> samples(static_cast<std::size_t>(wave.num_samples()));
        wave.copy_channel(0, samples.data());
        FloorSound(wave.sample_rate()).Take(samples);
    }
};

} // namespace

std::unique_ptr<FloorVoice> FestivalFloor(const std::string& voice) {
    return std::make_unique<Festival>(voice);
}

} // namespace bench
