// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keys.h"

#include <gtest/gtest.h>

namespace characters {
namespace {

// Checks how poses are eased, keyed in time, blended and compared. Leaning makes a default pose
// that differs only in its lean, so a whole track of keys can be read back as one number. The
// tests climb from the bare easing curve, through Keys sampled by time, to Blend and SamePose,
// which treat numbers and either-or choices differently.
Pose Leaning(double lean) {
    Pose pose;
    pose.lean = lean;
    return pose;
}

TEST(Eased, EveryEaseStartsAndEndsOnItsKeysAndRunsAsNamed) {
    struct Case {
        Ease ease;
        // How far along at a tenth and at nine tenths of the time.
        double earlyBelow;
        // Strict bounds: a 0 here only asks that the ease has left its start by a tenth of the
        // time.
        double earlyAbove;
        double lateAbove;
    };
    for (const Case& c : {Case{Ease::InOut, 0.05, 0, 0.95}, Case{Ease::Out, 1, 0.2, 0.99},
                          Case{Ease::In, 0.01, 0, 0.7}, Case{Ease::Snap, 1, 0.2, 1.0}}) {
        const int kind = static_cast<int>(c.ease);
        EXPECT_DOUBLE_EQ(Eased(c.ease, 0), 0) << kind;
        EXPECT_DOUBLE_EQ(Eased(c.ease, 1), 1) << kind;
        // Times outside 0 to 1 are held at the ends, so callers need not clamp them first.
        EXPECT_DOUBLE_EQ(Eased(c.ease, -2), 0) << kind;
        EXPECT_DOUBLE_EQ(Eased(c.ease, 3), 1) << kind;
        EXPECT_LT(Eased(c.ease, 0.1), c.earlyBelow) << kind;
        EXPECT_GT(Eased(c.ease, 0.1), c.earlyAbove) << kind;
        EXPECT_GT(Eased(c.ease, 0.9), c.lateAbove) << kind;
    }
    // The two halves mirror each other, which also puts the midpoint at one half.
    EXPECT_NEAR(Eased(Ease::InOut, 0.3) + Eased(Ease::InOut, 0.7), 1, 1e-12);
    double furthest = 0;
    for (double t = 0; t <= 1; t += 0.01) {
        furthest = std::max(furthest, Eased(Ease::Snap, t));
    }
    EXPECT_GT(furthest, 1.05) << "a snap goes past its goal";
    EXPECT_LT(furthest, 1.2);
}

TEST(Keys, HitsEveryKeyAtItsTimeAndClampsOutside) {
    Keys keys(Leaning(0));
    keys.To(Leaning(10), 200).Hold(100).To(Leaning(-4), 300);
    struct Case {
        double ms;
        double lean;
    };
    // The halfway times show the ease's midpoint: 450 is midway from 300 to 600, and midway from
    // 10 to -4 is 3.
    for (const Case& c : {Case{-50, 0}, Case{0, 0}, Case{100, 5}, Case{200, 10}, Case{250, 10},
                          Case{300, 10}, Case{450, 3}, Case{600, -4}, Case{900, -4}}) {
        EXPECT_NEAR(keys.At(c.ms).lean, c.lean, 1e-9) << "at " << c.ms << " ms";
    }
    EXPECT_DOUBLE_EQ(keys.DurationMs(), 600);
}

TEST(Keys, BigMoveWindsUpTheOtherWayThenOvershootsAndSettles) {
    Keys keys(Leaning(0));
    keys.Big(Leaning(10), 1000);
    double lowest = 0;
    double highest = 0;
    for (double ms = 0; ms <= 1000; ms += 10) {
        lowest = std::min(lowest, keys.At(ms).lean);
        highest = std::max(highest, keys.At(ms).lean);
    }
    EXPECT_LT(lowest, -1);
    EXPECT_GT(highest, 11);
    EXPECT_DOUBLE_EQ(keys.At(1000).lean, 10);
    // The wind-up comes before the overshoot.
    EXPECT_LT(keys.At(300).lean, 0);
    EXPECT_GT(keys.At(750).lean, 10);
}

TEST(Blend, SwitchesChoicesHalfwayAndKeepsNumbersMeaningful) {
    Pose a;
    a.right.hand = Hand::Relaxed;
    a.mouth = Mouth::Closed;
    a.lids = 0;
    Pose b = a;
    b.right.hand = Hand::Point;
    b.mouth = Mouth::Round;
    b.lids = 1;
    b.visible = 1;
    EXPECT_EQ(Blend(a, b, 0.49).right.hand, Hand::Relaxed);
    // The switch belongs to the later pose: exactly 0.5 already gives b's choice.
    EXPECT_EQ(Blend(a, b, 0.5).right.hand, Hand::Point);
    EXPECT_EQ(Blend(a, b, 0.5).mouth, Mouth::Round);
    EXPECT_DOUBLE_EQ(Blend(a, b, 0.25).lids, 0.25);
    // Overshooting a blink must not open the lids past closed, nor wind them up past open.
    EXPECT_DOUBLE_EQ(Blend(a, b, 1.2).lids, 1);
    EXPECT_DOUBLE_EQ(Blend(a, b, -0.2).lids, 0);
}

TEST(SamePose, IgnoresTheProgressOfAPropThatIsNotThere) {
    Pose a;
    Pose b;
    // Only propT differs while neither pose has set a prop, so they must count as the same until
    // both hold Sparkles.
    b.propT = 1;
    EXPECT_TRUE(SamePose(a, b));
    a.prop = Prop::Sparkles;
    b.prop = Prop::Sparkles;
    EXPECT_FALSE(SamePose(a, b));
    b.propT = 0;
    b.right.hand = Hand::Fist;
    EXPECT_FALSE(SamePose(a, b));
}

} // namespace
} // namespace characters
