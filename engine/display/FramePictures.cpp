// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/FramePictures.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

FramePictures::FramePictures(const charfile::CharacterModel& model) {
    using Layer = std::tuple<std::string, int, int>;
    using Picture = std::pair<std::vector<Layer>, std::optional<std::pair<int, int>>>;
    std::map<Picture, const charfile::Frame*> seen;
    for (const charfile::Animation& animation : model.animations) {
        for (const charfile::Frame& frame : animation.frames) {
            Picture picture;
            for (const charfile::ImageLayer& layer : frame.layers) {
                picture.first.emplace_back(layer.file, layer.x, layer.y);
            }
            if (frame.mouth) {
                picture.second = std::pair{frame.mouth->x, frame.mouth->y};
            }
            first_.emplace(&frame, seen.emplace(std::move(picture), &frame).first->second);
        }
    }
}

const charfile::Frame& FramePictures::Of(const charfile::Frame& frame) const {
    const auto found = first_.find(&frame);
    return found == first_.end() ? frame : *found->second;
}

} // namespace engine
