// SPDX-License-Identifier: GPL-3.0-or-later
#include "speechd/MarkedText.h"

#include "voices/TextPieces.h"

#include <charconv>

namespace voices {
namespace {

// Cuts a text at blanks and numbers its words, so that a mark's name can be turned back into a
// word's place. MarkWords writes the numbers and MarkedWord reads them; both rely on a mark's
// number being its word's index in `words`.
bool Blank(char16_t c) {
    return c <= u' ' || c == u'\u00A0' || c == u'\u2028' || c == u'\u2029' || c == 0x7F;
}

// The word's text as SSML's text: the five characters that markup reads, as entities.
void AppendEscaped(std::string& out, std::string_view utf8) {
    // Going byte by byte is enough: in UTF-8 the bytes of a longer character are all above 0x7F,
    // so none matches a case here.
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

MarkedText MarkWords(std::u16string_view text) {
    MarkedText marked;
    marked.ssml = "<speak>";
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && Blank(text[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < text.size() && !Blank(text[end])) {
            ++end;
        }
        // Reached when only blanks are left, so trailing blanks make no empty word.
        if (end == at) {
            break;
        }
        const EngineText word = ToEngineText(text, {at, end});
        // Numbered before the word is added, so the size is its index. The offsets stay those of
        // the original text: "Hi  you" gives mark 0 for 0 to 2 and mark 1 for 4 to 7.
        marked.ssml += "<mark name=\"" + std::to_string(marked.words.size()) + "\"/>";
        AppendEscaped(marked.ssml, word.utf8);
        marked.ssml += ' ';
        marked.words.emplace_back(at, end);
        at = end;
    }
    marked.ssml += "</speak>";
    return marked;
}

std::optional<std::size_t> MarkedWord(const MarkedText& marked, std::string_view name) {
    std::size_t index = 0;
    const auto [end, failed] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name must be a number in range: with two words "1" gives 1, while "2", "1a", "-1"
    // and a number too large for the type give none.
    if (failed != std::errc() || end != name.data() + name.size() || name.empty() ||
        index >= marked.words.size()) {
        return std::nullopt;
    }
    return index;
}

} // namespace voices
