// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/FramePictures.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

namespace engine {
namespace {

// The running hash is shifted into each step, so the order of the values counts as well as the
// values.
void Mix(std::size_t& hash, std::size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15 + (hash << 6) + (hash >> 2);
}

// Frames are compared where they stand in the model, their names not copied: a character's
// frames are thousands.
struct PictureHash {
    // Takes in only what SamePicture compares. Anything more could give equal pictures different
    // hashes, and the map would then miss the match.
    std::size_t operator()(const charfile::Frame* frame) const {
        std::size_t hash = frame->layers.size();
        for (const charfile::ImageLayer& layer : frame->layers) {
            Mix(hash, std::hash<std::string>{}(layer.file));
            Mix(hash, static_cast<std::size_t>(layer.x));
            Mix(hash, static_cast<std::size_t>(layer.y));
        }
        if (frame->mouth) {
            Mix(hash, static_cast<std::size_t>(frame->mouth->x));
            Mix(hash, static_cast<std::size_t>(frame->mouth->y));
        }
        return hash;
    }
};

struct SamePicture {
    bool operator()(const charfile::Frame* a, const charfile::Frame* b) const {
        const auto sameLayer = [](const charfile::ImageLayer& one,
                                  const charfile::ImageLayer& other) {
            return one.file == other.file && one.x == other.x && one.y == other.y;
        };
        const auto sameMouth = [](const charfile::MouthPosition& one,
                                  const charfile::MouthPosition& other) {
            return one.x == other.x && one.y == other.y;
        };
        // The has_value test comes before the last one, so b's mouth is read only when both frames
        // have one. Layers must agree in order too, since later ones are drawn over earlier ones.
        return std::equal(a->layers.begin(), a->layers.end(), b->layers.begin(), b->layers.end(),
                          sameLayer) &&
               a->mouth.has_value() == b->mouth.has_value() &&
               (!a->mouth || sameMouth(*a->mouth, *b->mouth));
    }
};

} // namespace

// Both maps hold the addresses of the model's frames, so the model must outlive this object and
// its frame lists must not be changed.
FramePictures::FramePictures(const charfile::CharacterModel& model) {
    std::size_t frames = 0;
    for (const charfile::Animation& animation : model.animations) {
        frames += animation.frames.size();
    }
    std::unordered_map<const charfile::Frame*, const charfile::Frame*, PictureHash, SamePicture>
        seen;
    seen.reserve(frames);
    first_.reserve(frames);
    for (const charfile::Animation& animation : model.animations) {
        for (const charfile::Frame& frame : animation.frames) {
            // When an equal picture is already there, emplace leaves it and returns its entry. For
            // frames A, B, C with A and C alike, the results are A to A, B to B and C to A.
            first_.emplace(&frame, seen.emplace(&frame, &frame).first->second);
        }
    }
}

// Found by address, not by content: a copy of a model's frame is unknown here and comes back as
// itself.
const charfile::Frame& FramePictures::Of(const charfile::Frame& frame) const {
    const auto found = first_.find(&frame);
    return found == first_.end() ? frame : *found->second;
}

} // namespace engine
