// SPDX-License-Identifier: GPL-3.0-or-later
#include "Repertoire.h"

#include "Choreography.h"

#include <utility>

namespace characters {

using namespace choreography;

// Builds the list in the order it is shown, passing the same rest pose to every maker so that all
// the gestures share it. Every pointer in `own` is called unchecked, so each must be set.
std::vector<AnimationScript> Repertoire(const Pose& rest, Ease manner, const OwnGestures& own) {
    std::vector<AnimationScript> a;
    a.push_back(own.show(rest));
    a.push_back(own.hide(rest));
    a.push_back(RestPose(rest));
    a.push_back(Resting(rest));
    a.push_back(own.greet(rest));
    a.push_back(Wave(rest, manner));
    for (Side side : {Side::Left, Side::Right, Side::Up, Side::Down}) {
        a.push_back(Point(rest, side, manner));
    }
    for (Side side : {Side::Left, Side::Right, Side::Up, Side::Down}) {
        a.push_back(Look(rest, side, manner));
    }
    for (Side side : {Side::Left, Side::Right, Side::Up, Side::Down}) {
        a.push_back(Move(rest, side, manner));
    }
    for (const auto& [looping, once] :
         {std::pair{own.thinking, "Think"}, std::pair{own.reading, "Read"},
          std::pair{own.writing, "Write"}, std::pair{own.searching, "Search"}}) {
        // Built once and used twice: the two-round version under the short name goes in first,
        // then the looping one under its own name.
        const AnimationScript script = looping(rest);
        a.push_back(Unrolled(script, once, 2));
        a.push_back(script);
    }
    a.push_back(Explain(rest, manner));
    a.push_back(own.surprised(rest));
    a.push_back(Sad(rest));
    a.push_back(own.pleased(rest));
    a.push_back(own.confused(rest));
    a.push_back(own.congratulate(rest));
    a.push_back(own.doMagic(rest));
    a.push_back(own.getAttention(rest));
    a.push_back(Blink(rest));
    a.push_back(LookAround(rest, "Idle1", manner));
    a.push_back(own.idle2(rest));
    a.push_back(own.idle3(rest));
    a.push_back(Speak(rest));
    // Comes last because it works on the finished list; an animation pushed after it would get no
    // return from it.
    AddReturns(a, rest, "Show");
    return a;
}

charfile::StateAnimations RepertoireStates() {
    // The values go by position, and the names must match those the scripts carry. A character's
    // own idle2 and idle3 must therefore return "Idle2" and "Idle3".
    return {"Show",
            "Hide",
            "Speak",
            "MoveLeft",
            "MoveRight",
            "MoveUp",
            "MoveDown",
            {"Explain", "PointLeft", "PointRight", "PointUp", "PointDown"},
            {"Idle1", "Idle2", "Idle3", "Blink"},
            "Resting"};
}

} // namespace characters
