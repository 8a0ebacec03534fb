// SPDX-License-Identifier: GPL-3.0-or-later
#include "VoiceChoice.h"

#include "text/CodePage.h"
#include "translation/Tr.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>

namespace tools {
namespace {

// Letter case and the spelling of separators aside.
std::string Folded(const std::string& text) {
    std::string folded;
    for (const char c : text) {
        // The cast matters because tolower is undefined for a negative char, which a byte above
        // 127 can be. "en_GB" comes out as "en-gb".
        folded.push_back(c == '_' ? '-'
                                  : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return folded;
}

// The parts of a voice's name that are names of their own: between its dashes, without the
// engine's in brackets at the end.
std::vector<std::string> ShortNames(std::string name) {
    // Only a bracket that closes the name is cut, together with the space before it; one in the
    // middle stays part of its short name.
    if (name.ends_with(')')) {
        if (const std::size_t open = name.rfind(" ("); open != std::string::npos) {
            name.resize(open);
        }
    }
    constexpr std::string_view kDash = " \u2014 ";
    std::vector<std::string> parts;
    std::size_t begin = 0;
    // Each part ends where the next dash starts, and the search resumes past the whole separator,
    // which is several bytes long. A name without a dash gives one part, itself.
    for (std::size_t dash = name.find(kDash); dash != std::string::npos;
         dash = name.find(kDash, begin)) {
        parts.push_back(name.substr(begin, dash - begin));
        begin = dash + kDash.size();
    }
    parts.push_back(name.substr(begin));
    return parts;
}

// Keeps the voices that have a distance and sorts them by it. For "en", the tag "en" is at 0,
// "en-gb" at 5 and "en-gb-scotland" at 14. `folded` must already have gone through Folded, as only
// the voice's tag is folded here.
std::vector<NamedVoice> OfLanguage(const std::vector<NamedVoice>& voices,
                                   const std::string& folded) {
    // How far a voice's language is from the one wanted; none: not of it.
    const auto distance = [&](const NamedVoice& voice) -> std::optional<std::size_t> {
        const std::string tag = Folded(voice.languageTag);
        if (tag == folded) {
            return 0;
        }
        // The added dash keeps "en" from taking in a tag such as "eng".
        if (!folded.empty() && tag.starts_with(folded + "-")) {
            return tag.size();
        }
        return std::nullopt;
    };
    std::vector<NamedVoice> named;
    std::copy_if(voices.begin(), voices.end(), std::back_inserter(named),
                 [&](const NamedVoice& voice) { return distance(voice).has_value(); });
    // Stable, so that voices equally far, such as "en-gb" and "en-us", keep the order of the list
    // given. The distance can be dereferenced because only voices that have one were copied.
    std::stable_sort(named.begin(), named.end(), [&](const NamedVoice& a, const NamedVoice& b) {
        return *distance(a) < *distance(b);
    });
    return named;
}

} // namespace

VoicesFound VoicesNamed(const std::vector<NamedVoice>& voices, const std::string& wanted) {
    VoicesFound found;
    std::vector<NamedVoice>& named = found.voices;
    // An opening brace settles that a GUID is meant: one that does not parse, or that no voice
    // has, gives an empty result and is not tried as a name.
    if (wanted.starts_with('{')) {
        const std::optional<GUID> id = GUIDFromString(ToWide(wanted));
        std::copy_if(voices.begin(), voices.end(), std::back_inserter(named),
                     [&](const NamedVoice& voice) { return id && voice.id == *id; });
        return found;
    }
    const std::string folded = Folded(wanted);
    std::copy_if(voices.begin(), voices.end(), std::back_inserter(named),
                 [&](const NamedVoice& voice) { return Folded(voice.name) == folded; });
    // Each looser reading is tried only when the ones before it found nothing, so a whole name
    // wins over a language and a language over a short name.
    if (named.empty()) {
        named = OfLanguage(voices, folded);
    }
    // An empty `wanted` must not get here: a name ending in a dash has an empty last part, which
    // it would match.
    if (named.empty() && !folded.empty()) {
        std::copy_if(
            voices.begin(), voices.end(), std::back_inserter(named), [&](const NamedVoice& voice) {
                const std::vector<std::string> parts = ShortNames(voice.name);
                return std::any_of(parts.begin(), parts.end(),
                                   [&](const auto& part) { return Folded(part) == folded; });
            });
        // Only short names set this. Several voices of one language are a ranked choice, but two
        // that share "kal" are not; both stay in the list, so that they can be named to the user.
        found.ambiguous = named.size() > 1;
    }
    return found;
}

std::string AmbiguousName(const std::string& wanted, const std::vector<NamedVoice>& candidates) {
    std::string names;
    for (const NamedVoice& voice : candidates) {
        names += (names.empty() ? "\"" : ", \"") + voice.name + "\"";
    }
    return translation::Filled(translation::Tr("voicechoice",
                                               "\"%1\" names more than one voice: %2; give one "
                                               "of them by its whole name or its GUID"),
                               wanted, names);
}

} // namespace tools
