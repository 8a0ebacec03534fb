// SPDX-License-Identifier: GPL-3.0-or-later
// flite's floor: its voice's library opened beforehand, the sentence synthesized with flite's
// streaming, ended at its first audible chunk.
#include "SpeechFloors.h"

extern "C" {
#include <flite/flite.h>
}

#include <dlfcn.h>

#include <optional>

namespace bench {
namespace {

// Lives for one Speak: the first chunk makes it, at the wave's own sample rate, and Speak clears
// it so that the next text starts afresh.
std::optional<FloorSound> gSound;

int OnChunk(const cst_wave* wave, int start, int size, int, cst_audio_streaming_info*) {
    if (!gSound) {
        gSound.emplace(wave->sample_rate);
    }
    // The new samples begin at `start` within the wave; true from Take ends the synthesis at this
    // chunk.
    return gSound->Take({wave->samples + start, static_cast<std::size_t>(size)})
               ? CST_AUDIO_STREAM_STOP
               : CST_AUDIO_STREAM_CONT;
}

class Flite final : public FloorVoice {
public:
    explicit Flite(const std::string& voice) {
        flite_init();
        void* library = dlopen(("libflite_cmu_us_" + voice + ".so.1").c_str(), RTLD_NOW);
        using Register = cst_voice* (*)(const char*);
        // For the voice "slt" this is register_cmu_us_slt, from libflite_cmu_us_slt.so.1. If
        // either is not found, voice_ stays null and Speak makes no sound.
        const auto make =
            library
                ? reinterpret_cast<Register>(dlsym(library, ("register_cmu_us_" + voice).c_str()))
                : nullptr;
        voice_ = make ? make(nullptr) : nullptr;
        if (voice_) {
            cst_audio_streaming_info* streaming = new_audio_streaming_info();
            streaming->asc = OnChunk;
            // Synthesis finds OnChunk through this feature of the voice; without it no chunk would
            // be handed over.
            flite_feat_set(voice_->features, "streaming_info", audio_streaming_info_val(streaming));
        }
    }

    void Speak(const std::string& text) override {
        if (voice_) {
            // The utterance belongs to the caller; OnChunk has already taken its sound.
            delete_utterance(flite_synth_text(text.c_str(), voice_));
        }
        gSound.reset();
    }

private:
    cst_voice* voice_ = nullptr;
};

} // namespace

std::unique_ptr<FloorVoice> FliteFloor(const std::string& voice) {
    return std::make_unique<Flite>(voice);
}

} // namespace bench
