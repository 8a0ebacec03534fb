// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a frame from its layers' images, and the mouth over it while the character speaks.
#pragma once

#include "charfile/CharacterModel.h"

#include <QImage>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FrameComposer {
public:
    // Gives the decoded image of an entry.
    using Images = std::function<QImage(const std::string& entry)>;

    explicit FrameComposer(const charfile::CharacterModel& model) : model_(model) {}

    // The entries a frame is drawn from: its layers', then the mouth's if one is drawn.
    std::vector<std::string> Entries(const charfile::Frame& frame,
                                     std::optional<charfile::MouthShape> mouth) const;
    // A frame-sized image drawn from `images` of Entries(frame, mouth), of the set of `scale`:
    // at 2, twice the frame's size in pixels, with a device pixel ratio of 2.
    QImage Compose(const charfile::Frame& frame, std::optional<charfile::MouthShape> mouth,
                   const Images& images, int scale = 1) const;

private:
    // The mouth's entry, when the frame has a place for it.
    const std::string* MouthEntry(const charfile::Frame& frame,
                                  std::optional<charfile::MouthShape> mouth) const;

    const charfile::CharacterModel& model_;
};

} // namespace engine
