// SPDX-License-Identifier: GPL-3.0-or-later
#include "Inspection.h"

#include "ImageAgreement.h"
#include "ToolFiles.h"

#include "translation/Tr.h"

#include "charfile/CharacterFile.h"
#include "charfile/References.h"
#include "charfile/WaveSound.h"

#include <cmath>

namespace tools {
namespace {

// A share in percent, to a tenth.
double Percent(double share) {
    // An eighth becomes 125, then 12.5. This is for messages only: the limit is tested on the
    // unrounded share.
    return std::round(share * 1000) / 10;
}

} // namespace

// Problems are collected rather than stopping at the first, so one run reports every bad image and
// sound. Only a file that does not open returns early, since there is no model to go through.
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
    // Counted by index because images2x[i] is the 2× partner of images[i]; a filled images2x must
    // be as long as images.
    for (std::size_t i = 0; i < references.images.size(); ++i) {
        const std::string& entry = references.images[i];
        const auto image = character.Image(entry);
        if (!image) {
            findings.problems.push_back(image.error());
        }
        if (references.images2x.empty()) {
            continue;
        }
        // The 2× image is asked for by its 1× entry name; the 2× name serves only the message.
        const auto image2x = character.Image(entry, 2);
        if (!image2x) {
            // Comparing needs both images decoded; a broken 1× image has already been reported
            // above. A difference of exactly the limit still passes.
            findings.problems.push_back(image2x.error());
        } else if (image && Disagreement(*image, *image2x) > kMostDisagreement) {
            findings.problems.push_back(translation::Filled(
                translation::Tr("acstool", "%1: the 2× image \"%2\" does not show \"%3\": "
                                           "they differ by %4% on average (at most %5%)"),
                about, references.images2x[i], entry, Percent(Disagreement(*image, *image2x)),
                Percent(kMostDisagreement)));
        }
    }
    // Sounds are parsed only to see whether they can be; the result is dropped.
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
