// SPDX-License-Identifier: GPL-3.0-or-later
// The text-to-speech mode enumerator: ITTSEnumA over mode records. The program makes it over the
// records the voices module lists; the voices library over its own catalog.
#pragma once

#include "com/ComPtr.h"
#include "tts/TextToSpeech.h"

#include <vector>

namespace voices {

ComPtr<IUnknown> CreateModeEnumerator(std::vector<TTSMODEINFOA> records);

} // namespace voices
