// SPDX-License-Identifier: GPL-3.0-or-later
#include "speechd/SpokenTimeline.h"

#include <algorithm>
#include <array>

namespace voices {
namespace {

// A pace of speech for reading aloud: about 13 characters a second, a word's blank included.
constexpr std::int64_t kMsPerCharacter = 75;
// The mouth changes shape about as often as syllables come.
constexpr std::int64_t kSyllableMs = 130;
constexpr std::array<charfile::MouthShape, 3> kSaying{
    charfile::MouthShape::SlightlyOpen, charfile::MouthShape::Open, charfile::MouthShape::Wide};

std::int64_t Length(const std::pair<std::size_t, std::size_t>& word) {
    return static_cast<std::int64_t>(word.second - word.first);
}

struct Saying {
    std::size_t word;
    std::int64_t startMs;
    std::int64_t endMs;
};

// The word being said at `nowMs`, or the last begun, by the time since speech began.
std::optional<Saying> ByPace(const std::vector<std::pair<std::size_t, std::size_t>>& words,
                             std::int64_t beganMs, std::int64_t nowMs) {
    std::optional<Saying> saying;
    std::int64_t start = beganMs;
    for (std::size_t i = 0; i < words.size() && start <= nowMs; ++i) {
        saying = Saying{i, start, start + Length(words[i]) * kMsPerCharacter};
        start = saying->endMs + kMsPerCharacter;
    }
    return saying;
}

// The word of the last mark reached by `nowMs`, said until the next mark or for as long as its
// length takes at that pace.
std::optional<Saying> ByMarks(const std::vector<std::pair<std::size_t, std::size_t>>& words,
                              const DispatcherEvents& events, std::int64_t nowMs) {
    std::optional<Saying> saying;
    for (std::size_t i = 0; i < events.marks.size() && events.marks[i].second <= nowMs; ++i) {
        const auto& [word, at] = events.marks[i];
        std::int64_t end = at + Length(words[word]) * kMsPerCharacter;
        if (i + 1 < events.marks.size()) {
            end = std::min(end, events.marks[i + 1].second);
        }
        saying = Saying{word, at, end};
    }
    return saying;
}

} // namespace

SpeechProgress ProgressAt(const std::vector<std::pair<std::size_t, std::size_t>>& words,
                          const DispatcherEvents& events, std::int64_t nowMs) {
    SpeechProgress progress;
    if (events.over) {
        progress.finished = true;
        return progress;
    }
    if (!events.beganMs || words.empty()) {
        progress.waiting = true;
        return progress;
    }
    const std::optional<Saying> saying = events.marks.empty()
                                             ? ByPace(words, *events.beganMs, nowMs)
                                             : ByMarks(words, events, nowMs);
    if (!saying) {
        return progress;
    }
    progress.wordBegin = words[saying->word].first;
    progress.wordEnd = words[saying->word].second;
    if (nowMs < saying->endMs) {
        const std::int64_t syllable = (nowMs - saying->startMs) / kSyllableMs;
        progress.mouth = kSaying[static_cast<std::size_t>(syllable) % kSaying.size()];
    }
    return progress;
}

} // namespace voices
