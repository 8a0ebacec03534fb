#include "Choreography.h"

namespace characters::choreography {
namespace {

Pose Blinked(const Pose& p) {
    return With(p, [](Pose& q) { q.lids = 1; });
}

} // namespace

Pose Vanished(const Pose& rest) {
    return With(rest, [](Pose& p) {
        p.visible = 0;
        p.sway = 0;
    });
}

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
    return "";
}

AnimationScript RestPose(const Pose& rest) {
    return {"RestPose", Keys(rest).Hold(1400)};
}

AnimationScript Blink(const Pose& rest) {
    return {"Blink", Keys(rest).To(Blinked(rest), 110).Hold(70).To(rest, 160)};
}

AnimationScript Wave(const Pose& rest) {
    const Pose up = With(rest, [](Pose& p) {
        p.right = {128, 28, 1, Hand::Open};
        p.headTilt = 5;
        p.turn = 0.2;
        p.smile = 0.9;
        p.squint = 0.35;
        p.browRaise = 0.4;
        p.lean = -2;
    });
    const Pose out = With(up, [](Pose& p) {
        p.right.bend = -8;
        p.right.raise = 118;
        p.lean = -3.5;
    });
    Keys keys(rest);
    keys.Big(up, 520);
    for (int i = 0; i < 3; ++i) {
        keys.To(out, 190).To(up, 190);
    }
    keys.To(rest, 480);
    return {"Wave", keys};
}

AnimationScript Point(const Pose& rest, Side side) {
    const Pose aim = With(rest, [side](Pose& p) {
        switch (side) {
        case Side::Left:
            p.left = {92, -4, 1, Hand::Point};
            p.turn = -0.6;
            p.lookX = -1;
            p.lean = -4;
            p.headTilt = -4;
            break;
        case Side::Right:
            p.right = {92, -4, 1, Hand::Point};
            p.turn = 0.6;
            p.lookX = 1;
            p.lean = 4;
            p.headTilt = 4;
            break;
        case Side::Up:
            p.right = {160, 8, 1, Hand::Point};
            p.lookY = -1;
            p.lookX = 0.3;
            p.headY = -1;
            p.browRaise = 0.5;
            break;
        case Side::Down:
            p.right = {40, -18, 1, Hand::Point};
            p.lookY = 1;
            p.lookX = 0.5;
            p.headTilt = 6;
            p.turn = 0.3;
            p.lean = 3;
            break;
        }
        p.mouth = Mouth::Closed;
        p.smile = 0.5;
    });
    return {std::string("Point") + SideName(side), Keys(rest).Big(aim, 600).Hold(700)};
}

AnimationScript Look(const Pose& rest, Side side) {
    const Pose look = With(rest, [side](Pose& p) {
        switch (side) {
        case Side::Left:
            p.turn = -0.8;
            p.lookX = -1;
            p.headTilt = -5;
            p.lean = -2;
            break;
        case Side::Right:
            p.turn = 0.8;
            p.lookX = 1;
            p.headTilt = 5;
            p.lean = 2;
            break;
        case Side::Up:
            p.lookY = -1;
            p.headY = -1.5;
            p.browRaise = 0.5;
            break;
        case Side::Down:
            p.lookY = 1;
            p.lids = 0.35;
            p.headY = 1.5;
            p.headTilt = 3;
            break;
        }
    });
    return {std::string("Look") + SideName(side),
            Keys(rest).To(look, 380).Hold(500).To(Blinked(look), 90).To(look, 120).Hold(400)};
}

AnimationScript Move(const Pose& rest, Side side) {
    const Pose fly = With(rest, [side](Pose& p) {
        switch (side) {
        case Side::Left:
            p.lean = -14;
            p.turn = -0.7;
            p.lookX = -1;
            p.left = {58, 20, 1, Hand::Open};
            p.right = {38, -10, 1, Hand::Relaxed};
            break;
        case Side::Right:
            p.lean = 14;
            p.turn = 0.7;
            p.lookX = 1;
            p.right = {58, 20, 1, Hand::Open};
            p.left = {38, -10, 1, Hand::Relaxed};
            break;
        case Side::Up:
            p.squash = -0.08;
            p.lookY = -1;
            p.headY = -1;
            p.left = {150, 10, 1, Hand::Open};
            p.right = {150, 10, 1, Hand::Open};
            break;
        case Side::Down:
            p.squash = 0.08;
            p.lookY = 1;
            p.left = {62, 10, 1, Hand::Open};
            p.right = {62, 10, 1, Hand::Open};
            break;
        }
        p.smile = 0.6;
        p.sway = 1.6;
    });
    const Pose bob = With(fly, [side](Pose& p) {
        p.y -= 2.5;
        p.lean += side == Side::Left ? 2 : (side == Side::Right ? -2 : 0);
        p.left.raise += 6;
        p.right.raise += 6;
    });
    AnimationScript move(std::string("Move") + SideName(side), Keys(rest).Big(fly, 450));
    move.loop = Keys(fly).To(bob, 300).To(fly, 300);
    move.outro = Keys(fly).To(rest, 400);
    return move;
}

