// SPDX-License-Identifier: GPL-3.0-or-later
// The records the speech-mode enumerator hands out, one for each mode of a catalog.
#pragma once

#include "tts/TextToSpeech.h"
#include "voices/VoiceCatalog.h"

#include <vector>

namespace voices {

// One mode's record; texts in the system code page, each cut to fit with its NUL.
TTSMODEINFOA ModeRecord(const VoiceMode& mode);

// Every mode's record, in the catalog's order.
std::vector<TTSMODEINFOA> ModeRecords(const VoiceCatalog& catalog);

} // namespace voices
