// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/SystemSpeaker.h"

#include "voices/Engines.h"
#include "voices/PcmStream.h"
#include "voices/PreferredVoices.h"
#include "voices/StreamUtterance.h"
#include "voices/SynthesisWorker.h"

namespace voices {
namespace {

// The catalog that holds `mode`, if any does: a mode not listed at once may be a server's,
// whose list is then waited for (once; later catalogs have it).
const VoiceCatalog& CatalogFor(const std::optional<GUID>& mode) {
    const VoiceCatalog& installed = *VoiceCatalog::Installed();
    return !mode || installed.Find(*mode) ? installed : *VoiceCatalog::Whole();
}

class SystemSpeaker final : public Speaker {
public:
    bool HasMode(const GUID& mode) const override { return CatalogFor(mode).Find(mode) != nullptr; }

    std::unique_ptr<Utterance> Speak(const std::u16string& text, const std::optional<GUID>& mode,
                                     const std::string& languageTag, std::int64_t nowMs) override {
        const VoiceChoice voice = ChooseVoice(CatalogFor(mode), mode, languageTag);
        VoiceEngine* engine = EngineNamed(voice.engine);
        if (engine && engine->SpeaksItself()) {
            return engine->Speak(text, voice, nowMs);
        }
        auto stream = std::make_shared<PcmStream>();
        // Synthesis starts first, so that taking the output overlaps it.
        SynthesisWorker::Instance().Submit({text, voice, stream});
        // Where the engine knows its rate before it speaks, the output is taken now.
        const int sampleRate = engine ? engine->SampleRate(voice) : 0;
        return std::make_unique<StreamUtterance>(stream, outputs_, sampleRate, nowMs);
    }

private:
    // Made with the speaker, opened at the first text, kept open from then on.
    std::shared_ptr<AudioOutputs> outputs_ = std::make_shared<AudioOutputs>();
};

} // namespace

VoiceChoice ChooseVoice(const VoiceCatalog& catalog, const std::optional<GUID>& mode,
                        const std::string& languageTag) {
    if (mode) {
        if (const VoiceMode* found = catalog.Find(*mode)) {
            return {found->engine, found->voiceId, found->languageTag};
        }
    }
    if (std::optional<VoiceChoice> preferred = PreferredVoice(catalog, languageTag)) {
        return *preferred;
    }
    for (VoiceEngine* engine : Engines()) {
        if (engine->ChoosesByLanguage()) {
            return {std::string(engine->Name()), "", languageTag};
        }
    }
    if (!catalog.Modes().empty()) {
        const VoiceMode& first = catalog.Modes().front();
        return {first.engine, first.voiceId, languageTag};
    }
    return {};
}

std::unique_ptr<Speaker> CreateSystemSpeaker() {
    return std::make_unique<SystemSpeaker>();
}

} // namespace voices
