// SPDX-License-Identifier: GPL-3.0-or-later
// A text cut into pieces that are synthesized one at a time (sentences, and long runs cut at
// a space), and a piece as the UTF-8 text an engine reads, with the way back to UTF-16 offsets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace voices {

struct TextPiece {
    // UTF-16 offsets into the whole text.
    std::size_t begin = 0;
    std::size_t end = 0;
};

inline constexpr std::size_t kMaxPieceLength = 400;

// Pieces in order; blank stretches belong to no piece. A surrogate pair is never cut.
std::vector<TextPiece> SplitIntoPieces(std::u16string_view text,
                                       std::size_t maxLength = kMaxPieceLength);

struct EngineText {
    // NUL and other control characters are blanks here, a lone surrogate is U+FFFD.
    std::string utf8;
    // The UTF-16 offset in the whole text where each code point starts, and one past the end.
    std::vector<std::size_t> offsetOfCodePoint;
    // The same for each byte of `utf8` (a byte inside a character maps to its start).
    std::vector<std::size_t> offsetOfByte;
};

// Whether each symbol of the text (a character that is neither a letter, a digit, a mark, a
// blank nor the punctuation of words and sentences) stands as a word of its own, a space before
// and after it. espeak-ng 1.51 reads a rule match it never set, and writes through the pointer
// it finds there, when a symbol stands inside a word in many of its languages ("x==" in Hindi);
// alone, a symbol is read another way, and said as before.
enum class Symbols { AsGiven, Apart };

EngineText ToEngineText(std::u16string_view text, const TextPiece& piece,
                        Symbols symbols = Symbols::AsGiven);

} // namespace voices
