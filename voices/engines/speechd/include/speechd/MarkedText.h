// SPDX-License-Identifier: GPL-3.0-or-later
// A text as the SSML that speech-dispatcher is given: the text itself escaped, so that nothing
// of it is read as markup, with a mark of ours before each word, by which the modules that
// report marks say when each word is reached.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voices {

struct MarkedText {
    // UTF-8: <speak>, then each word after <mark name="N"/>, N counting the words from 0.
    std::string ssml;
    // Each word's UTF-16 offsets in the text, by its mark's number.
    std::vector<std::pair<std::size_t, std::size_t>> words;
};

MarkedText MarkWords(std::u16string_view text);

// The word a mark's name stands for; none for a name we did not give.
std::optional<std::size_t> MarkedWord(const MarkedText& marked, std::string_view name);

} // namespace voices
