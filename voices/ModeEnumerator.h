// The text-to-speech mode enumerator: ITTSEnumA over a catalog of modes. `main` registers it
// under CLSID_TTSEnumerator.
#pragma once

#include "VoiceCatalog.h"
#include "platform/tts/TextToSpeech.h"
#include "runtime/com/ComPtr.h"

#include <memory>

namespace voices {

// Over the installed modes.
ComPtr<IUnknown> CreateModeEnumerator();
ComPtr<IUnknown> CreateModeEnumerator(std::shared_ptr<const VoiceCatalog> catalog);

// One mode's record; texts in the system code page, each cut to fit with its NUL.
TTSMODEINFOA ModeRecord(const VoiceMode& mode);

} // namespace voices
