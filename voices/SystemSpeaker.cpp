// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/SystemSpeaker.h"

#include "EspeakEngine.h"
#include "voices/PcmStream.h"
#include "voices/StreamUtterance.h"
#include "voices/SynthesisWorker.h"

namespace voices {
namespace {

class SystemSpeaker final : public Speaker {
public:
    bool HasMode(const GUID& mode) const override {
        return VoiceCatalog::Installed()->Find(mode) != nullptr;
    }

    std::unique_ptr<Utterance> Speak(const std::u16string& text, const std::optional<GUID>& mode,
                                     const std::string& languageTag, std::int64_t nowMs) override {
        const VoiceChoice voice = ChooseVoice(*VoiceCatalog::Installed(), mode, languageTag);
        auto stream = std::make_shared<PcmStream>();
        // Synthesis starts first, so that taking the output overlaps it.
        SynthesisWorker::Instance().Submit({text, voice, stream});
        // espeak-ng's rate is known before it speaks; flite's comes with its voice's first sound.
        const int sampleRate =
            voice.engine == Engine::Espeak ? EspeakEngine::Instance().SampleRate() : 0;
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
    if (!EspeakEngine::Instance().Installed()) {
        return {Engine::Flite, "kal", languageTag};
    }
    return {Engine::Espeak, "", languageTag};
}

std::unique_ptr<Speaker> CreateSystemSpeaker() {
    return std::make_unique<SystemSpeaker>();
}

} // namespace voices
