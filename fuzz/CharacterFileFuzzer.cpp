// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a character file, and every image it names decoded.
#include "charfile/CharacterFile.h"
#include "charfile/References.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {

// Each input is opened in memory as a character file; a refused one ends the run, and an accepted
// one has its model's references drive the reading of images and sounds. Results are dropped, as
// only a crash or a sanitizer's report counts. Qt's messages are swallowed here so they don't
// flood the fuzzer's log.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(Quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto character = charfile::CharacterFile::FromBytes(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), "fuzz.acs");
    if (!character) {
        return 0;
    }
    const charfile::References references = charfile::ReferencedEntries((*character)->Model());
    for (const std::string& image : references.images) {
        static_cast<void>((*character)->Image(image));
        // The double-scale read uses the same base name, and only where the model names a 2x set.
        if (!references.images2x.empty()) {
            static_cast<void>((*character)->Image(image, 2));
        }
    }
    for (const std::string& sound : references.sounds) {
        (*character)->Sound(sound);
    }
    return 0;
}
