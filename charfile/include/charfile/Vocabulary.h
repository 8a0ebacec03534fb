// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the character file format, written once for everything that reads, writes or
// speaks of a character (docs/character-format.md): the mouth shapes and their keys, the states
// and their keys, and the limits a file keeps to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace charfile {

// The shapes of the mouth while speaking, in the order of their keys.
enum class MouthShape { Closed, SlightlyOpen, Open, Wide, Round, Narrow };
inline constexpr std::array<const char*, 6> kMouthKeys = {"closed", "slightlyOpen", "open",
                                                          "wide",   "round",        "narrow"};
inline constexpr int kMouthShapeCount = static_cast<int>(kMouthKeys.size());

// The animations a character plays for what the engine does on its own.
struct StateAnimations {
    std::string showing;
    std::string hiding;
    std::string speaking;
    std::string movingLeft;
    std::string movingRight;
    std::string movingUp;
    std::string movingDown;
    std::vector<std::string> gesturing;
    std::vector<std::string> idling;
    // Looped while the character is shown and nothing plays, between the idles.
    std::string resting;
};

// The keys of "states": those naming one animation, then those naming a list.
struct StateKey {
    const char* key;
    std::string StateAnimations::*animation;
};
inline constexpr std::array<StateKey, 8> kStateKeys = {{
    {"showing", &StateAnimations::showing},
    {"hiding", &StateAnimations::hiding},
    {"speaking", &StateAnimations::speaking},
    {"movingLeft", &StateAnimations::movingLeft},
    {"movingRight", &StateAnimations::movingRight},
    {"movingUp", &StateAnimations::movingUp},
    {"movingDown", &StateAnimations::movingDown},
    {"resting", &StateAnimations::resting},
}};
struct StateListKey {
    const char* key;
    std::vector<std::string> StateAnimations::*animations;
};
inline constexpr std::array<StateListKey, 2> kStateListKeys = {{
    {"gesturing", &StateAnimations::gesturing},
    {"idling", &StateAnimations::idling},
}};

namespace limits {

inline constexpr int kFormat = 1;
inline constexpr std::int64_t kFileBytes = 128ll << 20;
inline constexpr std::int64_t kEntries = 10000;
inline constexpr std::int64_t kEntryBytes = 16ll << 20;
inline constexpr std::int64_t kTotalBytes = 256ll << 20;
inline constexpr std::int64_t kRatio = 200;
// Small entries may compress past the ratio without harm (a run of repeated frames in JSON).
inline constexpr std::int64_t kRatioExemptBytes = 1ll << 20;
inline constexpr std::int64_t kManifestBytes = 4ll << 20;
inline constexpr int kManifestDepth = 32;
// Arrays and objects in the manifest: about 13 a frame at the frame limit, and a bound on what
// the parser builds from 4 MiB of brackets.
inline constexpr int kManifestContainers = 262144;
inline constexpr int kImageSide = 1024;
// The 2× set's images are exactly twice the size of the 1× images they stand for.
inline constexpr int kImageSide2x = 2 * kImageSide;
inline constexpr int kAnimations = 1000;
inline constexpr int kFramesPerAnimation = 4096;
inline constexpr int kFramesInAll = 20000;
inline constexpr int kLayersPerFrame = 16;
inline constexpr int kBranchesPerFrame = 8;
inline constexpr int kDurationMs = 60000;
inline constexpr int kOffset = 1024;
inline constexpr int kNameLength = 64;
inline constexpr int kDescriptionLength = 1024;
inline constexpr int kVoiceLength = 35;

} // namespace limits

} // namespace charfile