AnimationScript Explain(const Pose& rest) {
    const Pose open = With(rest, [](Pose& p) {
        p.right = {48, 48, 1, Hand::Open};
        p.left = {34, 30, 1, Hand::Open};
        p.browRaise = 0.4;
        p.smile = 0.5;
        p.headTilt = 3;
    });
    const Pose beat = With(open, [](Pose& p) {
        p.right = {58, 30, 1, Hand::Open};
        p.left = {28, 40, 1, Hand::Open};
        p.headTilt = -3;
        p.lean = 2;
        p.browRaise = 0.7;
    });
    return {"Explain",
            Keys(rest).Big(open, 500).To(beat, 320).To(open, 320).To(beat, 320).Hold(240).To(rest,
                                                                                             480)};
}

AnimationScript Surprised(const Pose& rest) {
    const Pose crouch = With(rest, [](Pose& p) {
        p.squash = 0.12;
        p.lids = 0.4;
    });
    const Pose jump = With(rest, [](Pose& p) {
        p.y = -8;
        p.squash = -0.1;
        p.left = {112, 30, 1, Hand::Open};
        p.right = {112, 30, 1, Hand::Open};
        p.browRaise = 1;
        p.mouth = Mouth::Round;
        p.lean = -3;
        p.prop = Prop::Exclaim;
        p.propT = 1;
    });
    const Pose stay = With(jump, [](Pose& p) {
        p.y = -3;
        p.squash = 0;
        p.left = {80, 50, 1, Hand::Open};
        p.right = {80, 50, 1, Hand::Open};
    });
    return {"Surprised", Keys(rest).To(crouch, 150).To(jump, 200).To(stay, 350).Hold(600)};
}

AnimationScript Pleased(const Pose& rest) {
    const Pose glad = With(rest, [](Pose& p) {
        p.squint = 0.85;
        p.smile = 1;
        p.headTilt = 6;
        p.browRaise = 0.4;
        p.left = {10, -115, 0.75, Hand::Fist};
        p.right = {10, -115, 0.75, Hand::Fist};
    });
    const Pose bounce = With(glad, [](Pose& p) {
        p.y = -3;
        p.headTilt = -4;
        p.squash = -0.04;
    });
    return {"Pleased", Keys(rest)
                           .Big(glad, 500)
                           .To(bounce, 260)
                           .To(glad, 260)
                           .To(bounce, 260)
                           .To(glad, 300)
                           .Hold(300)};
}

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
    const Pose sigh = With(low, [](Pose& p) {
        p.y = 1;
        p.squash = 0.02;
        p.lids = 0.55;
    });
    return {"Sad", Keys(rest).To(low, 700).Hold(300).To(sigh, 500).To(low, 600).Hold(300)};
}

AnimationScript LookAround(const Pose& rest, const std::string& name) {
    const Pose left = With(rest, [](Pose& p) {
        p.lookX = -0.9;
        p.turn = -0.35;
        p.headTilt = -3;
    });
    const Pose right = With(rest, [](Pose& p) {
        p.lookX = 0.9;
        p.turn = 0.35;
        p.headTilt = 3;
    });
    return {name, Keys(rest)
                      .To(left, 400)
                      .Hold(600)
                      .To(right, 500)
                      .Hold(500)
                      .To(Blinked(right), 90)
                      .To(right, 120)
                      .To(rest, 450)};
}

AnimationScript Speak(const Pose& rest) {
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
    speak.loop =
        Keys(talk).To(nod, 450).To(Blinked(nod), 80).To(nod, 100).To(lean, 420).To(talk, 450);
    speak.outro = Keys(talk).To(rest, 300);
    speak.speaking = true;
    return speak;
}

} // namespace characters::choreography
