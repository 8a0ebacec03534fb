// SPDX-License-Identifier: GPL-3.0-or-later
// One animation as the animator writes it: key poses for the way in, an optional loop and the
// way out of the loop.
#pragma once

#include "Keys.h"

#include <optional>
#include <string>
#include <vector>

namespace characters {

// How long a frame stands, for motion that reads as smooth.
inline constexpr int kFrameMs = 75;

struct AnimationScript {
    AnimationScript(std::string animationName, Keys way)
        : name(std::move(animationName)), intro(way) {}

    std::string name;
    Keys intro;
    // Repeats until the animation is asked to finish; starts and ends on intro's last pose.
    std::optional<Keys> loop;
    // Played when a looping animation is asked to finish; starts on the loop's pose.
    std::optional<Keys> outro;
    // Its frames carry the mouth's position, for speech.
    bool speaking = false;
    // The animation that brings the character back to rest afterwards, if any.
    std::string returnName;
    // How long each of its frames stands.
    int frameMs = kFrameMs;
};

// A looping animation played through: its way in, `rounds` times its loop and its way out, as
// one that ends on its own.
AnimationScript Unrolled(const AnimationScript& looping, std::string name, int rounds);

// Adds "<Name>Return" for every animation that ends away from `rest` and names it as that
// animation's return; one that ends out of sight comes back through `showing`.
void AddReturns(std::vector<AnimationScript>& animations, const Pose& rest,
                const std::string& showing);

} // namespace characters
