// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of libfamiliar-voices.so: the installed engines behind VoiceModule.
#include "voices/DeviceSound.h"
#include "voices/Engines.h"
#include "voices/ModeRecord.h"
#include "voices/SystemSpeaker.h"
#include "voices/VoiceModule.h"

namespace voices {
namespace {

// Hands each request on to the catalogs, the engines or the sound factories and keeps no state of
// its own.
class InstalledVoices final : public VoiceModule {
public:
    std::vector<TTSMODEINFOA> ModeRecords(bool whole) override {
        return voices::ModeRecords(whole ? *VoiceCatalog::Whole() : *VoiceCatalog::Installed());
    }
    ModeSources ListedFrom() override {
        ModeSources sources;
        for (VoiceEngine* engine : Engines()) {
            sources.Add(engine->Sources());
        }
        return sources;
    }
    std::unique_ptr<Speaker> NewSpeaker() override { return CreateSystemSpeaker(); }
    std::unique_ptr<SoundChannel> NewSoundChannel() override { return NewDeviceSoundChannel(); }
};

} // namespace
} // namespace voices

// The object is made at the first call and stays the module's own: callers get the same pointer
// each time and must not delete it. C linkage keeps the name unmangled for lookup.
extern "C" __attribute__((visibility("default"))) voices::VoiceModule* familiar_voice_module() {
    static voices::InstalledVoices module;
    return &module;
}
