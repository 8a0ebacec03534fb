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
    // Read from the engines at first use, and again after an engine's list has changed (a
    // server's voices that came later), each engine listing what it has at once.
    static const std::shared_ptr<const VoiceCatalog>& Installed();
    // Read again, waiting for every engine's whole list; Installed gives it from then on.
    static const std::shared_ptr<const VoiceCatalog>& Whole();

    // Names that repeat get the voice id added, so each says which voice it is.
    explicit VoiceCatalog(std::vector<VoiceMode> modes);

    const std::vector<VoiceMode>& Modes() const { return modes_; }
    const VoiceMode* Find(const GUID& id) const;

private:
    // Every catalog made stays, so that what a caller holds of one stays valid.
    static const std::shared_ptr<const VoiceCatalog>& Listed(bool whole);

    std::vector<VoiceMode> modes_;
};

} // namespace voices
