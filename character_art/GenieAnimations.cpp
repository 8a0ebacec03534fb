// SPDX-License-Identifier: GPL-3.0-or-later
// Genie's animations and states.
#include "CharacterDesign.h"
#include "Choreography.h"
#include "GenieArt.h"
#include "Repertoire.h"

namespace characters {
namespace {

using namespace choreography;

// The genie flows from key to key.
constexpr Ease kFlowing = Ease::InOut;

// The arms-flung-wide flourish shared by Show, as its arrival, and Hide, as its opening. Both arms
// get the same numbers, which makes the pose symmetrical, because GenieArt mirrors the left
// shoulder.
Pose TaDa(const Pose& rest) {
    return With(rest, [](Pose& p) {
        p.left = {122, 22, 1, Hand::Open};
        p.right = {122, 22, 1, Hand::Open};
        p.smile = 1;
        p.squint = 0.45;
        p.browRaise = 0.6;
        p.mouth = Mouth::Wide;
        p.y = -3;
    });
}

// Runs from the vanished pose through a half-formed figure with shut eyes to the flourish, then
// settles on rest. TaDa is built from rest and does not touch visible, so the figure has rest's
// visibility by then.
AnimationScript Show(const Pose& rest) {
    const Pose rising = With(rest, [](Pose& p) {
        // Close to the middle of the range, where GenieArt draws its smoke puff near its fullest;
        // the figure is then about half its width and two thirds of its height.
        p.visible = 0.55;
        p.lids = 1;
        p.left = {40, 60, 1, Hand::Fist};
        p.right = {40, 60, 1, Hand::Fist};
        p.squash = -0.1;
    });
    return {"Show",
            Keys(Vanished(rest)).To(rising, 500).Big(TaDa(rest), 650).Hold(250).To(rest, 450)};
}

// Show's journey in reverse, with a crouch between the flourish and the vanishing to gather force
// for the spin. It ends on Vanished(rest), the pose Show starts from, so the two join without a
// jump.
AnimationScript Hide(const Pose& rest) {
    const Pose crouch = With(rest, [](Pose& p) {
        p.squash = 0.12;
        p.left = {30, 40, 1, Hand::Fist};
        p.right = {30, 40, 1, Hand::Fist};
        p.lids = 0.5;
        p.smile = 0.8;
    });
    const Pose spin = With(rest, [](Pose& p) {
        // Exactly halfway, where the smoke puff peaks, so the figure dissolves behind the thickest
        // smoke.
        p.visible = 0.5;
        p.squash = -0.15;
        p.left = {150, 10, 1, Hand::Open};
        p.right = {150, 10, 1, Hand::Open};
        p.lids = 1;
        // Widens the floating to 2 * 1.3 = 2.6 units either way and makes the tail swing further.
        p.sway = 2;
    });
    return {"Hide",
            Keys(rest).Big(TaDa(rest), 500).To(crouch, 250).To(spin, 350).To(Vanished(rest), 400)};
}

// Four beats: a small rise, the bow, a low gathering of the arms, and the welcome. The rise
// stretches the body slightly first, so that the bow has somewhere to fall from.
AnimationScript Greet(const Pose& rest) {
    const Pose rise = With(rest, [](Pose& p) {
        p.y = -2;
        p.squash = -0.03;
        p.browRaise = 0.5;
        p.smile = 0.7;
    });
    // A gracious bow: eyes shut in a smile, a hand on the heart, the other arm sweeping out.
    const Pose bow = With(rest, [](Pose& p) {
        p.headTilt = 8;
        p.headY = 2.5;
        p.squash = 0.07;
        p.y = 2;
        p.lean = 5;
        p.eyes = Eyes::Happy;
        p.right = {16, -108, 0.7, Hand::Open};
        p.left = {78, 18, 1, Hand::Open};
        p.smile = 0.9;
        p.browRaise = 0.2;
    });
    const Pose welcome = With(rest, [](Pose& p) {
        p.left = {100, 32, 1, Hand::Open};
        p.right = {100, 32, 1, Hand::Open};
        p.smile = 1;
        p.squint = 0.4;
        p.mouth = Mouth::Wide;
        p.browRaise = 0.7;
        p.headTilt = -3;
        p.y = -3;
        p.squash = -0.04;
    });
    // Before the arms open, they gather low, the way one scoops up a welcome.
    const Pose gather = With(bow, [](Pose& p) {
        p.left = {12, -16, 1, Hand::Open};
        p.right = {12, -16, 1, Hand::Open};
        p.eyes = Eyes::Open;
        p.lids = 0.2;
        p.headTilt = 2;
        p.lean = 0;
    });
    Keys keys(rest);
    keys.To(rise, 220)
        .Big(bow, 700)
        .Hold(400)
        .To(gather, 260)
        .To(Blend(gather, welcome, 1.08), 300, Ease::Out)
        .To(welcome, 180)
        .Hold(500)
        .To(rest, 500);
    return {"Greet", keys};
}

// The intro ends on ponder, and both loop and outro start from ponder, so the three parts join on
// one pose. Any change to ponder carries through all of them.
AnimationScript Thinking(const Pose& rest) {
    // The fist under the chin, the other arm across the waist holding the elbow.
    const Pose ponder = With(rest, [](Pose& p) {
        p.right = {8, -128, 0.78, Hand::Fist};
        p.left = {22, -100, 0.8, Hand::Relaxed};
        p.lookX = 0.6;
        p.lookY = -0.9;
        p.browAsym = 0.6;
        p.turn = 0.3;
        p.headTilt = 6;
        p.smile = -0.1;
        p.prop = Prop::ThoughtDots;
        p.propT = 0;
    });
    const Pose mid = With(ponder, [](Pose& p) {
        p.headTilt = 9;
        p.lookX = 0.2;
        p.propT = 0.5;
    });
    // Differs from ponder in propT alone. When the loop starts over, the head, arms and eyes are
    // already near their places and the dots begin again from 0.
    const Pose end = With(ponder, [](Pose& p) { p.propT = 1; });
    // No overshoot: it would push the fist up into the mouth.
    AnimationScript think("Thinking", Keys(rest).Big(ponder, 700, 0));
    // The dots advance from 0 to 0.5, wait through the blink, then go on to 1. Blinking from mid
    // and back to mid keeps everything but the blink still for those 200 units of time.
    think.loop = Keys(ponder).To(mid, 800).To(Blinked(mid), 80).To(mid, 120).To(end, 800);
    // The first key drops the pose but keeps the dots and takes them to 1, so they finish their
    // run while the arms come down; the second then goes to plain rest.
    think.outro = Keys(ponder)
                      .To(With(rest,
                               [](Pose& p) {
                                   p.prop = Prop::ThoughtDots;
                                   p.propT = 1;
                               }),
                          200)
                      .To(rest, 300);
    return think;
}

// Eyes and head do the reading while both hands keep holding the book. Intro, loop and outro meet
// at hold, so the book is in place with propT at 0 at each join.
AnimationScript Reading(const Pose& rest) {
    const Pose hold = With(rest, [](Pose& p) {
        p.left = {38, -108, 0.9, Hand::Hold};
        p.right = {38, -108, 0.9, Hand::Hold};
        p.lookY = 0.8;
        p.lids = 0.3;
        p.headTilt = 3;
        p.headY = 1.5;
        p.prop = Prop::Book;
        p.propT = 0;
    });
    // The gaze runs from -0.7 at the start of a line to 0.7 at its end, and the head tilts from 3
    // to 5 along with it.
    const Pose lineEnd = With(hold, [](Pose& p) {
        p.lookX = 0.7;
        p.headTilt = 5;
    });
    const Pose lineStart = With(hold, [](Pose& p) { p.lookX = -0.7; });
    const Pose turned = With(hold, [](Pose& p) { p.propT = 1; });
    AnimationScript read("Reading", Keys(rest).To(With(hold, [](Pose& p) { p.propT = 0; }), 600));
    // Two lines are read, with a blink at the end of the first. The slow 700 sweeps are the
    // reading and the quick 250 one is the jump back to the next line.
    read.loop = Keys(hold)
                    .To(lineStart, 300)
                    .To(lineEnd, 700)
                    .To(With(lineEnd, [](Pose& p) { p.lids = 1; }), 80)
                    .To(lineEnd, 100)
                    .To(lineStart, 250)
                    .To(lineEnd, 700)
                    .To(hold, 250)
                    .To(turned, 600);
    read.outro = Keys(hold).To(rest, 500);
    return read;
}

// The left hand holds still while the right one makes small strokes. The loop starts and ends at
// desk, which is also the last key of the intro and the first of the outro.
AnimationScript Writing(const Pose& rest) {
    const Pose desk = With(rest, [](Pose& p) {
        p.left = {10, -70, 0.9, Hand::Hold};
        p.right = {24, -100, 0.9, Hand::Hold};
        p.lookY = 0.7;
        p.lookX = -0.2;
        p.headTilt = 4;
        p.browTilt = -0.3;
        p.prop = Prop::Quill;
        p.propT = 0;
    });
    Keys loop(desk);
    // Each stroke is built afresh from desk, so the offsets do not pile up. Odd strokes put the
    // right arm at raise 22 and bend -92, even ones at raise 27 and bend -104, which gives the
    // back and forth.
    for (int i = 1; i <= 6; ++i) {
        loop.To(With(desk,
                     [i](Pose& p) {
                         p.right.bend += (i % 2) ? 8 : -4;
                         p.right.raise += (i % 2) ? -2 : 3;
                         // The eyes follow the line being written, from -0.1 at the first stroke
                         // to 0.4 at the sixth.
                         p.lookX = -0.2 + 0.1 * i;
                         // Dividing by 6.0 keeps the fraction: propT climbs by a sixth per stroke
                         // and reaches 1 at the sixth. Dividing by an integer 6 would leave it at
                         // 0 until then.
                         p.propT = i / 6.0;
                     }),
                330);
    }
    // Carries hand and eyes back to the start of the line and propT from 1 back to 0, ready for
    // the next round.
    loop.To(desk, 200);
    AnimationScript write("Writing", Keys(rest).To(desk, 600));
    write.loop = loop;
    write.outro = Keys(desk).To(rest, 500);
    return write;
}

// The lens goes low and near, then high and far, with a pause at each place as if something were
// being examined. Both places are built on lens, so the magnifier stays in the hand throughout.
AnimationScript Searching(const Pose& rest) {
    const Pose lens = With(rest, [](Pose& p) {
        p.right = {30, 80, 1, Hand::Fist};
        p.prop = Prop::Magnifier;
        p.lookX = 0.8;
        p.turn = 0.4;
        p.browRaise = 0.3;
    });
    const Pose low = With(lens, [](Pose& p) {
        p.right = {26, 40, 1, Hand::Fist};
        p.lookX = 0.6;
        p.lookY = 0.8;
        p.lean = 5;
        p.headTilt = 6;
    });
    const Pose far = With(lens, [](Pose& p) {
        p.right = {52, 88, 1, Hand::Fist};
        p.lookY = -0.5;
        p.lean = -2;
        p.turn = 0.6;
        p.headTilt = -3;
    });
    AnimationScript search("Searching", Keys(rest).Big(lens, 600));
    // Returning to lens closes the loop without a jump, and it is the pose the outro leaves from.
    search.loop = Keys(lens).To(low, 600).Hold(250).To(far, 700).Hold(250).To(lens, 500);
    search.outro = Keys(lens).To(rest, 500);
    return search;
}

AnimationScript Confused(const Pose& rest) {
    // The hand scratches the side of the head above the ear; the head tilts away from it.
    const Pose scratch = With(rest, [](Pose& p) {
        p.left = {160, 35, 1.15, Hand::Open};
        p.browAsym = 1;
        p.headTilt = 6;
        p.lookX = 0.5;
        p.lookY = -0.6;
        p.smile = -0.2;
        p.mouth = Mouth::Narrow;
        p.prop = Prop::Question;
        p.propT = 1;
        p.turn = 0.25;
        p.lean = 2;
    });
    // Only a few degrees from scratch: raise 160 to 164, bend 35 to 28. Going back and forth
    // between the two is the whole scratching motion.
    const Pose rub = With(scratch, [](Pose& p) {
        p.left.raise = 164;
        p.left.bend = 28;
        p.headTilt = 8;
    });
    // Then a shrug: palms up, shoulders raised, the head tipped the other way.
    const Pose shrug = With(rest, [](Pose& p) {
        p.left = {58, 72, 1, Hand::Open};
        p.right = {58, 72, 1, Hand::Open};
        p.y = -2;
        p.squash = -0.03;
        p.headTilt = 6;
        p.headY = 1;
        p.browRaise = 0.7;
        p.browTilt = 0.6;
        p.lookX = -0.3;
        p.smile = -0.1;
        p.mouth = Mouth::Narrow;
        p.prop = Prop::Question;
        p.propT = 1;
    });
    // Three rubs, each returning to scratch, then the shrug. The 0.03 keeps the overshoot of the
    // first move small. The keys end on the held shrug and contain no return to rest.
    return {"Confused", Keys(rest)
                            .Big(scratch, 600, 0.03)
                            .To(rub, 140)
                            .To(scratch, 140)
                            .To(rub, 140)
                            .To(scratch, 140)
                            .To(rub, 140)
                            .To(scratch, 160)
                            .Hold(250)
                            .Big(shrug, 550)
                            .Hold(600)};
}

// One propT runs through the whole cheer: 0.1, 0.45, 0.75, 0.9, 1. It has to keep rising from key
// to key, or the confetti would run backwards.
AnimationScript Congratulate(const Pose& rest) {
    const Pose cheer = With(rest, [](Pose& p) {
        p.left = {148, 14, 1, Hand::Fist};
        p.right = {148, 14, 1, Hand::Fist};
        p.y = -6;
        p.squash = -0.08;
        p.smile = 1;
        p.squint = 0.6;
        p.mouth = Mouth::Wide;
        p.browRaise = 0.8;
        p.prop = Prop::Confetti;
        p.propT = 0.1;
    });
    // The low point between two jumps: arms drop from raise 148 to 132, the body comes down from
    // -6 to -2 and the stretch turns into a slight squash.
    const Pose pump = With(cheer, [](Pose& p) {
        p.left.raise = 132;
        p.right.raise = 132;
        p.y = -2;
        p.squash = 0.03;
        p.propT = 0.45;
    });
    const Pose again = With(cheer, [](Pose& p) { p.propT = 0.75; });
    // The arms are already down at rest's place while the confetti finishes, so the last short
    // move to rest only has to drop the smile and the prop.
    const Pose done = With(rest, [](Pose& p) {
        p.prop = Prop::Confetti;
        p.propT = 1;
        p.smile = 0.8;
    });
    return {"Congratulate", Keys(rest)
                                .Big(cheer, 600)
                                .To(pump, 300)
                                .To(again, 300)
                                .To(With(pump, [](Pose& p) { p.propT = 0.9; }), 300)
                                .To(done, 500)
                                .To(rest, 200)};
}

// A wind-up away from the target, then the throw: the lean swings from -3 to 4 and the right arm
// from raise 50 to 146. The pause after the wind-up makes the cast read as sudden.
AnimationScript DoMagic(const Pose& rest) {
    const Pose windUp = With(rest, [](Pose& p) {
        p.right = {50, -90, 1, Hand::Fist};
        p.left = {40, -60, 1, Hand::Fist};
        p.squash = 0.08;
        p.lids = 0.4;
        p.browTilt = -0.6;
        p.smile = 0.6;
        p.lean = -3;
    });
    const Pose cast = With(rest, [](Pose& p) {
        p.right = {146, -18, 1, Hand::Open};
        p.left = {40, -70, 1, Hand::Fist};
        p.lean = 4;
        p.smile = 0.9;
        p.squint = 0.35;
        p.browRaise = 0.6;
        p.lookX = 0.7;
        p.lookY = -0.7;
        p.prop = Prop::Sparkles;
        p.propT = 0.15;
        p.squash = -0.06;
    });
    // Holds the cast almost still, lifting the arm by 6 while propT goes from 0.15 to 0.95, so
    // this long key belongs to the sparkles.
    const Pose glow = With(cast, [](Pose& p) {
        p.propT = 0.95;
        p.right.raise = 152;
    });
    return {"DoMagic", Keys(rest)
                           .To(windUp, 450)
                           .Hold(200)
                           .Big(cast, 450)
                           .To(glow, 900)
                           .To(With(rest, [](Pose& p) { p.propT = 1; }), 450)};
}

// Crouch, a run of hops with both arms waving, then a nearer, calmer hello. The scale grows from
// 1.04 in the hops to 1.07 in the hello, so the figure seems to come closer each time.
AnimationScript GetAttention(const Pose& rest) {
    const Pose crouch = With(rest, [](Pose& p) {
        p.squash = 0.1;
        p.y = 2;
        p.left = {30, 40, 1, Hand::Fist};
        p.right = {30, 40, 1, Hand::Fist};
        p.browRaise = 0.4;
    });
    // Coming up close to the glass and waving both arms over the head, hopping.
    const Pose high = With(rest, [](Pose& p) {
        p.scale = 1.04;
        p.y = -3;
        p.squash = -0.07;
        p.left = {166, 10, 1, Hand::Open};
        p.right = {128, 30, 1, Hand::Open};
        p.lean = 3;
        p.mouth = Mouth::Open;
        p.browRaise = 0.9;
        p.smile = 0.7;
    });
    // The mirror of high: the arms swap their 166 and 128, and the lean changes sign. Alternating
    // the two gives the wave, while y and squash give the take-off and the landing.
    const Pose low = With(high, [](Pose& p) {
        p.y = 0;
        p.squash = 0.05;
        p.left = {128, 30, 1, Hand::Open};
        p.right = {166, 10, 1, Hand::Open};
        p.lean = -3;
        p.mouth = Mouth::Wide;
    });
    const Pose hello = With(rest, [](Pose& p) {
        p.scale = 1.07;
        p.left = {62, 46, 1, Hand::Open};
        p.right = {62, 46, 1, Hand::Open};
        p.mouth = Mouth::Wide;
        p.smile = 1;
        p.browRaise = 0.8;
        p.squint = 0.3;
    });
    Keys keys(rest);
    keys.To(crouch, 180).To(high, 200, Ease::Out);
    // With the keys on either side this makes high, low, high, low, high, low: three hops, ending
    // on a landing from which the hello rises.
    for (int i = 0; i < 2; ++i) {
        keys.To(low, 240).To(high, 240);
    }
    keys.To(low, 240).Big(hello, 450).Hold(450).To(rest, 450);
    return {"GetAttention", keys};
}

// A take: a squash with the eyes screwed shut, then a sudden stretch with the eyes wide.
AnimationScript Surprised(const Pose& rest) {
    const Pose flinch = With(rest, [](Pose& p) {
        p.squash = 0.13;
        p.y = 2;
        p.lids = 0.8;
        p.left = {26, 20, 1, Hand::Fist};
        p.right = {26, 20, 1, Hand::Fist};
        p.browTilt = -0.5;
    });
    const Pose jolt = With(rest, [](Pose& p) {
        p.y = -6;
        p.squash = -0.12;
        p.headY = -1;
        p.lean = -4;
        p.eyes = Eyes::Wide;
        p.browRaise = 1.2;
        p.mouth = Mouth::Round;
        p.smile = 0;
        p.left = {124, 44, 1, Hand::Open};
        p.right = {124, 44, 1, Hand::Open};
        p.prop = Prop::Exclaim;
        p.propT = 1;
    });
    // A nudge of 1.2 sideways and one degree of lean. Switched with jolt every 60, it reads as a
    // shudder and not as a movement.
    const Pose shaken = With(jolt, [](Pose& p) {
        p.x = 1.2;
        p.lean = -3;
    });
    // Relaxes the body but keeps the wide eyes and the exclamation mark from jolt, so the surprise
    // lasts after the jump is over.
    const Pose after = With(jolt, [](Pose& p) {
        p.y = -3;
        p.squash = 0;
        p.headY = 0;
        p.lean = -1;
        p.left = {82, 52, 1, Hand::Open};
        p.right = {82, 52, 1, Hand::Open};
        p.mouth = Mouth::Open;
        p.browRaise = 0.8;
    });
    return {"Surprised", Keys(rest)
                             .To(flinch, 110, Ease::In)
                             .To(jolt, 140, Ease::Out)
                             .To(shaken, 60)
                             .To(jolt, 60)
                             .To(shaken, 60)
                             .To(jolt, 60)
                             .Hold(250)
                             .To(after, 450)
                             .Hold(500)};
}

// Warm and slow: eyes shut in a smile, hands clasped at the chest, a happy wiggle.
AnimationScript Pleased(const Pose& rest) {
    const Pose glad = With(rest, [](Pose& p) {
        p.eyes = Eyes::Happy;
        p.smile = 1;
        p.squint = 0.6;
        p.headTilt = 7;
        p.browRaise = 0.4;
        p.left = {20, -118, 0.75, Hand::Fist};
        p.right = {20, -118, 0.75, Hand::Fist};
        p.y = -2;
    });
    // Body and head lean opposite ways, 4 against -6, and other reverses both. The clasped hands
    // come from glad and do not change, so the wiggle is in the body alone.
    const Pose one = With(glad, [](Pose& p) {
        p.lean = 4;
        p.headTilt = -6;
        p.y = -4;
        p.squash = -0.03;
    });
    const Pose other = With(glad, [](Pose& p) {
        p.lean = -4;
        p.headTilt = 7;
        p.y = -4;
        p.squash = -0.03;
    });
    return {
        "Pleased",
        Keys(rest).Big(glad, 550).To(one, 320).To(other, 320).To(one, 320).To(glad, 360).Hold(400)};
}

// Fills the idle2 slot, and its script name is that of the slot, not of the function. The yawn is
// built on the stretch, so the arms stay up while the mouth opens and the eyes close fully.
AnimationScript Stretch(const Pose& rest) {
    const Pose stretch = With(rest, [](Pose& p) {
        p.left = {160, -30, 1, Hand::Fist};
        p.right = {160, -30, 1, Hand::Fist};
        p.squash = -0.08;
        p.lids = 0.8;
        p.mouth = Mouth::Round;
        p.headTilt = -4;
        p.browTilt = 0.5;
    });
    const Pose yawn = With(stretch, [](Pose& p) {
        p.mouth = Mouth::Open;
        p.lids = 1;
        p.headTilt = 3;
    });
    return {"Idle2",
            Keys(rest).Big(stretch, 700).To(yawn, 400).Hold(400).To(stretch, 300).To(rest, 600)};
}

// Fills the idle3 slot. All three poses grow from look, so the turn, the head tilt and the lowered
// gaze hold together while the hand and the mouth act.
AnimationScript Nails(const Pose& rest) {
    const Pose look = With(rest, [](Pose& p) {
        p.right = {20, -110, 0.8, Hand::Open};
        p.lookX = 0.5;
        p.lookY = 0.6;
        p.turn = 0.25;
        p.headTilt = 4;
    });
    const Pose blow = With(look, [](Pose& p) {
        p.mouth = Mouth::Round;
        p.lids = 0.4;
        p.headX = 1;
    });
    const Pose proud = With(look, [](Pose& p) {
        p.right = {30, -40, 1, Hand::Open};
        p.smile = 0.9;
        p.squint = 0.5;
        p.lookX = 0.3;
    });
    return {"Idle3", Keys(rest)
                         .To(look, 500)
                         .Hold(400)
                         .To(blow, 250)
                         .Hold(350)
                         .To(look, 200)
                         .To(proud, 450)
                         .Hold(400)
                         .To(rest, 500)};
}

} // namespace

// Puts the character together: the art, the animations built for it and the states. The rest pose
// comes from the art itself, so the animations start from the same pose that the art reports
// elsewhere.
CharacterDesign MakeGenie() {
    auto art = std::make_shared<GenieArt>();
    const Pose rest = art->Rest();
    CharacterDesign genie;
    genie.name = "Genie";
    genie.description = "Добрый синий джинн в шафрановом тюрбане, появляющийся из облачка дыма.";
    genie.voice = "en";
    genie.art = art;
    // Passes the functions themselves, one for each named slot. The designated initializers must
    // keep the order in which the struct declares its fields, so a new entry cannot go just
    // anywhere in the list.
    genie.animations = Repertoire(rest, kFlowing,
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
                                   .idle2 = Stretch,
                                   .idle3 = Nails});
    genie.states = RepertoireStates();
    return genie;
}

} // namespace characters
