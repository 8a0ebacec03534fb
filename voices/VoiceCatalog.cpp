// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/VoiceCatalog.h"

#include "voices/Engines.h"

#include <map>

namespace voices {

const std::shared_ptr<const VoiceCatalog>& VoiceCatalog::Installed() {
    static const std::shared_ptr<const VoiceCatalog> installed = [] {
        std::vector<VoiceMode> modes;
        for (VoiceEngine* engine : Engines()) {
            const std::vector<VoiceMode> more = engine->Modes();
            modes.insert(modes.end(), more.begin(), more.end());
        }
        return std::make_shared<const VoiceCatalog>(std::move(modes));
    }();
    return installed;
}

VoiceCatalog::VoiceCatalog(std::vector<VoiceMode> modes) : modes_(std::move(modes)) {
    std::map<std::string, int> uses;
    for (const VoiceMode& mode : modes_) {
        ++uses[mode.name];
    }
    for (VoiceMode& mode : modes_) {
        if (uses[mode.name] > 1) {
            mode.name += " [" + mode.voiceId + "]";
        }
    }
}

const VoiceMode* VoiceCatalog::Find(const GUID& id) const {
    for (const VoiceMode& mode : modes_) {
        if (mode.id == id) {
            return &mode;
        }
    }
    return nullptr;
}

} // namespace voices
