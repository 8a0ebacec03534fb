// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/ModeEnumerator.h"

namespace voices {

// Makes the mode enumerator in steps, from the installed catalog to its records to an enumerator
// over them.
ComPtr<IUnknown> CreateModeEnumerator() {
    return CreateModeEnumerator(VoiceCatalog::Installed());
}

// `catalog` must not be null, as it is dereferenced here.
ComPtr<IUnknown> CreateModeEnumerator(std::shared_ptr<const VoiceCatalog> catalog) {
    return CreateModeEnumerator(ModeRecords(*catalog));
}

} // namespace voices
