// SPDX-License-Identifier: GPL-3.0-or-later
#include "Choreography.h"

#include <algorithm>

namespace characters::choreography {
namespace {

// -1 for the left of the screen, 1 for the right; up and down count as the right, the side
// of the arm that points there.
double Sign(Side side) {
    return side == Side::Left ? -1 : 1;
}

// Returns a reference into `p`, so callers change the pose through it. Up and Down give the right
// arm, in agreement with Sign.
Arm& ArmOn(Pose& p, Side side) {
    return side == Side::Left ? p.left : p.right;
}

} // namespace

Pose Vanished(const Pose& rest) {
    return With(rest, [](Pose& p) {
        // AddReturns takes a final pose with `visible` at 0 or below as hidden and sends it
        // through the showing animation instead of blending to rest.
        p.visible = 0;
        p.sway = 0;
    });
}

Pose Blinked(const Pose& p) {
    // Everything else stays as in `p`, so a blink can be laid over any point of a movement.
    return With(p, [](Pose& q) { q.lids = 1; });
}

Keys& Reach(Keys& keys, const Pose& pose, double ms, Ease manner) {
    // The snap and its hold together fill `ms`: 500 becomes 300 of movement and 200 of stillness.
    // Later keys thus start at the same time whatever part of the move is visible.
    if (manner == Ease::Snap) {
        return keys.To(pose, ms * 0.6, Ease::Snap).Hold(ms * 0.4);
    }
    return keys.Big(pose, ms);
}

// The result becomes part of animation names such as "PointLeft", so changing a word renames the
// animations.
const char* SideName(Side side) {
    switch (side) {
    case Side::Left:
        return "Left";
    case Side::Right:
        return "Right";
    case Side::Up:
        return "Up";
    case Side::Down:
        return "Down";
    }
    // Reached just for a value outside the enum.
    return "";
}

AnimationScript RestPose(const Pose& rest) {
    return {"RestPose", Keys(rest).Hold(1400)};
}

AnimationScript Resting(const Pose& rest) {
    // A breath lifts the arms off the body and fills the figure out a little, while the body
    // floats and the loose parts swing with the secondary motion. Nothing the head carries moves,
    // so nothing trails: the loop ends on the rest pose's very picture, and gives way there.
    const Pose breath = With(rest, [](Pose& p) {
        p.left.raise += 5;
        p.right.raise += 5;
        p.scale *= 1.01;
    });
    AnimationScript resting("Resting", Keys(rest));
    resting.loop = Keys(rest).To(breath, 1500).To(rest, 1500);
    // Four frames a second: each a little different from the last, and a character at rest
    // costs little.
    resting.frameMs = 250;
    return resting;
}

AnimationScript Blink(const Pose& rest) {
    // Closing is quicker than opening, 110 against 160 ms; with the hold the blink lasts 340 ms.
    return {"Blink", Keys(rest).To(Blinked(rest), 110).Hold(70).To(rest, 160)};
}

AnimationScript Wave(const Pose& rest, Ease manner) {
    // An arm's values are raise, bend, reach and hand. PlaceArm adds bend to raise for the
    // forearm, so here it stands at 128 + 28 = 156 degrees from straight down; in `out` it is at
    // 116 - 10 = 106, a swing of 50 degrees.
    const Pose up = With(rest, [](Pose& p) {
        p.right = {128, 28, 1, Hand::Open};
        p.headTilt = 6;
        p.turn = 0.25;
        p.smile = 0.9;
        p.squint = 0.35;
        p.browRaise = 0.45;
        p.lean = -3;
        p.y = -2;
    });
    // Each wave swings the forearm out, and the body bobs with it.
    const Pose out = With(up, [](Pose& p) {
        p.right.bend = -10;
        p.right.raise = 116;
        p.lean = -5;
        p.headTilt = 3;
        p.y = 0;
    });
    Keys keys(rest);
    Reach(keys, up, 520, manner);
    for (int i = 0; i < 3; ++i) {
        // Ends each round on `up`, so the rounds join without a jump and the last one leads
        // straight to rest. Three rounds take 1080 ms.
        keys.To(out, 180, manner == Ease::Snap ? Ease::Snap : Ease::InOut).To(up, 180, manner);
    }
    keys.To(rest, 480);
    return {"Wave", keys};
}

AnimationScript Point(const Pose& rest, Side side, Ease manner) {
    // One set of numbers serves both sideways directions: values multiplied by `s` mirror, while
    // arm angles need no sign because PlaceArm mirrors them.
    const double s = Sign(side);
    const Pose aim = With(rest, [side, s](Pose& p) {
        switch (side) {
        case Side::Left:
        case Side::Right:
            // The pointing forearm comes out level at 96 - 6 = 90 degrees. The other arm's 26 - 44
            // = -18 turns its forearm inwards, across the body.
            ArmOn(p, side) = {96, -6, 1.1, Hand::Point};
            ArmOn(p, side == Side::Left ? Side::Right : Side::Left) = {26, -44, 1, Hand::Relaxed};
            p.turn = s;
            p.lookX = s;
            p.lean = s * 7;
            p.x = s * 3;
            p.headX = s * 2;
            p.headTilt = s * 3;
            p.squash = -0.03;
            p.browRaise = 0.35;
            break;
        case Side::Up:
            // Up and a little out, the head leaning away, so the arm stays clear of the face.
            p.right = {155, 12, 1.1, Hand::Point};
            p.left = {30, -30, 1, Hand::Relaxed};
            p.lookY = -1;
            p.lookX = 0.6;
            p.turn = 0.3;
            p.headY = -2.5;
            p.headTilt = -4;
            p.lean = -3;
            p.y = -4;
            p.squash = -0.08;
            p.browRaise = 0.6;
            break;
        case Side::Down:
            // Dipping, the arm stretched down and out, the other hand on the hip, the head bent
            // over to look along the finger.
            p.right = {38, 0, 1.15, Hand::Point};
            // The sharp negative bend folds the forearm back to 46 - 92 = -46 degrees, which
            // brings the fist to the hip.
            p.left = {46, -92, 1, Hand::Fist};
            p.lookY = 1;
            p.lookX = 0.8;
            p.turn = 0.8;
            p.headTilt = 12;
            p.headY = 2;
            p.lean = 5;
            p.x = 6;
            p.y = 4;
            p.squash = 0.08;
            p.browRaise = 0.3;
            break;
        }
        // Set after the switch, so it holds for all four directions.
        p.mouth = Mouth::Closed;
        p.smile = 0.6;
    });
    // The point lands with a jab: the arm pushes out once more and draws back.
    const Pose jab = With(aim, [side, s](Pose& p) {
        ArmOn(p, side).reach = 1.2;
        // Raise is measured from straight down, so pointing down jabs by lowering it, from 38 to
        // 33, and the other directions by adding 4.
        ArmOn(p, side).raise += side == Side::Down ? -5 : 4;
        p.lean += side == Side::Up ? 0 : s * 1.5;
    });
    // Wound up the other way, the arm shoots out, just past the aim (further, and a raised
    // arm would swing over the face).
    Keys keys(rest);
    // Both branches take 620 ms and end on `aim`, which keeps the jab at the same moment for
    // either manner.
    if (manner == Ease::Snap) {
        keys.To(aim, 380, Ease::Snap).Hold(240);
    } else {
        // A blend of -0.15 lies behind rest, away from the aim, for the wind-up; 1.05 lies just
        // past the aim.
        keys.To(Blend(rest, aim, -0.15), 190)
            .To(Blend(rest, aim, 1.05), 280, Ease::Out)
            .To(aim, 150);
    }
    keys.To(jab, 110, Ease::Out).To(aim, 170, manner == Ease::Snap ? Ease::Snap : Ease::InOut);
    // Stops on `aim` without going back to rest, so the arm keeps pointing until another animation
    // follows.
    keys.Hold(600);
    return {std::string("Point") + SideName(side), keys};
}

AnimationScript Look(const Pose& rest, Side side, Ease manner) {
    const double s = Sign(side);
    const Pose look = With(rest, [side, s](Pose& p) {
        switch (side) {
        case Side::Left:
        case Side::Right:
            p.turn = s;
            p.lookX = s;
            p.headX = s * 3;
            p.headTilt = s * 5;
            p.lean = s * 6;
            p.x = s * 2.5;
            p.browRaise = 0.25;
            // The arms swing a little after the body.
            ArmOn(p, side).raise += 8;
            // The far arm drops half as much as the near one lifts, so the pair seems to trail the
            // turn.
            ArmOn(p, side == Side::Left ? Side::Right : Side::Left).raise -= 4;
            break;
        case Side::Up:
            p.lookY = -1;
            p.headY = -3.5;
            p.headTilt = -3;
            p.y = -3;
            p.squash = -0.06;
            p.browRaise = 0.7;
            p.left.raise += 8;
            p.right.raise += 8;
            break;
        case Side::Down:
            p.lookY = 1;
            p.lids = 0.4;
            p.headY = 3;
            p.headTilt = 5;
            p.turn = 0.2;
            p.y = 2;
            p.squash = 0.05;
            break;
        }
    });
    // A little the other way first; the eyes shut for a moment as the head turns, as eyes do.
    const Pose windUp = Blend(rest, look, -0.15);
    // Halfway between rest and look with the lids shut; the next key opens them to whatever `look`
    // asks for.
    const Pose turning = Blinked(Blend(rest, look, 0.5));
    // Built on `look`, so it carries on in the same direction: sideways the head tilts and the
    // body leans more, up or down the head shifts by one more unit. The animation ends here,
    // slightly beyond `look`.
    const Pose further = With(look, [side, s](Pose& p) {
        if (side == Side::Left || side == Side::Right) {
            p.headTilt += s * 2;
            p.lean += s;
        } else {
            p.headY += side == Side::Up ? -1 : 1;
        }
        p.browRaise += 0.2;
    });
    Keys keys(rest);
    keys.To(windUp, 150)
        .To(turning, 150, Ease::In)
        .To(look, 230, manner == Ease::Snap ? Ease::Snap : Ease::Out)
        .Hold(550)
        .To(further, 260)
        .Hold(450);
    return {std::string("Look") + SideName(side), keys};
}

AnimationScript Move(const Pose& rest, Side side, Ease manner) {
    const Pose fly = With(rest, [side](Pose& p) {
        switch (side) {
        case Side::Left:
            p.lean = -16;
            p.turn = -0.8;
            p.lookX = -1;
            p.left = {62, 20, 1, Hand::Open};
            p.right = {34, -10, 1, Hand::Relaxed};
            break;
        case Side::Right:
            p.lean = 16;
            p.turn = 0.8;
            p.lookX = 1;
            p.right = {62, 20, 1, Hand::Open};
            p.left = {34, -10, 1, Hand::Relaxed};
            break;
        case Side::Up:
            p.squash = -0.1;
            p.lookY = -1;
            p.headY = -1.5;
            p.left = {152, 10, 1, Hand::Open};
            p.right = {152, 10, 1, Hand::Open};
            break;
        case Side::Down:
            p.squash = 0.09;
            p.lookY = 1;
            p.left = {64, 10, 1, Hand::Open};
            p.right = {64, 10, 1, Hand::Open};
            break;
        }
        p.smile = 0.6;
        p.sway = 1.6;
    });
    // Unlike Sign, this is 0 for Up and Down, so `bob` leaves the lean alone in vertical flight.
    const double s = side == Side::Left ? -1 : (side == Side::Right ? 1 : 0);
    const Pose bob = With(fly, [s](Pose& p) {
        p.y -= 2.5;
        // Eases the lean towards upright on both sides: 16 becomes 13.5 and -16 becomes -13.5.
        p.lean -= s * 2.5;
        p.left.raise += 7;
        p.right.raise += 7;
    });
    // The intro starts as rest alone and Reach extends it in place. It has to finish on `fly`,
    // because the loop and the outro both begin there.
    AnimationScript move(std::string("Move") + SideName(side), Keys(rest));
    Reach(move.intro, fly, 450, manner);
    // Starts and ends on `fly`, so each 600 ms round runs into the next without a jump.
    move.loop = Keys(fly).To(bob, 300).To(fly, 300);
    // Stopping, the body swings on past upright before it settles.
    move.outro = Keys(fly).To(Blend(fly, rest, 1.15), 280, Ease::Out).To(rest, 220);
    return move;
}

AnimationScript Explain(const Pose& rest, Ease manner) {
    const Pose open = With(rest, [](Pose& p) {
        p.right = {50, 48, 1, Hand::Open};
        p.left = {34, 30, 1, Hand::Open};
        p.browRaise = 0.4;
        p.smile = 0.5;
        p.headTilt = 3;
        p.turn = 0.15;
    });
    // The arms trade emphasis: the right one lifts from 50 to 60 while the left sinks from 34 to
    // 28, and the head's tilt and turn change sign.
    const Pose beat = With(open, [](Pose& p) {
        p.right = {60, 28, 1, Hand::Open};
        p.left = {28, 42, 1, Hand::Open};
        p.headTilt = -3;
        p.headY = -1;
        p.turn = -0.15;
        p.lean = 2;
        p.browRaise = 0.7;
    });
    const Ease beats = manner == Ease::Snap ? Ease::Snap : Ease::InOut;
    Keys keys(rest);
    Reach(keys, open, 500, manner);
    // The beats run beat, open, beat, so the hold falls on the stressed pose before the return.
    keys.To(beat, 300, beats).To(open, 300, beats).To(beat, 300, beats).Hold(240).To(rest, 480);
    return {"Explain", keys};
}

// Takes no manner, so its timing does not depend on the character's way of moving.
AnimationScript Sad(const Pose& rest) {
    const Pose low = With(rest, [](Pose& p) {
        p.headTilt = 8;
        p.headY = 2.5;
        p.browTilt = 1;
        p.browRaise = -0.2;
        p.lids = 0.45;
        p.lookY = 0.8;
        p.smile = -0.8;
        p.squash = 0.06;
        p.left = {6, -4, 1, Hand::Relaxed};
        p.right = {6, -4, 1, Hand::Relaxed};
        p.sway = 0.4;
        p.y = 3;
    });
    // A deep breath in, and out on a sigh that sinks lower still.
    const Pose breath = With(low, [](Pose& p) {
        p.y = 0.5;
        p.squash = -0.01;
        p.headY = 1.5;
        p.lids = 0.3;
    });
    const Pose sigh = With(low, [](Pose& p) {
        p.y = 4.5;
        p.squash = 0.09;
        p.lids = 0.6;
        p.headTilt = 10;
    });
    // Height traces the breath: y goes from 3 up to 0.5, sinks to 4.5 on the sigh and settles at
    // 3, where the animation ends.
    return {"Sad", Keys(rest)
                       .To(low, 800)
                       .Hold(300)
                       .To(breath, 600)
                       .To(sigh, 700, Ease::Out)
                       .To(low, 500)
                       .Hold(300)};
}

// The name comes from the caller, so one character can use the gesture under several names.
AnimationScript LookAround(const Pose& rest, const std::string& name, Ease manner) {
    const Ease turn = manner == Ease::Snap ? Ease::Snap : Ease::InOut;
    const Pose left = With(rest, [](Pose& p) {
        p.lookX = -0.9;
        p.turn = -0.5;
        p.headTilt = -3;
        p.lean = -2;
    });
    const Pose right = With(rest, [](Pose& p) {
        p.lookX = 0.9;
        p.turn = 0.5;
        p.headTilt = 3;
        p.lean = 2;
    });
    // The crossing from left to right is split into two 250 ms halves with the eyes shut at the
    // midpoint. A second blink follows on the right before the return.
    return {name, Keys(rest)
                      .To(left, 400, turn)
                      .Hold(600)
                      .To(Blinked(Blend(left, right, 0.5)), 250)
                      .To(right, 250, turn)
                      .Hold(500)
                      .To(Blinked(right), 90)
                      .To(right, 120)
                      .To(rest, 450)};
}

AnimationScript Speak(const Pose& rest) {
    // None of the speaking poses sets headTilt or turn, and new ones must not either, or the
    // unrotated mouth images would no longer fit the face.
    const Pose talk = With(rest, [](Pose& p) {
        p.right = {36, 40, 1, Hand::Open};
        p.browRaise = 0.25;
    });
    const Pose nod = With(talk, [](Pose& p) {
        p.headY = -1.5;
        p.right = {44, 26, 1, Hand::Open};
        p.left = {24, 4, 1, Hand::Relaxed};
        p.browRaise = 0.5;
        p.y = -1;
    });
    const Pose lean = With(talk, [](Pose& p) {
        p.headY = 0.8;
        p.headX = 1;
        p.right = {32, 52, 1, Hand::Open};
        p.browRaise = 0.1;
        p.x = 1;
    });
    AnimationScript speak("Speak", Keys(rest).To(talk, 300));
    // The loop must begin and end on `talk`: the intro arrives there and the outro leaves from
    // there. One round lasts 1500 ms.
    speak.loop =
        Keys(talk).To(nod, 450).To(Blinked(nod), 80).To(nod, 100).To(lean, 420).To(talk, 450);
    speak.outro = Keys(talk).To(rest, 300);
    // Makes the writer record the mouth's position in each frame.
    speak.speaking = true;
    return speak;
}

} // namespace characters::choreography
