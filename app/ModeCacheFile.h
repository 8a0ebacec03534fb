// SPDX-License-Identifier: GPL-3.0-or-later
// The speech modes the voices module last listed, kept in the user's cache folder
// (familiar/voice-modes) with the sources they were read from and a fingerprint of them, so
// that a start whose fingerprint still matches fills the speech-mode list without opening the
// module. The file is a header, the sources as the engines named them, and whole mode records;
// anything else is ignored, never trusted.
#pragma once

#include "tts/TextToSpeech.h"
#include "voices/VoiceModule.h"

#include <optional>
#include <string>
#include <vector>

class ModeCacheFile {
public:
    // Where the user's cache keeps it: $XDG_CACHE_HOME/familiar, else ~/.cache/familiar; empty
    // when neither is known.
    static std::string UserFolder();

    // `folder` holds the file; it is made (mode 0700) when missing. Empty: no cache.
    explicit ModeCacheFile(std::string folder);

    // The records, when the file is whole and was written for what `modulePath` and the sources
    // recorded with them are now.
    std::optional<std::vector<TTSMODEINFOA>> Read(const std::string& modulePath) const;

    // Replaces the file at once (a new file renamed over it). A folder that cannot be written
    // or is not the user's own is left as it is.
    void Write(const std::string& modulePath, const voices::ModeSources& sources,
               const std::vector<TTSMODEINFOA>& records) const;

    // Removes the file, so that the next start lists the modes from the module.
    void Forget() const;

    // The largest list kept; a longer one is not.
    static constexpr std::size_t kMostRecords = 4096;

private:
    std::string folder_;
};
