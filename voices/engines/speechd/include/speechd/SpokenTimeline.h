// SPDX-License-Identifier: GPL-3.0-or-later
// What a text that speech-dispatcher speaks shows at a moment, from what its events told: the
// word from the last mark reached, or, from a module that sends no marks, from the time since
// speech began, the words laid out at a pace of speech; the mouth open while a word is being
// said and closed between words, before the speech begins and after its words are over.
// speech-dispatcher gives no samples back, so the mouth follows the words' timing alone.
#pragma once

#include "voices/Speaker.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace voices {

struct DispatcherEvents {
    std::optional<std::int64_t> beganMs;
    // Each mark reached: its word, and when.
    std::vector<std::pair<std::size_t, std::int64_t>> marks;
    // Spoken to its end, cancelled, or it could not be said.
    bool over = false;
};

// `words`: each word's UTF-16 offsets in the text.
SpeechProgress ProgressAt(const std::vector<std::pair<std::size_t, std::size_t>>& words,
                          const DispatcherEvents& events, std::int64_t nowMs);

} // namespace voices
