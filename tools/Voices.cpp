// SPDX-License-Identifier: GPL-3.0-or-later
// voices: the speech modes, as the program's mode list reads them from the enumerator, all of
// them or those a GUID, a language or a name picks.
#include "Commands.h"
#include "NamedVoices.h"
#include "ToolFiles.h"

#include "translation/Tr.h"

#include "text/CodePage.h"

#include <cstdio>

namespace tools {

int Voices(const Arguments& arguments) {
    const Expected<std::vector<NamedVoice>> installed = InstalledVoices();
    if (!installed) {
        return Fail(installed.error());
    }
    const std::vector<NamedVoice> listed =
        arguments.empty() ? *installed : VoicesNamed(*installed, arguments[0]).voices;
    if (listed.empty()) {
        return Fail(translation::Filled(translation::Tr("acstool", "No voice is named \"%1\""),
                                        arguments[0]));
    }
    for (const NamedVoice& voice : listed) {
        std::printf("%s %s %s\n", FromWide(StringFromGUID(voice.id)).c_str(),
                    voice.languageTag.empty() ? "-" : voice.languageTag.c_str(),
                    voice.name.c_str());
    }
    return 0;
}

} // namespace tools
