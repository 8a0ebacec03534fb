// The text-to-speech mode enumerator: ITTSEnumA over a catalog of modes. `main` registers it
// under CLSID_TTSEnumerator.
#pragma once

#include "com/ComPtr.h"
#include "tts/TextToSpeech.h"
#include "voices/VoiceCatalog.h"

#include <memory>

namespace voices {

// Over the installed modes.
ComPtr<IUnknown> CreateModeEnumerator();
ComPtr<IUnknown> CreateModeEnumerator(std::shared_ptr<const VoiceCatalog> catalog);

// One mode's record; texts in the system code page, each cut to fit with its NUL.
TTSMODEINFOA ModeRecord(const VoiceMode& mode);

} // namespace voices
