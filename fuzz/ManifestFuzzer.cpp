// libFuzzer target: any bytes as the manifest. Inside an archive nearly every mutation of the
// manifest breaks its checksum, so the manifest's own rules are fuzzed here directly.
#include "charfile/Error.h"
#include "charfile/ManifestReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        charfile::ReadManifest(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const charfile::CharacterFileError&) {
    }
    return 0;
}
