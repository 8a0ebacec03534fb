// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace characters {
namespace {

// Checks how scripts of keyed poses become frames, and how scripts are completed or rewritten
// before that. Most tests move only x, set by At, so that a frame's pose, speed and drag can be
// judged by single numbers. Sample is checked for one-shots, loops and moving bodies, Overlapped
// for parts that lead or lag, AddReturns and Unrolled for the scripts they produce.
Pose At(double x) {
    Pose pose;
    pose.x = x;
    return pose;
}

// How far the secondary motion's phase is from the start of a cycle.
double OffCycle(double phase) {
    // Rounding to the nearest turn measures from either side: 0.99 turns and 1.01 turns are both
    // 0.01 off, and half a turn is the furthest.
    const double turns = phase / (2 * std::numbers::pi);
    return std::fabs(turns - std::round(turns));
}

TEST(Sample, OneShotStartsOnItsFirstKeyAndEndsOnItsLast) {
    const AnimationScript script("Step", Keys(At(0)).To(At(30), 750));
    const SampledAnimation sampled = Sample(script);
    // Both ends get a frame: 750 ms in ten steps of 75 ms makes eleven.
    ASSERT_EQ(sampled.frames.size(), 11u);
    EXPECT_DOUBLE_EQ(sampled.frames.front().pose.x, 0);
    EXPECT_DOUBLE_EQ(sampled.frames.back().pose.x, 30);
    // -1 marks a part that the script does not have.
    EXPECT_EQ(sampled.loopStart, -1);
    EXPECT_EQ(sampled.outroStart, -1);
    // It ends where the rest pose's cycle begins, so the next animation meets it smoothly.
    EXPECT_LT(OffCycle(sampled.frames.back().phase), 1e-9);
}

TEST(Sample, LoopJoinsWithoutAJumpAndTheWayOutFollowsIt) {
    AnimationScript script("Fly", Keys(At(0)).To(At(10), 450));
    script.loop = Keys(At(10)).To(At(14), 600).To(At(10), 600);
    script.outro = Keys(At(10)).To(At(0), 300);
    const SampledAnimation sampled = Sample(script);
    // At least one frame must precede the loop, as the frame before its start is read below.
    ASSERT_GE(sampled.loopStart, 1);
    ASSERT_GT(sampled.loopEnd, sampled.loopStart);
    ASSERT_EQ(sampled.outroStart, sampled.loopEnd + 1);
    const FrameState& beforeLoop = sampled.frames[sampled.loopStart - 1];
    const FrameState& loopEnd = sampled.frames[sampled.loopEnd];
    // The loop's last frame is the frame before its first, both in pose and in phase.
    EXPECT_DOUBLE_EQ(loopEnd.pose.x, beforeLoop.pose.x);
    EXPECT_LT(OffCycle(loopEnd.phase), 1e-9);
    // The loop starts one step into its motion; repeating the pose of its last frame would show as
    // a pause at each round.
    EXPECT_NE(sampled.frames[sampled.loopStart].pose.x, beforeLoop.pose.x);
    EXPECT_DOUBLE_EQ(sampled.frames.back().pose.x, 0);
    // Secondary motion runs during the loop.
    EXPECT_GT(OffCycle(sampled.frames[sampled.loopStart + 3].phase), 0.01);
}

TEST(Sample, MeasuresHowFastTheBodyMoves) {
    const AnimationScript script("Slide", Keys(At(0)).To(At(100), 1000));
    const SampledAnimation sampled = Sample(script);
    const FrameState& middle = sampled.frames[sampled.frames.size() / 2];
    // Eased, the middle runs faster than the average of 100 px/s.
    EXPECT_GT(middle.vx, 100);
    EXPECT_NEAR(sampled.frames.front().vx, 0, 1e-9);
}

TEST(Overlapped, EyesLeadTheHeadLagsAndForearmsFollowYetAllMeetTheirKeysAtBothEnds) {
    Pose turned;
    turned.lookX = 1;
    turned.headTilt = 10;
    turned.right.bend = 40;
    const Keys keys = Keys(Pose()).To(turned, 600);
    // Halfway through the move, where a shift in time makes a clear difference in value.
    const Pose keyed = keys.At(300);
    const Pose shown = Overlapped(keys, 300);
    EXPECT_GT(shown.lookX, keyed.lookX + 0.05);
    EXPECT_LT(shown.headTilt, keyed.headTilt - 0.5);
    EXPECT_LT(shown.right.bend, keyed.right.bend - 2);
    EXPECT_DOUBLE_EQ(shown.lean, keyed.lean) << "the body itself is on time";
    // At the ends no lead or lag may remain, or neighbouring animations would not meet.
    for (double ms : {0.0, 600.0}) {
        EXPECT_TRUE(SamePose(Overlapped(keys, ms), keys.At(ms))) << "at " << ms << " ms";
    }
}

TEST(Sample, LooseEndsTrailAMovingHeadSwingOnPastItsStopAndAreStillAtTheEnd) {
    // The long hold gives the loose ends time to swing and come to rest.
    const AnimationScript script("Dash", Keys(At(0)).To(At(20), 300, Ease::In).Hold(1200));
    const SampledAnimation sampled = Sample(script);
    const auto frameAt = [&](double ms) {
        // Turns a time into the index of the nearest frame.
        return sampled.frames[static_cast<std::size_t>(std::lround(ms / kFrameMs))];
    };
    EXPECT_EQ(sampled.frames.front().dragX, 0);
    EXPECT_LT(frameAt(300).dragX, -2) << "left behind while the head moves right";
    double furthest = 0;
    // Starts just after the move's end at 300 ms, so only the swing past the stop is measured,
    // which has the opposite sign.
    for (double ms = 375; ms <= 900; ms += kFrameMs) {
        furthest = std::max(furthest, frameAt(ms).dragX);
    }
    EXPECT_GT(furthest, 1) << "swings on past the head once it stops";
    // Exactly zero, not merely close, so that the last frame carries no leftover motion.
    EXPECT_EQ(sampled.frames.back().dragX, 0);
    EXPECT_EQ(sampled.frames.back().vx, 0);
}

TEST(AddReturns, BringsBackWhatEndsAwayFromRestAndWhatVanishesThroughShowing) {
    const Pose rest = At(0);
    Pose gone = At(8);
    // Being invisible at the end is what sends Hide and Vanish back through Show rather than
    // through a return of their own.
    gone.visible = 0;
    std::vector<AnimationScript> animations;
    animations.emplace_back("Point", Keys(rest).To(At(8), 300));
    animations.emplace_back("Wave", Keys(rest).To(At(8), 300).To(rest, 300));
    animations.emplace_back("Hide", Keys(rest).To(gone, 300));
    animations.emplace_back("Show", Keys(gone).To(rest, 300));
    animations.emplace_back("Vanish", Keys(rest).To(gone, 300));
    AnimationScript fly("Fly", Keys(rest).To(At(8), 300));
    fly.loop = Keys(At(8)).To(At(9), 300).To(At(8), 300);
    animations.push_back(fly);
    AddReturns(animations, rest, "Show");

    // Six scripts went in and one was added at the end: only Point stops visible, away from rest
    // and without a loop.
    ASSERT_EQ(animations.size(), 7u);
    EXPECT_EQ(animations[0].returnName, "PointReturn");
    EXPECT_EQ(animations[1].returnName, "");
    EXPECT_EQ(animations[2].returnName, "Show");
    EXPECT_EQ(animations[3].returnName, "");
    EXPECT_EQ(animations[4].returnName, "Show");
    EXPECT_EQ(animations[5].returnName, "") << "a loop is brought back by its way out";
    const AnimationScript& back = animations[6];
    EXPECT_EQ(back.name, "PointReturn");
    EXPECT_DOUBLE_EQ(back.intro.At(0).x, 8);
    EXPECT_TRUE(SamePose(back.intro.Last(), rest));
}

TEST(Unrolled, PlaysTheWayInTheLoopRoundsAndTheWayOutThenEnds) {
    AnimationScript fly("Flying", Keys(At(0)).To(At(10), 300));
    fly.loop = Keys(At(10)).To(At(14), 300).To(At(10), 300);
    fly.outro = Keys(At(10)).To(At(0), 300);
    fly.speaking = true;
    const AnimationScript once = Unrolled(fly, "Fly", 2);
    EXPECT_EQ(once.name, "Fly");
    EXPECT_FALSE(once.loop);
    EXPECT_FALSE(once.outro);
    EXPECT_TRUE(once.speaking);
    // The way in, two rounds of 600 ms and the way out make 1800 ms.
    EXPECT_DOUBLE_EQ(once.intro.DurationMs(), 300 + 2 * 600 + 300);
    struct Case {
        double ms;
        double x;
    };
    // The rounds run from 300 to 900 and from 900 to 1500, each with its peak of 14 in the middle;
    // the way out fills the last 300 ms.
    for (const Case& c : {Case{300, 10}, Case{600, 14}, Case{900, 10}, Case{1200, 14},
                          Case{1500, 10}, Case{1800, 0}}) {
        EXPECT_DOUBLE_EQ(once.intro.At(c.ms).x, c.x) << "at " << c.ms << " ms";
    }
}

} // namespace
} // namespace characters
