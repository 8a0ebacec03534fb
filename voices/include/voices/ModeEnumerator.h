// SPDX-License-Identifier: GPL-3.0-or-later
// The text-to-speech mode enumerator over a catalog of modes, for the programs that link the
// engines themselves (acstool, the tests); familiar makes it over the voices module's records.
#pragma once

#include "com/ComPtr.h"
#include "voices/ModeList.h"
#include "voices/ModeRecord.h"
#include "voices/VoiceCatalog.h"

#include <memory>

namespace voices {

// Over the installed modes.
ComPtr<IUnknown> CreateModeEnumerator();
ComPtr<IUnknown> CreateModeEnumerator(std::shared_ptr<const VoiceCatalog> catalog);

} // namespace voices
