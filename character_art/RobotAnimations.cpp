// SPDX-License-Identifier: GPL-3.0-or-later
// Robot's animations and states: the genie's gestures, done as a machine does them. Its moves
// snap into place, its head whirs round in steps, and its screen shows what it feels.
#include "CharacterDesign.h"
#include "Choreography.h"
#include "Repertoire.h"
#include "RobotArt.h"

namespace characters {
namespace {

using namespace choreography;

// The robot snaps from key to key.
constexpr Ease kMechanical = Ease::Snap;

// The finger on the lamp at the side of the head, where a thinking robot taps.
constexpr Arm kTapping{164, 12, 1, Hand::Point};

// Brings the robot in as a machine starting up: body first, then screen, then greeting. As in the
// other gestures here, the poses are written as changes to `rest` and then strung together as
// timed keys.
AnimationScript Show(const Pose& rest) {
    const Pose boot = With(rest, [](Pose& p) {
        p.lids = 1;
        p.left = {8, 0, 1, Hand::Fist};
        p.right = {8, 0, 1, Hand::Fist};
        p.sway = 0;
    });
    // The screen comes on with a loading sign, then a smile.
    const Pose loading = With(boot, [](Pose& p) {
        p.lids = 0;
        p.eyes = Eyes::Busy;
    });
    // Built from `rest` rather than `boot`, so the open lids and the sway come back without being
    // named.
    const Pose hello = With(rest, [](Pose& p) {
        p.eyes = Eyes::Happy;
        p.smile = 1;
        p.browRaise = 0.6;
        p.left = {70, 40, 1, Hand::Open};
        p.right = {70, 40, 1, Hand::Open};
        p.y = -3;
    });
    Keys keys(Vanished(rest));
    // The body becomes whole while the lids are still shut, so the screen lights up only on a
    // finished robot.
    keys.To(With(boot, [](Pose& p) { p.visible = 0.6; }), 600)
        .To(boot, 300)
        .Hold(150)
        .To(loading, 75, kMechanical)
        .Hold(450);
    // Reach takes the key list as an argument, so the chain of calls breaks off here and is picked
    // up again after it.
    Reach(keys, hello, 500, kMechanical);
    keys.To(rest, 400);
    return {"Show", keys};
}

// Ends on Vanished(rest), the pose Show starts from, so the two fit together.
AnimationScript Hide(const Pose& rest) {
    const Pose bye = With(rest, [](Pose& p) {
        p.right = {130, 30, 1, Hand::Open};
        p.eyes = Eyes::Happy;
        p.smile = 0.9;
    });
    // The screen shuts and the sway stops before any fading; the two fading steps that follow
    // start from this dark, still pose.
    const Pose off = With(rest, [](Pose& p) {
        p.lids = 1;
        p.sway = 0;
        p.squash = 0.06;
    });
    Keys keys(rest);
    Reach(keys, bye, 450, kMechanical);
    keys.Hold(250)
        .To(off, 350)
        .To(With(off, [](Pose& p) { p.visible = 0.5; }), 350)
        .To(Vanished(rest), 350);
    return {"Hide", keys};
}

// Both poses start from `rest`, so the tilt, lean and squash of the bow don't carry over into the
// greeting.
AnimationScript Greet(const Pose& rest) {
    // A stiff little bow from the neck, a hand on the chest panel.
    const Pose bow = With(rest, [](Pose& p) {
        p.headY = 3;
        p.headTilt = 6;
        p.lean = 5;
        p.squash = 0.07;
        p.eyes = Eyes::Happy;
        p.smile = 1;
        // The forearm's direction is raise plus bend: 18 - 118 = -100 degrees, which folds it back
        // across the body.
        p.right = {18, -118, 0.9, Hand::Open};
        p.left = {62, 20, 1, Hand::Open};
    });
    const Pose hi = With(rest, [](Pose& p) {
        p.left = {104, 40, 1, Hand::Open};
        p.right = {104, 40, 1, Hand::Open};
        p.mouth = Mouth::Wide;
        p.smile = 1;
        p.browRaise = 0.7;
        p.y = -4;
    });
    Keys keys(rest);
    Reach(keys, bow, 650, kMechanical);
    keys.Hold(350);
    Reach(keys, hi, 600, kMechanical);
    keys.Hold(400).To(rest, 450);
    return {"Greet", keys};
}

AnimationScript Thinking(const Pose& rest) {
    // Processing: a turning sign on the screen, a finger tapping the lamp at the side of the
    // head, which whirs a step round with each tap.
    const Pose tap = With(rest, [](Pose& p) {
        p.right = kTapping;
        // 24 - 60 leaves this forearm at -36 degrees, turned in towards the body.
        p.left = {24, -60, 1, Hand::Relaxed};
        p.eyes = Eyes::Busy;
        p.headTilt = -5;
        p.smile = 0;
        p.prop = Prop::ThoughtDots;
        p.propT = 0;
    });
    // Only the finger, the head and the dots change, so the tap reads as one small movement: the
    // raise drops from 164 to 160 and the bend from 12 to 2.
    const Pose tapped = With(tap, [](Pose& p) {
        p.right.bend = 2;
        p.right.raise = 160;
        p.headTilt = -2;
        p.propT = 0.25;
    });
    const Pose next = With(tap, [](Pose& p) {
        p.headTilt = -7;
        p.propT = 0.5;
    });
    // The intro must end on `tap`, because the loop and the outro both begin there.
    AnimationScript think("Thinking", Keys(rest));
    Reach(think.intro, tap, 650, kMechanical);
    // propT climbs by quarters from 0 to 1 and stands still during the holds. The dots look the
    // same at 1 as at 0, so the loop closes without a jump although its last key isn't quite
    // `tap`.
    think.loop = Keys(tap)
                     .To(tapped, 150, kMechanical)
                     .To(next, 150, kMechanical)
                     .Hold(300)
                     .To(With(tapped, [](Pose& p) { p.propT = 0.75; }), 150, kMechanical)
                     .To(With(tap, [](Pose& p) { p.propT = 1; }), 150, kMechanical)
                     .Hold(600);
    // The dots stay through the first move and finish a full cycle while the arm goes down; only
    // the second move drops them.
    think.outro = Keys(tap)
                      .To(With(rest,
                               [](Pose& p) {
                                   p.prop = Prop::ThoughtDots;
                                   p.propT = 1;
                               }),
                          200, kMechanical)
                      .To(rest, 300);
    return think;
}

// The eyes read three lines, the page turns, and the loop starts again from the same hold.
AnimationScript Reading(const Pose& rest) {
    const Pose hold = With(rest, [](Pose& p) {
        p.left = {36, -106, 0.9, Hand::Hold};
        p.right = {36, -106, 0.9, Hand::Hold};
        p.lookY = 0.9;
        // Starts at the left end of a line, where each jump back returns.
        p.lookX = -0.8;
        p.headY = 1.5;
        p.prop = Prop::Book;
        p.propT = 0;
    });
    // The eyes scan a line and jump back to the start of the next, as a scanner does.
    Keys loop(hold);
    for (int line = 0; line < 3; ++line) {
        // The three lines lie at 0.7, 0.8 and 0.9. Each jump back adds 0.1, so it lands at the
        // height of the next line.
        const double down = 0.7 + 0.1 * line;
        // The scan along a line is slow and eased, the way back short and snapped; the contrast is
        // what makes it look like reading.
        loop.To(With(hold,
                     [down](Pose& p) {
                         p.lookX = 0.8;
                         p.lookY = down;
                     }),
                600, Ease::InOut)
            .To(With(hold, [down](Pose& p) { p.lookY = down + 0.1; }), 120, kMechanical);
    }
    // propT from 0 to 1 turns one page. DrawBook wraps 1 to 0, so both ends look alike, and the
    // reset is kept short because the values between them would show the page turning back.
    loop.To(With(hold, [](Pose& p) { p.propT = 1; }), 600).To(hold, 75);
    AnimationScript read("Reading", Keys(rest).To(hold, 500, kMechanical));
    // The intro ends on `hold`, the loop starts and ends there, and the outro leaves from it;
    // changing one of them means changing all three.
    read.loop = loop;
    read.outro = Keys(hold).To(rest, 450, kMechanical);
    return read;
}

// Eight pen strokes fill the scroll while the gaze follows them across, then the hand goes back to
// the start.
AnimationScript Writing(const Pose& rest) {
    const Pose desk = With(rest, [](Pose& p) {
        p.left = {12, -72, 0.9, Hand::Hold};
        p.right = {26, -100, 0.9, Hand::Hold};
        p.lookY = 0.8;
        p.lookX = -0.3;
        p.headY = 1;
        p.browTilt = -0.4;
        p.prop = Prop::Quill;
        p.propT = 0;
    });
    // The pen moves in short exact strokes.
    Keys loop(desk);
    for (int i = 1; i <= 8; ++i) {
        loop.To(With(desk,
                     [i](Pose& p) {
                         // Every stroke is worked out from `desk`, so the offsets don't add up.
                         // Odd strokes give a bend of -93 and a raise of 24, even ones -103 and
                         // 28.
                         p.right.bend += (i % 2) ? 7 : -3;
                         p.right.raise += (i % 2) ? -2 : 2;
                         p.lookX = -0.3 + 0.08 * i;
                         // Moves the writing on with the hand: at the third stroke 0.375 gives a
                         // full first line and the start of the second.
                         p.propT = i / 8.0;
                     }),
                240, kMechanical);
    }
    loop.To(desk, 200, kMechanical);
    AnimationScript write("Writing", Keys(rest).To(desk, 500, kMechanical));
    write.loop = loop;
    write.outro = Keys(desk).To(rest, 450, kMechanical);
    return write;
}

// Sweeps the lens between a low and a far look. Both poses build on `lens`, so the magnifier, the
// wide eyes and the sideways gaze hold throughout.
AnimationScript Searching(const Pose& rest) {
    const Pose lens = With(rest, [](Pose& p) {
        p.right = {30, 120, 1, Hand::Fist};
        p.prop = Prop::Magnifier;
        p.eyes = Eyes::Wide;
        p.lookX = 0.8;
        p.turn = 0.5;
        p.browRaise = 0.3;
    });
    // The head whirs round in steps, looking low, then far.
    const Pose low = With(lens, [](Pose& p) {
        // Raise and bend add up to 128 degrees here, against 150 in `lens` and 156 in `far`, so
        // the forearm and the glass dip for the low look.
        p.right = {20, 108, 1, Hand::Fist};
        p.lookY = 0.8;
        p.lean = 2;
        p.headTilt = 5;
        p.turn = 0.3;
    });
    const Pose far = With(lens, [](Pose& p) {
        p.right = {40, 116, 1, Hand::Fist};
        p.lookY = -0.6;
        p.lean = -2;
        p.turn = 0.8;
        p.headTilt = -4;
    });
    AnimationScript search("Searching", Keys(rest));
    Reach(search.intro, lens, 600, kMechanical);
    // The blend is a stop halfway, with a turn of 0.55 and a tilt of 0.5. With a snap on either
    // side of it, the head goes round in two clicks rather than one sweep.
    search.loop = Keys(lens)
                      .To(low, 300, kMechanical)
                      .Hold(450)
                      .To(Blend(low, far, 0.5), 250, kMechanical)
                      .To(far, 250, kMechanical)
                      .Hold(450)
                      .To(lens, 400, kMechanical);
    search.outro = Keys(lens).To(rest, 450, kMechanical);
    return search;
}

AnimationScript Confused(const Pose& rest) {
    // The head clicks over to one side and a finger taps the lamp on the other, the screen's
    // brows askew; then a stiff shrug.
    const Pose puzzled = With(rest, [](Pose& p) {
        // Arm angles are measured from hanging down and out to the side, so the same constant
        // serves either arm; Thinking uses it on the right.
        p.left = kTapping;
        p.headTilt = 12;
        p.browAsym = 1;
        p.lookX = 0.6;
        p.lookY = -0.5;
        p.mouth = Mouth::Narrow;
        p.smile = -0.2;
        p.prop = Prop::Question;
        p.propT = 1;
    });
    // The head gives a little with every tap, from 12 to 9 degrees, as the finger moves.
    const Pose tapped = With(puzzled, [](Pose& p) {
        p.left.raise = 160;
        p.left.bend = 4;
        p.headTilt = 9;
    });
    const Pose shrug = With(rest, [](Pose& p) {
        p.left = {60, 70, 1, Hand::Open};
        p.right = {60, 70, 1, Hand::Open};
        p.headTilt = -8;
        p.headY = -2;
        p.squash = -0.04;
        p.browRaise = 0.8;
        p.mouth = Mouth::Narrow;
        // Named again because this pose starts from `rest`; without it the question mark would go
        // out between the tapping and the shrug.
        p.prop = Prop::Question;
        p.propT = 1;
    });
    Keys keys(rest);
    Reach(keys, puzzled, 500, kMechanical);
    // Each round ends back on `puzzled`, so the hold after the loop keeps the finger at the lamp.
    for (int i = 0; i < 3; ++i) {
        keys.To(tapped, 110, kMechanical).To(puzzled, 110, kMechanical);
    }
    keys.Hold(250);
    Reach(keys, shrug, 500, kMechanical);
    // Ends on the shrug, not at rest, so getting back is left to a return animation.
    keys.Hold(550);
    return {"Confused", keys};
}

AnimationScript Congratulate(const Pose& rest) {
    const Pose cheer = With(rest, [](Pose& p) {
        p.left = {150, 12, 1, Hand::Fist};
        p.right = {150, 12, 1, Hand::Fist};
        p.y = -6;
        p.squash = -0.06;
        p.eyes = Eyes::Happy;
        p.smile = 1;
        p.mouth = Mouth::Wide;
        p.browRaise = 0.8;
        p.prop = Prop::Confetti;
        // Begins just above 0, where DrawConfetti would still draw nothing.
        p.propT = 0.1;
    });
    const Pose pump = With(cheer, [](Pose& p) {
        p.left.raise = 128;
        p.right.raise = 128;
        p.y = -1;
        p.squash = 0.03;
        p.propT = 0.45;
    });
    // At propT 1 the confetti has gone, so the last move can drop the prop unseen.
    const Pose done = With(rest, [](Pose& p) {
        p.prop = Prop::Confetti;
        p.propT = 1;
        p.smile = 0.8;
    });
    Keys keys(rest);
    Reach(keys, cheer, 550, kMechanical);
    // The arms go up and down between the same two poses, but propT is set afresh each time: 0.1,
    // 0.45, 0.7, 0.9, 1. Reusing the poses as they stand would send the confetti back up.
    keys.To(pump, 250, kMechanical)
        .To(With(cheer, [](Pose& p) { p.propT = 0.7; }), 250, kMechanical)
        .To(With(pump, [](Pose& p) { p.propT = 0.9; }), 250, kMechanical)
        .To(done, 500)
        .To(rest, 200);
    return {"Congratulate", keys};
}

AnimationScript DoMagic(const Pose& rest) {
    // Charging up with a turning sign on the screen, then a burst of sparks from the raised hand.
    const Pose charge = With(rest, [](Pose& p) {
        p.right = {40, -70, 1, Hand::Fist};
        p.left = {40, -70, 1, Hand::Fist};
        p.squash = 0.08;
        p.eyes = Eyes::Busy;
        p.lean = -3;
    });
    const Pose cast = With(rest, [](Pose& p) {
        p.right = {150, -10, 1, Hand::Open};
        p.left = {40, -60, 1, Hand::Fist};
        p.lean = 4;
        p.eyes = Eyes::Wide;
        p.smile = 0.9;
        p.browRaise = 0.6;
        p.lookX = 0.7;
        p.lookY = -0.7;
        p.prop = Prop::Sparkles;
        p.propT = 0.15;
        p.squash = -0.06;
    });
    // Keeps the raised arm almost still while propT runs from 0.15 to 0.95, so the slow move that
    // follows is nearly all sparkles.
    const Pose glow = With(cast, [](Pose& p) {
        p.propT = 0.95;
        p.eyes = Eyes::Happy;
        p.right.raise = 156;
    });
    Keys keys(rest);
    keys.To(charge, 300, kMechanical).Hold(450);
    Reach(keys, cast, 400, kMechanical);
    // The closing pose has propT 1 so that the sparkles finish fading on the way to rest; going
    // back to a low value would run them in reverse.
    keys.To(glow, 900).To(With(rest, [](Pose& p) { p.propT = 1; }), 400, kMechanical);
    return {"DoMagic", keys};
}

AnimationScript GetAttention(const Pose& rest) {
    // Up close to the glass, both arms semaphoring up and out, bobbing on its hover.
    const Pose high = With(rest, [](Pose& p) {
        p.scale = 1.05;
        p.y = -6;
        p.left = {142, 6, 1, Hand::Open};
        p.right = {104, 44, 1, Hand::Open};
        p.mouth = Mouth::Open;
        p.browRaise = 1;
        p.sway = 2;
        p.headTilt = 4;
    });
    // The two arms trade angles exactly, so going back and forth reads as semaphore; the scale,
    // sway and brows stay as in `high`.
    const Pose low = With(high, [](Pose& p) {
        p.y = -1;
        p.left = {104, 44, 1, Hand::Open};
        p.right = {142, 6, 1, Hand::Open};
        p.headTilt = -4;
        p.mouth = Mouth::Wide;
    });
    const Pose hello = With(rest, [](Pose& p) {
        p.scale = 1.07;
        p.left = {70, 40, 1, Hand::Open};
        p.right = {70, 40, 1, Hand::Open};
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Wide;
        p.smile = 1;
    });
    Keys keys(rest);
    Reach(keys, high, 400, kMechanical);
    for (int i = 0; i < 2; ++i) {
        keys.To(low, 220, kMechanical).To(high, 220, kMechanical);
    }
    // One more `low` after the two rounds makes three in all and lets the greeting rise out of the
    // lower pose.
    keys.To(low, 220, kMechanical);
    Reach(keys, hello, 400, kMechanical);
    keys.Hold(450).To(rest, 450);
    return {"GetAttention", keys};
}

AnimationScript Surprised(const Pose& rest) {
    // A jolt: the head shoots up on its neck, arms stiff, the screen's eyes round, the antenna
    // boinging; a rattle, and it settles.
    const Pose jolt = With(rest, [](Pose& p) {
        p.headY = -4;
        p.squash = -0.1;
        p.y = -3;
        p.eyes = Eyes::Wide;
        p.browRaise = 1;
        p.mouth = Mouth::Round;
        p.smile = 0;
        p.left = {112, 0, 1, Hand::Open};
        p.right = {112, 0, 1, Hand::Open};
        p.prop = Prop::Exclaim;
        p.propT = 1;
    });
    // Only the sideways shift and the tilt differ from `jolt`, so switching between them shakes
    // the whole stiff figure.
    const Pose rattle = With(jolt, [](Pose& p) {
        p.x = 1.5;
        p.headTilt = 2;
    });
    // Built on `jolt`, so the wide eyes and the exclamation mark stay while the body settles.
    const Pose after = With(jolt, [](Pose& p) {
        p.headY = -1;
        p.squash = 0;
        p.y = -1;
        p.left = {70, 30, 1, Hand::Open};
        p.right = {70, 30, 1, Hand::Open};
        p.mouth = Mouth::Open;
    });
    // The jolt is keyed with a plain short To, where most gestures use Reach for their first big
    // move. The rattle's steps of 50 are shorter still, and the script ends on `after`, not at
    // rest.
    return {"Surprised", Keys(rest)
                             .To(jolt, 120, kMechanical)
                             .To(rattle, 50)
                             .To(jolt, 50)
                             .To(rattle, 50)
                             .To(jolt, 50)
                             .Hold(350)
                             .To(after, 350, kMechanical)
                             .Hold(500)};
}

AnimationScript Pleased(const Pose& rest) {
    // Hearts on the screen, little fists up, the head clicking from side to side.
    const Pose glad = With(rest, [](Pose& p) {
        p.eyes = Eyes::Hearts;
        p.smile = 1;
        p.left = {58, 82, 1, Hand::Fist};
        p.right = {58, 82, 1, Hand::Fist};
        p.headTilt = 6;
        p.y = -2;
    });
    // The fists part by 8 degrees either way from 58, one up and one down, so they rock along with
    // the head.
    const Pose other = With(glad, [](Pose& p) {
        p.headTilt = -6;
        p.y = -4;
        p.left.raise = 66;
        p.right.raise = 50;
    });
    Keys keys(rest);
    Reach(keys, glad, 500, kMechanical);
    keys.Hold(150);
    // Each click is followed by a hold, which gives the beat. Every round ends on `glad`, where
    // the animation also stops, so it needs a return to reach rest.
    for (int i = 0; i < 2; ++i) {
        keys.To(other, 200, kMechanical).Hold(150).To(glad, 200, kMechanical).Hold(150);
    }
    keys.Hold(250);
    return {"Pleased", keys};
}

// Runs a busy check and reports with a thumb up. It must carry the name "Idle2", by which
// RepertoireStates lists it among the idles.
AnimationScript SelfCheck(const Pose& rest) {
    const Pose spinUp = With(rest, [](Pose& p) {
        p.left = {100, 60, 1, Hand::Fist};
        p.right = {100, 60, 1, Hand::Fist};
        p.eyes = Eyes::Busy;
        p.sway = 3;
    });
    // Only the head tilts, so the two equal moves that follow swing it out and back while the arms
    // stay up.
    const Pose other = With(spinUp, [](Pose& p) { p.headTilt = 6; });
    // Starts from `rest`, which clears the busy sign and the stronger sway before the smile.
    const Pose ok = With(rest, [](Pose& p) {
        p.right = {40, 40, 1, Hand::Thumb};
        p.eyes = Eyes::Happy;
        p.smile = 1;
    });
    Keys keys(rest);
    keys.To(spinUp, 450, kMechanical).To(other, 450, kMechanical).To(spinUp, 450, kMechanical);
    Reach(keys, ok, 500, kMechanical);
    keys.Hold(400).To(rest, 450);
    return {"Idle2", keys};
}

AnimationScript Humming(const Pose& rest) {
    // Humming to itself: the head clicks to a beat, the eyes shut in a smile.
    const Pose one = With(rest, [](Pose& p) {
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Round;
        p.headTilt = 7;
        p.lean = 2;
        // Added to the resting angle, so the arm lifts by the same amount whatever rest pose the
        // art gives.
        p.left.raise += 10;
    });
    // Starts from `one`, so taking 10 off the left arm puts it back at its resting angle while the
    // right one lifts instead.
    const Pose two = With(one, [](Pose& p) {
        p.headTilt = -7;
        p.lean = -2;
        p.left.raise -= 10;
        p.right.raise += 10;
    });
    Keys keys(rest);
    // A round lasts 180 + 270 + 180 + 270 = 900, with the holds longer than the moves so that the
    // beat is felt.
    for (int i = 0; i < 3; ++i) {
        keys.To(one, 180, kMechanical).Hold(270).To(two, 180, kMechanical).Hold(270);
    }
    keys.To(rest, 400);
    return {"Idle3", keys};
}

} // namespace

// Puts the robot together. The rest pose comes from the art itself, so every animation starts from
// the stance that art is drawn for, and the art is shared with the finished design.
CharacterDesign MakeRobot() {
    auto art = std::make_shared<RobotArt>();
    const Pose rest = art->Rest();
    CharacterDesign robot;
    robot.name = "Robot";
    robot.description = "Маленький парящий робот с экраном вместо лица и пружинистой антенной.";
    robot.voice = "en";
    robot.art = art;
    // The designated names must keep the order in which OwnGestures declares them. One left out
    // would be a null pointer, and Repertoire calls them all.
    robot.animations = Repertoire(rest, kMechanical,
                                  {.show = Show,
                                   .hide = Hide,
                                   .greet = Greet,
                                   .thinking = Thinking,
                                   .reading = Reading,
                                   .writing = Writing,
                                   .searching = Searching,
                                   .surprised = Surprised,
                                   .pleased = Pleased,
                                   .confused = Confused,
                                   .congratulate = Congratulate,
                                   .doMagic = DoMagic,
                                   .getAttention = GetAttention,
                                   .idle2 = SelfCheck,
                                   .idle3 = Humming});
    // The states refer to animations by name, so they hold only as long as the list built above
    // has those names.
    robot.states = RepertoireStates();
    return robot;
}

} // namespace characters
