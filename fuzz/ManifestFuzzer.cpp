// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as the manifest. Inside an archive nearly every mutation of the
// manifest breaks its checksum, so the manifest's own rules are fuzzed here directly, with the
// warnings of unknown keys collected as acstool collects them (the model is read the same way
// either way; the warnings come after it).
#include "charfile/ManifestReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> warnings;
    static_cast<void>(charfile::ReadManifest(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
        "character.json", &warnings));
    return 0;
}
