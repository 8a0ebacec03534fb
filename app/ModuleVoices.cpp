// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleVoices.h"

#include "voices/VoiceModule.h"

#include <utility>

namespace {

// Stands for the voices module's speaker and sound output, so that the engine can be given both
// before the module is loaded. The speaker and each sound channel ask the loader for the module
// once, on first use, keep what it makes and forward calls to that; the sound output only hands
// out such channels. Without a module HasMode gives false, Speak gives null and Play does nothing.
// They share the loader, which lives as long as one of them does.
class Speaker final : public voices::Speaker {
public:
    explicit Speaker(std::shared_ptr<const VoiceModuleLoader> loader)
        : loader_(std::move(loader)) {}

    bool HasMode(const GUID& mode) const override {
        const voices::Speaker* real = Real();
        return real && real->HasMode(mode);
    }

    std::unique_ptr<voices::Utterance> Speak(const std::u16string& text,
                                             const std::optional<GUID>& mode,
                                             const std::string& languageTag,
                                             std::int64_t nowMs) override {
        voices::Speaker* real = Real();
        return real ? real->Speak(text, mode, languageTag, nowMs) : nullptr;
    }

private:
    voices::Speaker* Real() const {
        // Noted before asking, so that a module that is not there is asked for once and not at
        // every call. No lock is taken, so calls must come from one thread at a time.
        if (!asked_) {
            asked_ = true;
            if (voices::VoiceModule* module = loader_->Module()) {
                real_ = module->NewSpeaker();
            }
        }
        return real_.get();
    }

    std::shared_ptr<const VoiceModuleLoader> loader_;
    mutable bool asked_ = false;
    // Mutable, since the const HasMode may be the first call. Declared after the loader, so the
    // real speaker is destroyed while the loader is still held.
    mutable std::unique_ptr<voices::Speaker> real_;
};

class SoundChannel final : public voices::SoundChannel {
public:
    explicit SoundChannel(std::shared_ptr<const VoiceModuleLoader> loader)
        : loader_(std::move(loader)) {}

    void Play(const QByteArray& pcm, int sampleRate, int channels) override {
        // Asked here and not in the constructor, so a channel on which nothing is played never
        // waits for the module.
        if (!asked_) {
            asked_ = true;
            if (voices::VoiceModule* module = loader_->Module()) {
                real_ = module->NewSoundChannel();
            }
        }
        if (real_) {
            real_->Play(pcm, sampleRate, channels);
        }
    }

private:
    std::shared_ptr<const VoiceModuleLoader> loader_;
    bool asked_ = false;
    std::unique_ptr<voices::SoundChannel> real_;
};

class SoundOutput final : public voices::SoundOutput {
public:
    explicit SoundOutput(std::shared_ptr<const VoiceModuleLoader> loader)
        : loader_(std::move(loader)) {}

    std::unique_ptr<voices::SoundChannel> NewChannel() override {
        return std::make_unique<SoundChannel>(loader_);
    }

private:
    std::shared_ptr<const VoiceModuleLoader> loader_;
};

} // namespace

std::shared_ptr<voices::Speaker> ModuleSpeaker(std::shared_ptr<const VoiceModuleLoader> loader) {
    return std::make_shared<Speaker>(std::move(loader));
}

std::shared_ptr<voices::SoundOutput> ModuleSounds(std::shared_ptr<const VoiceModuleLoader> loader) {
    return std::make_shared<SoundOutput>(std::move(loader));
}
