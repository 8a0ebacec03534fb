// SPDX-License-Identifier: GPL-3.0-or-later
// A puppet's pose: the handful of parameters an animator keys. Both characters share it; each
// character's art reads the parameters in its own way.
#pragma once

#include "charfile/Vocabulary.h"

namespace characters {

enum class Hand { Relaxed, Open, Fist, Point, Thumb, Hold };

// The speaking shapes, as the character file names them.
using Mouth = charfile::MouthShape;

// What the eyes show beyond the lids and the gaze; each character draws it its own way.
enum class Eyes {
    Open,
    // Shut in a smile.
    Happy,
    // Opened wide, small pupils: a fright or a shock.
    Wide,
    // Delight, shown as hearts where a character can show them.
    Hearts,
    // At work, shown as a turning sign where a character can show it.
    Busy
};

// Things drawn with the character for one gesture.
enum class Prop {
    None,
    Book,
    Quill,
    Magnifier,
    Sparkles,
    Confetti,
    Question,
    ThoughtDots,
    Exclaim
};

struct Arm {
    // Degrees from hanging straight down; 90 is out to the side, 180 straight up.
    double raise = 0;
    // Degrees the forearm turns on from the upper arm, the same way as `raise`.
    double bend = 0;
    // Length of the upper arm, below 1 when it points towards the viewer.
    double reach = 1;
    Hand hand = Hand::Relaxed;
};

struct Pose {
    // The whole body's offset in pixels.
    double x = 0;
    double y = 0;
    // Degrees, positive leans to the right of the screen.
    double lean = 0;
    // Above 0 squashes the body (wider, shorter), below 0 stretches it.
    double squash = 0;
    double scale = 1;
    // How far the character has come out of its smoke or beam: 0 gone, 1 whole.
    double visible = 1;

    double headTilt = 0;
    double headX = 0;
    double headY = 0;
    // -1 faces the left of the screen, 1 the right.
    double turn = 0;

    Arm left;  // the arm on the left of the screen
    Arm right; // the arm on the right of the screen

    Eyes eyes = Eyes::Open;
    // Where the pupils look, -1..1 each way.
    double lookX = 0;
    double lookY = 0;
    // Upper lids: 0 open, 1 closed.
    double lids = 0;
    // Lower lids rising, as in a smile.
    double squint = 0;
    // -1 lowered, 1 raised.
    double browRaise = 0;
    // 1 raises the inner ends (worry), -1 lowers them (effort, anger).
    double browTilt = 0;
    // Raises the right brow and lowers the left (doubt).
    double browAsym = 0;

    Mouth mouth = Mouth::Closed;
    // -1 frown .. 1 broad smile; shapes the mouth's corners.
    double smile = 0.3;

    // Strength of the secondary motion (tail sway, antenna bob).
    double sway = 1;

    Prop prop = Prop::None;
    // The prop's own progress, 0..1 (a page turning, sparkles spreading).
    double propT = 0;
};

// Pose at `t` between `a` (0) and `b` (1); `t` outside 0..1 extrapolates the numbers (used for
// anticipation and overshoot) while the choices (hand shape, mouth, prop) switch at one half.
Pose Blend(const Pose& a, const Pose& b, double t);

// True when every number of the two poses is within `tolerance` and every choice is equal.
bool SamePose(const Pose& a, const Pose& b, double tolerance = 1e-6);

} // namespace characters
