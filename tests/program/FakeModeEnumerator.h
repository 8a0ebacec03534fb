// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the text-to-speech mode enumerator with a scripted list of modes; it logs
// every enumerator it makes and releases, and every Reset, Skip and Next.
#pragma once

#include "com/ClassRegistry.h"
#include "tts/TextToSpeech.h"

#include <memory>
#include <string>
#include <vector>

namespace fake {

struct FakeMode {
    GUID id;
    // Copied into szModeName byte for byte, all 262 bytes (no NUL added).
    std::string nameBytes;
};

struct ModeScript {
    std::vector<FakeMode> modes;
    // "Create#1", "Reset#1", "Skip#1(2)", "Next#1 -> 1", "Release#1"
    std::vector<std::string> log;
    int made = 0;
};

class FakeModeEnumeratorRegistration {
public:
    explicit FakeModeEnumeratorRegistration(std::shared_ptr<ModeScript> script);

private:
    com::ClassRegistration registration_;
};

} // namespace fake
