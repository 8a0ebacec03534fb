// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/VoiceCatalog.h"

#include "voices/Engines.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace voices {

namespace {

// Gathers the modes of the engines into catalogs that are shared by the whole program. Installed
// and Whole both go through Listed, which keeps the catalogs it has made and hands out the newest,
// making another when there is none, when the change count has moved, or when a whole listing
// found different modes. Finished catalogs are const, so they can be read without the lock.
std::vector<VoiceMode> EnginesModes(Listing listing) {
    std::vector<VoiceMode> modes;
    for (VoiceEngine* engine : Engines()) {
        const std::vector<VoiceMode> more = engine->Modes(listing);
        modes.insert(modes.end(), more.begin(), more.end());
    }
    return modes;
}

} // namespace

const std::shared_ptr<const VoiceCatalog>& VoiceCatalog::Installed() {
    return Listed(false);
}

const std::shared_ptr<const VoiceCatalog>& VoiceCatalog::Whole() {
    return Listed(true);
}

const std::shared_ptr<const VoiceCatalog>& VoiceCatalog::Listed(bool whole) {
    static std::mutex mutex;
    // Only ever appended to: a deque keeps references to its elements valid then, so returned
    // references and the modes behind them outlast later catalogs.
    static std::deque<std::shared_ptr<const VoiceCatalog>> made;
    static std::uint64_t madeAfter = 0;
    // A whole listing may wait for a server: not with the lock held. It holds every change told
    // before it ends.
    std::optional<std::vector<VoiceMode>> listed;
    if (whole) {
        listed = EnginesModes(Listing::Whole);
    }
    const std::uint64_t changes = ModesChanges();
    std::lock_guard lock(mutex);
    // A whole listing that found what the last catalog holds adds none: every catalog stays.
    const auto same = [](const std::vector<VoiceMode>& a, const std::vector<VoiceMode>& b) {
        // Ids are compared, not names, since the constructor may have added to the names in a
        // catalog.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const VoiceMode& x, const VoiceMode& y) { return x.id == y.id; });
    };
    if (listed && !made.empty() && same(*listed, made.back()->Modes())) {
        listed.reset();
    }
    if (listed || made.empty() || madeAfter != changes) {
        // The listing at once runs with the lock held, so an engine's Modes must not ask for a
        // catalog.
        made.push_back(std::make_shared<const VoiceCatalog>(
            listed ? std::move(*listed) : EnginesModes(Listing::AtOnce)));
        madeAfter = changes;
    }
    return made.back();
}

VoiceCatalog::VoiceCatalog(std::vector<VoiceMode> modes) : modes_(std::move(modes)) {
    // Names are counted before any is changed, so every bearer of a shared name gets its voice id:
    // two called "Anna" become "Anna [a1]" and "Anna [b2]".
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
