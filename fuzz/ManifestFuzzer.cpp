// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as the manifest. Inside an archive nearly every mutation of the
// manifest breaks its checksum, so the manifest's own rules are fuzzed here directly.
#include "charfile/ManifestReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static_cast<void>(charfile::ReadManifest(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
    return 0;
}
