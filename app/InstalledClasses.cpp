// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstalledClasses.h"

#include "ModuleVoices.h"
#include "StartupPrefetch.h"
#include "agent/AgentInterfaces.h"
#include "com/ClassRegistry.h"
#include "engine/AgentControl.h"
#include "tts/TextToSpeech.h"
#include "voices/ModeList.h"

#include <utility>

// Holds the two COM class registrations together with what their factories draw on, the module
// loader and the engine's services. The factories capture `this`, so the struct must stay at one
// address, which the unique_ptr in InstalledClasses gives it.
struct InstalledClasses::Registrations {
    explicit Registrations(std::shared_ptr<const VoiceModuleLoader> voicesModule)
        : voices(std::move(voicesModule)) {}

    // Members are destroyed in reverse, so both registrations go before the loader and the
    // services their factories use.
    std::shared_ptr<const VoiceModuleLoader> voices;
    engine::EngineServices services;
    com::ClassRegistration agentControl{CLSID_AgentControl,
                                        [this] { return engine::CreateAgentControl(services); },
                                        CLSCTX_INPROC_SERVER};
    // Made here, over the module's records, so that the object counts as this program's own.
    com::ClassRegistration modeEnumerator{
        CLSID_TTSEnumerator, [this] { return voices::CreateModeEnumerator(voices->ModeRecords()); },
        CLSCTX_INPROC_SERVER};
};

InstalledClasses::InstalledClasses(const StartupPrefetch& prefetch, std::function<void()> quit)
    : registrations_(std::make_unique<Registrations>(prefetch.Voices())) {
    // The factory reads `services` when it is called, so they may be filled after the class is
    // registered.
    registrations_->services.speaker = ModuleSpeaker(prefetch.Voices());
    registrations_->services.sounds = ModuleSounds(prefetch.Voices());
    registrations_->services.loader = prefetch.CharacterLoader();
    registrations_->services.quit = std::move(quit);
}

// Defaulted here, where Registrations is complete, as its unique_ptr needs.
InstalledClasses::~InstalledClasses() = default;
