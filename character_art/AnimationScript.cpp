#include "AnimationScript.h"

namespace characters {

void AddReturns(std::vector<AnimationScript>& animations, const Pose& rest) {
    constexpr double kReturnMs = 450;
    std::vector<AnimationScript> returns;
    for (AnimationScript& animation : animations) {
        const Pose& end = animation.outro ? animation.outro->Last() : animation.intro.Last();
        if (animation.loop || end.visible <= 0 || SamePose(end, rest, 1e-3)) {
            continue;
        }
        animation.returnName = animation.name + "Return";
        returns.emplace_back(animation.returnName, Keys(end).To(rest, kReturnMs));
    }
    for (AnimationScript& back : returns) {
        animations.push_back(std::move(back));
    }
}

} // namespace characters
