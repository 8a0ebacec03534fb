// SPDX-License-Identifier: GPL-3.0-or-later
#include "NamedVoices.h"

#include "translation/Tr.h"

#include "voices/ModeEnumerator.h"

#include <cstring>

namespace tools {
namespace {

using translation::Filled;
using translation::Tr;

// Turns the mode enumerator's records into a list of voices and finds one by name in it.
// InstalledVoices copies each record out, with fixed-size text fields cut at their terminator or
// their full size, and VoiceNamed searches the resulting lists.
std::string Text(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

} // namespace

Expected<std::vector<NamedVoice>> InstalledVoices(bool whole) {
    ComPtr<ITTSEnumA> modes;
    const auto& catalog = whole ? voices::VoiceCatalog::Whole() : voices::VoiceCatalog::Installed();
    if (FAILED(voices::CreateModeEnumerator(catalog).As(modes))) {
        return Unexpected(Filled(Tr("acstool", "The voices cannot be listed")));
    }
    std::vector<NamedVoice> voices;
    TTSMODEINFOA record{};
    ULONG fetched = 0;
    modes->Reset();
    // Success alone does not mean a record came: COM's S_FALSE also counts as success, so the
    // fetched count must end the loop too.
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

Expected<NamedVoice> VoiceNamed(const std::string& wanted) {
    // The whole catalog is listed only if the first finds nothing; an ambiguous name in the first
    // ends the search at once.
    for (const bool whole : {false, true}) {
        const Expected<std::vector<NamedVoice>> voices = InstalledVoices(whole);
        // A failed listing counts as no match, so the second pass still runs.
        const VoicesFound found = voices ? VoicesNamed(*voices, wanted) : VoicesFound();
        if (found.ambiguous) {
            return Unexpected(AmbiguousName(wanted, found.voices));
        }
        if (!found.voices.empty()) {
            return found.voices.front();
        }
    }
    // Tells having no voices at all from having none of this name.
    if (const Expected<std::vector<NamedVoice>> voices = InstalledVoices(); !voices) {
        return Unexpected(voices.error());
    }
    return Unexpected(Filled(Tr("acstool", "No voice is named \"%1\": \"acstool voices\" lists "
                                           "the voices, by GUID, language and name"),
                             wanted));
}

} // namespace tools
