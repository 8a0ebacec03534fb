// Robot's animations and states.
#include "CharacterDesign.h"
#include "Choreography.h"
#include "RobotArt.h"

namespace characters {
namespace {

using namespace choreography;

AnimationScript Show(const Pose& rest) {
    const Pose boot = With(rest, [](Pose& p) {
        p.lids = 1;
        p.left = {8, 0, 1, Hand::Fist};
        p.right = {8, 0, 1, Hand::Fist};
        p.sway = 0;
    });
    const Pose hello = With(rest, [](Pose& p) {
        p.squint = 0.5;
        p.smile = 1;
        p.browRaise = 0.6;
        p.left = {70, 40, 1, Hand::Open};
        p.right = {70, 40, 1, Hand::Open};
        p.y = -3;
    });
    return {"Show", Keys(Vanished(rest))
                        .To(With(boot, [](Pose& p) { p.visible = 0.6; }), 600)
                        .To(boot, 300)
                        .Hold(150)
                        .To(With(boot, [](Pose& p) { p.lids = 0; }), 200)
                        .Big(hello, 500)
                        .To(rest, 400)};
}

AnimationScript Hide(const Pose& rest) {
    const Pose bye = With(rest, [](Pose& p) {
        p.right = {130, 30, 1, Hand::Open};
        p.squint = 0.5;
        p.smile = 0.9;
    });
    const Pose off = With(rest, [](Pose& p) {
        p.lids = 1;
        p.sway = 0;
        p.squash = 0.06;
    });
    return {"Hide", Keys(rest)
                        .Big(bye, 450)
                        .Hold(250)
                        .To(off, 350)
                        .To(With(off, [](Pose& p) { p.visible = 0.5; }), 350)
                        .To(Vanished(rest), 350)};
}

AnimationScript Greet(const Pose& rest) {
    const Pose bow = With(rest, [](Pose& p) {
        p.headTilt = 12;
        p.headY = 2;
        p.lean = 8;
        p.squash = 0.06;
        p.squint = 0.6;
        p.smile = 1;
        p.right = {10, -120, 0.9, Hand::Open};
        p.left = {60, 20, 1, Hand::Open};
    });
    const Pose hi = With(rest, [](Pose& p) {
        p.left = {100, 40, 1, Hand::Open};
        p.right = {100, 40, 1, Hand::Open};
        p.mouth = Mouth::Wide;
        p.smile = 1;
        p.browRaise = 0.7;
        p.y = -4;
    });
    return {"Greet", Keys(rest).Big(bow, 650).Hold(300).Big(hi, 600).Hold(400).To(rest, 450)};
}

AnimationScript Thinking(const Pose& rest) {
    const Pose tap = With(rest, [](Pose& p) {
        p.right = {150, 78, 1, Hand::Point};
        p.lookX = 0.7;
        p.lookY = -0.8;
        p.browAsym = 0.8;
        p.headTilt = -6;
        p.smile = 0;
        p.prop = Prop::ThoughtDots;
        p.propT = 0;
    });
    const Pose tapped = With(tap, [](Pose& p) {
        p.right.bend = 90;
        p.headTilt = -8;
        p.propT = 0.5;
    });
    AnimationScript think("Thinking", Keys(rest).Big(tap, 650));
    think.loop = Keys(tap)
                     .To(tapped, 300)
                     .To(With(tap, [](Pose& p) { p.propT = 0.6; }), 300)
                     .To(tapped, 300)
                     .To(With(tap, [](Pose& p) { p.propT = 1; }), 500);
    think.outro = Keys(tap)
                      .To(With(rest,
                               [](Pose& p) {
                                   p.prop = Prop::ThoughtDots;
                                   p.propT = 1;
                               }),
                          200)
                      .To(rest, 300);
    return think;
}

AnimationScript SelfCheck(const Pose& rest) {
    const Pose spinUp = With(rest, [](Pose& p) {
        p.left = {100, 60, 1, Hand::Fist};
        p.right = {100, 60, 1, Hand::Fist};
        p.lookX = -1;
        p.lids = 0.3;
        p.sway = 3;
    });
    const Pose other = With(spinUp, [](Pose& p) {
        p.lookX = 1;
        p.headTilt = 6;
    });
    const Pose ok = With(rest, [](Pose& p) {
        p.right = {40, 40, 1, Hand::Thumb};
        p.squint = 0.5;
        p.smile = 1;
    });
    return {"Idle2", Keys(rest)
                         .To(spinUp, 450)
                         .To(other, 450)
                         .To(spinUp, 450)
                         .Big(ok, 500)
                         .Hold(400)
                         .To(rest, 450)};
}

AnimationScript GetAttention(const Pose& rest) {
    const Pose hey = With(rest, [](Pose& p) {
        p.left = {150, 20, 1, Hand::Open};
        p.right = {150, 20, 1, Hand::Open};
        p.y = -6;
        p.browRaise = 1;
        p.mouth = Mouth::Open;
        p.prop = Prop::Exclaim;
        p.propT = 1;
        p.sway = 2;
    });
    const Pose low = With(hey, [](Pose& p) {
        p.y = 0;
        p.left.raise = 130;
        p.right.raise = 130;
    });
    return {
        "GetAttention",
        Keys(rest).Big(hey, 450).To(low, 220).To(hey, 220).To(low, 220).To(hey, 220).To(rest, 450)};
}

} // namespace

CharacterDesign MakeRobot() {
    auto art = std::make_shared<RobotArt>();
    const Pose rest = art->Rest();
    CharacterDesign robot;
    robot.name = "Robot";
    robot.description = "Маленький парящий робот с экраном вместо лица и пружинистой антенной.";
    robot.voice = "en";
    robot.art = art;
    std::vector<AnimationScript>& a = robot.animations;
    a.push_back(Show(rest));
    a.push_back(Hide(rest));
    a.push_back(RestPose(rest));
    a.push_back(Greet(rest));
    a.push_back(Wave(rest));
    for (Side side : {Side::Left, Side::Right}) {
        a.push_back(Point(rest, side));
        a.push_back(Look(rest, side));
    }
    for (Side side : {Side::Left, Side::Right, Side::Up, Side::Down}) {
        a.push_back(Move(rest, side));
    }
    const AnimationScript thinking = Thinking(rest);
    a.push_back(Unrolled(thinking, "Think", 2));
    a.push_back(thinking);
    a.push_back(Explain(rest));
    a.push_back(Surprised(rest));
    a.push_back(Pleased(rest));
    a.push_back(Sad(rest));
    a.push_back(GetAttention(rest));
    a.push_back(Blink(rest));
    a.push_back(LookAround(rest, "Idle1"));
    a.push_back(SelfCheck(rest));
    a.push_back(Speak(rest));
    AddReturns(a, rest, "Show");
    robot.states = {"Show",
                    "Hide",
                    "Speak",
                    "MoveLeft",
                    "MoveRight",
                    "MoveUp",
                    "MoveDown",
                    {"Explain", "PointLeft", "PointRight"},
                    {"Idle1", "Idle2", "Blink"}};
    return robot;
}

} // namespace characters
