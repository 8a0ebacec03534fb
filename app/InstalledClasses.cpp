/*
 * Registers factories for the two classes and holds the services that the engine's factory hands
 * to each control it creates.
 */
#include "InstalledClasses.h"

#include "StartupPrefetch.h"
#include "agent/AgentInterfaces.h"
#include "com/ClassRegistry.h"
#include "engine/AgentControl.h"
#include "tts/TextToSpeech.h"
#include "voices/ModeEnumerator.h"
#include "voices/SystemSpeaker.h"

struct InstalledClasses::Registrations {
    // Declared before the registrations, so it is destroyed after the factory that refers to it.
    engine::EngineServices services;
    com::ClassRegistration agentControl{CLSID_AgentControl,
                                        [this] { return engine::CreateAgentControl(services); },
                                        CLSCTX_INPROC_SERVER};
    com::ClassRegistration modeEnumerator{
        CLSID_TTSEnumerator, [] { return voices::CreateModeEnumerator(); }, CLSCTX_INPROC_SERVER};
};

InstalledClasses::InstalledClasses(const StartupPrefetch& prefetch)
    : registrations_(std::make_unique<Registrations>()) {
    // The factory reads the services only when called, so filling them after registration is
    // enough.
    registrations_->services.speaker = voices::CreateSystemSpeaker();
    registrations_->services.loader = prefetch.CharacterLoader();
}

InstalledClasses::~InstalledClasses() = default;
