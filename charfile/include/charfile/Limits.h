// The limits of docs/character-format.md, in one place for the reader, acstool and the tests.
#pragma once

#include <cstdint>

namespace charfile::limits {

inline constexpr int kFormat = 1;
inline constexpr std::int64_t kFileBytes = 64ll << 20;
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
// Decoded images kept in the cache before the oldest are dropped.
inline constexpr std::int64_t kImageCacheBytes = 256ll << 20;

} // namespace charfile::limits
