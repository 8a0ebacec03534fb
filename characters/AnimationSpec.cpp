/*
 * Appends, for animations that end visibly away from rest, a companion that eases back to rest,
 * and links it by name.
 */
#include "characters/AnimationSpec.h"

namespace characters {

// Call it once per list: a second call would append the same returns again.
void AddReturns(std::vector<AnimationSpec>& animations, const Pose& rest) {
    constexpr double kReturnMs = 450;
    std::vector<AnimationSpec> returns;
    for (AnimationSpec& animation : animations) {
        // The outro, if there is one, decides the final pose.
        const Pose& end = animation.outro ? animation.outro->Last() : animation.intro.Last();
        if (animation.loop || end.visible <= 0 || SamePose(end, rest, 1e-3)) {
            continue;
        }
        animation.returnName = animation.name + "Return";
        returns.emplace_back(animation.returnName, Keys(end).To(rest, kReturnMs));
    }
    // Appended after the scan, because growing the vector while looping over it would invalidate
    // the loop's iterators and references.
    for (AnimationSpec& back : returns) {
        animations.push_back(std::move(back));
    }
}

} // namespace characters
