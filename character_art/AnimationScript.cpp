// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnimationScript.h"

namespace characters {

// Reworks animation scripts by chaining their key poses: one function flattens a loop into a
// script that ends by itself, the other appends the ways back to rest.
AnimationScript Unrolled(const AnimationScript& looping, std::string name, int rounds) {
    Keys keys = looping.intro;
    for (int i = 0; looping.loop && i < rounds; ++i) {
        keys.Then(*looping.loop);
    }
    if (looping.outro) {
        keys.Then(*looping.outro);
    }
    AnimationScript once(std::move(name), keys);
    once.speaking = looping.speaking;
    once.frameMs = looping.frameMs;
    return once;
}

void AddReturns(std::vector<AnimationScript>& animations, const Pose& rest,
                const std::string& showing) {
    constexpr double kReturnMs = 450;
    // Gathered apart, since growing `animations` inside the loop would invalidate the reference
    // and the iteration.
    std::vector<AnimationScript> returns;
    for (AnimationScript& animation : animations) {
        const Pose& end = animation.outro ? animation.outro->Last() : animation.intro.Last();
        if (animation.loop || SamePose(end, rest, 1e-3)) {
            continue;
        }
        if (end.visible <= 0) {
            // The showing animation itself gets no return, or it would name itself.
            animation.returnName = animation.name == showing ? "" : showing;
            continue;
        }
        // The way back starts from the very pose the animation ended on.
        animation.returnName = animation.name + "Return";
        returns.emplace_back(animation.returnName, Keys(end).To(rest, kReturnMs));
    }
    for (AnimationScript& back : returns) {
        animations.push_back(std::move(back));
    }
}

} // namespace characters
