// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pose.h"

#include <algorithm>
#include <cmath>

namespace characters {
namespace {

// Calls `visit` with the same member of every pose given, for each number of a pose.
template <typename Visit, typename... Poses> void EachNumber(Visit visit, Poses&... p) {
    // The list is kept by hand. A number added to Pose or Arm but not here would jump at one half
    // in Blend and be ignored by SamePose.
    visit(p.x...);
    visit(p.y...);
    visit(p.lean...);
    visit(p.squash...);
    visit(p.scale...);
    visit(p.visible...);
    visit(p.headTilt...);
    visit(p.headX...);
    visit(p.headY...);
    visit(p.turn...);
    visit(p.left.raise...);
    visit(p.left.bend...);
    visit(p.left.reach...);
    visit(p.right.raise...);
    visit(p.right.bend...);
    visit(p.right.reach...);
    visit(p.lookX...);
    visit(p.lookY...);
    visit(p.lids...);
    visit(p.squint...);
    visit(p.browRaise...);
    visit(p.browTilt...);
    visit(p.browAsym...);
    visit(p.smile...);
    visit(p.sway...);
    visit(p.propT...);
}

} // namespace

Pose Blend(const Pose& a, const Pose& b, double t) {
    // The copy supplies the choices, with `b` winning at exactly 0.5; the numbers it brings are
    // overwritten next.
    Pose out = t < 0.5 ? a : b;
    // From 10 to 20, `t` of 1.2 gives 22 and `t` of -0.1 gives 9.
    EachNumber([t](double& o, const double& x, const double& y) { o = x + (y - x) * t; }, out, a,
               b);
    // Extrapolation must not push these past what they mean.
    out.visible = std::clamp(out.visible, 0.0, 1.2);
    out.lids = std::clamp(out.lids, 0.0, 1.0);
    out.squint = std::clamp(out.squint, 0.0, 1.0);
    // The lower bound keeps an overshooting arm from shrinking to nothing or turning inside out.
    out.left.reach = std::clamp(out.left.reach, 0.3, 1.2);
    out.right.reach = std::clamp(out.right.reach, 0.3, 1.2);
    out.sway = std::max(0.0, out.sway);
    return out;
}

bool SamePose(const Pose& a, const Pose& b, double tolerance) {
    if (a.left.hand != b.left.hand || a.right.hand != b.right.hand || a.mouth != b.mouth ||
        a.prop != b.prop || a.eyes != b.eyes) {
        return false;
    }
    // Without a prop its progress means nothing.
    Pose other = b;
    // The props were found equal above, so testing `a` covers both poses.
    if (a.prop == Prop::None) {
        other.propT = a.propT;
    }
    bool same = true;
    // The tolerance is inclusive, and a NaN in either pose makes them differ.
    EachNumber(
        [&](const double& x, const double& y) { same = same && std::fabs(x - y) <= tolerance; }, a,
        other);
    return same;
}

} // namespace characters
