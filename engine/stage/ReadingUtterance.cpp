// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/ReadingUtterance.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Paces a text by the clock alone, with no sound: the constructor finds the words, and Poll works
// out from the time passed, at kCharacterMs a character, which word is reached and what the mouth
// does. Poll keeps nothing between calls, so a late or skipped one loses nothing.
constexpr std::int64_t kMouthMs = 100;

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t' || c == u'\u00A0';
}

} // namespace

// `from` moves the start back, so that the characters before it count as read already. It is
// capped at the text's length.
ReadingUtterance::ReadingUtterance(std::u16string text, std::int64_t startMs, std::size_t from)
    : text_(std::move(text)),
      startMs_(startMs - kCharacterMs * static_cast<std::int64_t>(std::min(from, text_.size()))) {
    std::size_t i = 0;
    while (i < text_.size()) {
        while (i < text_.size() && IsSpace(text_[i])) {
            ++i;
        }
        const std::size_t begin = i;
        while (i < text_.size() && !IsSpace(text_[i])) {
            ++i;
        }
        if (i > begin) {
            words_.push_back({begin, i});
        }
    }
}

voices::SpeechProgress ReadingUtterance::Poll(std::int64_t nowMs) {
    voices::SpeechProgress progress;
    const std::int64_t elapsed = std::max<std::int64_t>(0, nowMs - startMs_);
    if (stopped_ || elapsed >= DurationMs(text_.size())) {
        progress.finished = true;
        progress.wordBegin = progress.wordEnd = text_.size();
        return progress;
    }
    const auto at = static_cast<std::size_t>(elapsed / kCharacterMs);
    for (const Word& word : words_) {
        // The last word begun stays the current one through the spaces after it.
        if (word.begin > at) {
            break;
        }
        progress.wordBegin = word.begin;
        progress.wordEnd = word.end;
    }
    if (at >= progress.wordBegin && at < progress.wordEnd) {
        static constexpr std::array kShapes{
            charfile::MouthShape::Open, charfile::MouthShape::SlightlyOpen,
            charfile::MouthShape::Wide, charfile::MouthShape::Round, charfile::MouthShape::Narrow};
        // The shape changes every 100 ms: at 730 ms, 7 % 5 = 2 gives Wide. Between words no shape
        // is set.
        progress.mouth = kShapes[static_cast<std::size_t>(elapsed / kMouthMs) % kShapes.size()];
    }
    return progress;
}

} // namespace engine
