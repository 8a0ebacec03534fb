#include "Inspection.h"

#include "ToolFiles.h"

#include "translation/Tr.h"

#include "charfile/CharacterFile.h"
#include "charfile/References.h"
#include "charfile/WaveSound.h"

namespace tools {

Findings Inspect(const std::string& path) {
    Findings findings;
    const auto opened = charfile::CharacterFile::Open(path);
    if (!opened) {
        findings.problems.push_back(opened.error());
        return findings;
    }
    const charfile::CharacterFile& character = **opened;
    const std::string about = AboutCharacterFile(path);
    for (const std::string& warning : character.Warnings()) {
        findings.warnings.push_back(about + ": " + warning);
    }
    const charfile::References references = charfile::ReferencedEntries(character.Model());
    for (const std::string& entry : references.images) {
        if (const auto image = character.Image(entry); !image) {
            findings.problems.push_back(image.error());
        }
    }
    for (const std::string& entry : references.sounds) {
        if (!charfile::ParseWave(character.Sound(entry))) {
            findings.problems.push_back(translation::Filled(
                translation::Tr("acstool", "%1: the sound \"%2\" does not decode as a WAV file of "
                                           "16-bit PCM"),
                about, entry));
        }
    }
    return findings;
}

} // namespace tools
