// check: the file is read as the engine reads it, then every image it names is decoded and
// every sound read, so that damage the loader does not look for is reported too.
#include "Commands.h"
#include "ToolFiles.h"

#include "charfile/CharacterFile.h"
#include "charfile/References.h"

#include <cstdio>

namespace tools {

int Check(const Arguments& arguments) {
    const auto opened = charfile::CharacterFile::Open(arguments[0]);
    if (!opened) {
        return Fail(opened.error());
    }
    const charfile::CharacterFile& character = **opened;
    const charfile::References references = charfile::ReferencedEntries(character.Model());
    int problems = 0;
    for (const std::string& entry : references.images) {
        if (const auto image = character.Image(entry); !image) {
            problems += Fail(image.error());
        }
    }
    for (const std::string& entry : references.sounds) {
        if (character.Sound(entry).isEmpty()) {
            problems +=
                Fail(AboutCharacterFile(arguments[0]) + ": звук \"" + entry + "\" не читается");
        }
    }
    if (problems > 0) {
        return 1;
    }
    std::printf("%s: исправен\n", AboutCharacterFile(arguments[0]).c_str());
    return 0;
}

} // namespace tools
