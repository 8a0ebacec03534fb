// SPDX-License-Identifier: GPL-3.0-or-later
// Every mode of every installed engine, in a stable order: each engine's voices as it lists
// them, the engines in the order they are registered (espeak-ng, then flite). An engine that
// is not installed contributes none.
#pragma once

#include "voices/VoiceMode.h"

#include <memory>
#include <vector>

namespace voices {

class VoiceCatalog {
public:
    // Read from the engines once, on first use.
    static const std::shared_ptr<const VoiceCatalog>& Installed();

    // Names that repeat get the voice id added, so each says which voice it is.
    explicit VoiceCatalog(std::vector<VoiceMode> modes);

    const std::vector<VoiceMode>& Modes() const { return modes_; }
    const VoiceMode* Find(const GUID& id) const;

private:
    std::vector<VoiceMode> modes_;
};

} // namespace voices
