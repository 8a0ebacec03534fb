// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/TextPieces.h"

#include <QChar>

namespace voices {
namespace {

// Cuts a text into pieces short enough for an engine to speak, then turns a piece into cleaned
// UTF-8. SplitIntoPieces skips blanks and lets PieceEnd pick each cut; ToEngineText converts one
// piece and records where each output byte and code point came from. Piece bounds and recorded
// offsets both count UTF-16 units of the text passed in, so a position an engine reports can be
// led back to that text.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' ||
           c == u'\u00A0' || c == u'\u2028' || c == u'\u2029' || c == u'\0';
}

bool EndsSentence(char16_t c) {
    return c == u'.' || c == u'!' || c == u'?' || c == u';' || c == u'\u2026';
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Pictures and their modifiers (emoji, skin tones, variation selectors, joiners, tags) have
// nothing to say, and espeak-ng 1.51 writes out of bounds on some of them with some voices.
bool IsPictureSymbol(char32_t c) {
    return QChar::category(c) == QChar::Symbol_Other || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D || (c >= 0xE0000 && c <= 0xE007F);
}

bool StandsApart(char32_t c) {
    constexpr std::u32string_view kWordsAndSentences = U"'\u2019-\u2010.,!?:;\u2026";
    return c > 0x20 && !QChar::isLetterOrNumber(c) && !QChar::isMark(c) && !QChar::isSpace(c) &&
           kWordsAndSentences.find(c) == std::u32string_view::npos;
}

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Where a piece that starts at `begin` and may run to `limit` should end.
std::size_t PieceEnd(std::u16string_view text, std::size_t begin, std::size_t limit) {
    // Zero means no blank was seen: the caller starts a piece on a non-blank, so a real one lies
    // past `begin`.
    std::size_t lastBlank = 0;
    for (std::size_t i = begin; i < limit; ++i) {
        // A stop counts only before a blank or the text's end, so "3.14" stays whole.
        if (text[i] == u'\n' ||
            (EndsSentence(text[i]) && (i + 1 == text.size() || IsBlank(text[i + 1])))) {
            return i + 1;
        }
        if (IsBlank(text[i])) {
            lastBlank = i;
        }
    }
    if (limit == text.size()) {
        return limit;
    }
    if (lastBlank > begin) {
        return lastBlank;
    }
    // With no blank to cut at, the cut falls at `limit`, or one unit earlier where it would part a
    // surrogate pair.
    return IsLowSurrogate(text[limit]) && IsHighSurrogate(text[limit - 1]) ? limit - 1 : limit;
}

} // namespace

std::vector<TextPiece> SplitIntoPieces(std::u16string_view text, std::size_t maxLength) {
    std::vector<TextPiece> pieces;
    // PieceEnd may step back one unit for a surrogate pair; with a step of 1 that piece would be
    // empty and the loop would never advance.
    const std::size_t step = maxLength < 2 ? 2 : maxLength;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
        if (at == text.size()) {
            break;
        }
        const std::size_t limit = text.size() - at > step ? at + step : text.size();
        std::size_t end = PieceEnd(text, at, limit);
        std::size_t trimmed = end;
        while (trimmed > at && IsBlank(text[trimmed - 1])) {
            --trimmed;
        }
        pieces.push_back({at, trimmed});
        // Goes on from the untrimmed end: "Hi. Go" gives {0, 3}, then {4, 6}.
        at = end;
    }
    return pieces;
}

EngineText ToEngineText(std::u16string_view text, const TextPiece& piece, Symbols symbols) {
    EngineText out;
    const auto append = [&out](char32_t c, std::size_t offset) {
        out.offsetOfCodePoint.push_back(offset);
        const std::size_t before = out.utf8.size();
        AppendUtf8(out.utf8, c);
        out.offsetOfByte.insert(out.offsetOfByte.end(), out.utf8.size() - before, offset);
    };
    std::size_t i = piece.begin;
    while (i < piece.end) {
        char32_t c = text[i];
        std::size_t units = 1;
        if (IsHighSurrogate(text[i]) && i + 1 < piece.end && IsLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
            units = 2;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            c = 0xFFFD;
        } else if (c < 0x20 || c == 0x7F) {
            // A NUL left in would end the text early for an engine that reads it as a C string.
            c = u' ';
        }
        // U+FFFD is itself in the Symbol_Other category, so without this test it would be blanked
        // too.
        if (c != 0xFFFD && IsPictureSymbol(c)) {
            c = u' ';
        }
        // With Symbols::Apart, "a+b" becomes "a + b" with code point offsets 0, 1, 1, 2, 2 and the
        // closing 3.
        const bool apart = symbols == Symbols::Apart && StandsApart(c);
        if (apart) {
            append(u' ', i);
        }
        append(c, i);
        if (apart) {
            append(u' ', i + units);
        }
        i += units;
    }
    // One entry past the last, so that the end of a final word has an offset too.
    out.offsetOfCodePoint.push_back(piece.end);
    out.offsetOfByte.push_back(piece.end);
    return out;
}

} // namespace voices
