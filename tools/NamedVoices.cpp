#include "NamedVoices.h"

#include "translation/Tr.h"

#include "text/CodePage.h"
#include "voices/ModeEnumerator.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace tools {
namespace {

using translation::Filled;
using translation::Tr;

// Letter case and the spelling of separators aside.
std::string Folded(const std::string& text) {
    std::string folded;
    for (const char c : text) {
        folded.push_back(c == '_' ? '-'
                                  : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return folded;
}

std::string Text(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

} // namespace

Expected<std::vector<NamedVoice>> InstalledVoices() {
    ComPtr<ITTSEnumA> modes;
    if (FAILED(voices::CreateModeEnumerator().As(modes))) {
        return Unexpected(Filled(Tr("acstool", "The voices cannot be listed")));
    }
    std::vector<NamedVoice> voices;
    TTSMODEINFOA record{};
    ULONG fetched = 0;
    modes->Reset();
    while (SUCCEEDED(modes->Next(1, &record, &fetched)) && fetched == 1) {
        voices.push_back({record.gModeID, Text(record.szLanguageTag, TTSI_NAMELEN),
                          Text(record.szModeName, TTSI_NAMELEN)});
    }
    if (voices.empty()) {
        return Unexpected(
            Filled(Tr("acstool", "No voice is installed: neither espeak-ng nor flite is there")));
    }
    return voices;
}

std::vector<NamedVoice> VoicesNamed(const std::vector<NamedVoice>& voices,
                                    const std::string& wanted) {
    std::vector<NamedVoice> named;
    if (wanted.starts_with('{')) {
        const std::optional<GUID> id = GUIDFromString(ToWide(wanted));
        std::copy_if(voices.begin(), voices.end(), std::back_inserter(named),
                     [&](const NamedVoice& voice) { return id && voice.id == *id; });
        return named;
    }
    const std::string folded = Folded(wanted);
    std::copy_if(voices.begin(), voices.end(), std::back_inserter(named),
                 [&](const NamedVoice& voice) { return Folded(voice.name) == folded; });
    if (!named.empty()) {
        return named;
    }
    // How far a voice's language is from the one wanted; none: not of it.
    const auto distance = [&](const NamedVoice& voice) -> std::optional<std::size_t> {
        const std::string tag = Folded(voice.languageTag);
        if (tag == folded) {
            return 0;
        }
        if (!folded.empty() && tag.starts_with(folded + "-")) {
            return tag.size();
        }
        return std::nullopt;
    };
    std::copy_if(voices.begin(), voices.end(), std::back_inserter(named),
                 [&](const NamedVoice& voice) { return distance(voice).has_value(); });
    std::stable_sort(named.begin(), named.end(), [&](const NamedVoice& a, const NamedVoice& b) {
        return *distance(a) < *distance(b);
    });
    return named;
}

Expected<NamedVoice> VoiceNamed(const std::string& wanted) {
    const Expected<std::vector<NamedVoice>> voices = InstalledVoices();
    if (!voices) {
        return Unexpected(voices.error());
    }
    const std::vector<NamedVoice> named = VoicesNamed(*voices, wanted);
    if (named.empty()) {
        return Unexpected(Filled(Tr("acstool", "No voice is named \"%1\": \"acstool voices\" "
                                               "lists the voices, by GUID, language and name"),
                                 wanted));
    }
    return named.front();
}

} // namespace tools
