// SPDX-License-Identifier: GPL-3.0-or-later
// One animation on its own: branch percentages, the exit path, frames of no length.
#include "stage/AnimationPlayer.h"

#include <gtest/gtest.h>

namespace {

using charfile::Animation;
using charfile::Frame;
using engine::AnimationPlayer;

// Drives a player through small hand-made animations and checks which frame it is on, whether it
// has ended and when its frame ends. Frames gives an animation nothing but durations; a test adds
// branches and exit frames before it makes the player from the animation, a seeded generator and a
// start time. Time is whatever the test passes to Advance or Finish, so results don't depend on
// the machine's clock. Landings repeats the first choice many times for the tests about chance.
Animation Frames(std::vector<int> durations) {
    Animation animation;
    // Not `= "A"`: g++ 12 at -O3 warns falsely (-Wrestrict) on that assignment.
    animation.name = std::string(1, 'A');
    for (int duration : durations) {
        Frame frame;
        frame.durationMs = duration;
        animation.frames.push_back(frame);
    }
    return animation;
}

// Where the animation goes after frame 0, over many runs.
std::map<int, int> Landings(const Animation& animation, int runs, std::uint32_t seed) {
    // One generator serves the whole series: seeding it anew for each run would repeat the same
    // choice every time.
    std::mt19937 random(seed);
    std::map<int, int> landings;
    for (int run = 0; run < runs; ++run) {
        AnimationPlayer player(animation, random, 0);
        // Frame 0 must last 10 ms here, so that this step ends it and makes exactly one choice.
        player.Advance(10);
        // An animation that ended is counted under -1, which no frame index can be.
        ++landings[player.Ended() ? -1 : player.FrameIndex()];
    }
    return landings;
}

TEST(AnimationPlayer, BranchesAreTakenByTheirPercentages) {
    Animation animation = Frames({10, 10, 10, 10});
    // The two branches take 30 + 50 = 80 percent; the other 20 fall through to the next frame, 1.
    animation.frames[0].branches = {{2, 30}, {3, 50}};
    constexpr int kRuns = 20000;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const std::map<int, int> landings = Landings(animation, kRuns, seed);
        // The margin is 400 runs, so 5600 to 6400 pass here. The standard deviation is about 71 at
        // most, which leaves chance more than five of them. A landing that never happened makes
        // at() throw, which fails the test too.
        EXPECT_NEAR(landings.at(2), kRuns * 0.30, kRuns * 0.02) << "seed " << seed;
        EXPECT_NEAR(landings.at(3), kRuns * 0.50, kRuns * 0.02) << "seed " << seed;
        EXPECT_NEAR(landings.at(1), kRuns * 0.20, kRuns * 0.02) << "the rest goes on";
    }
}

TEST(AnimationPlayer, SameSeedSameChoices) {
    Animation animation = Frames({10, 10, 10});
    animation.frames[0].branches = {{2, 50}};
    EXPECT_EQ(Landings(animation, 200, 42), Landings(animation, 200, 42));
}

TEST(AnimationPlayer, FramesLastTheirDurationsAndTheAnimationEndsAfterTheLast) {
    const Animation animation = Frames({100, 50});
    std::mt19937 random(1);
    AnimationPlayer player(animation, random, 1000);
    // Starting at 1000, frame 0 holds 1000 to 1099 and frame 1 holds 1100 to 1149: the end time of
    // a frame already belongs to what follows.
    player.Advance(1099);
    EXPECT_EQ(player.FrameIndex(), 0);
    EXPECT_EQ(player.FrameEndMs(), 1100);
    player.Advance(1100);
    EXPECT_EQ(player.FrameIndex(), 1);
    player.Advance(1149);
    EXPECT_FALSE(player.Ended());
    player.Advance(1150);
    EXPECT_TRUE(player.Ended());
    EXPECT_EQ(player.FrameEndMs(), 1150) << "when it ended";
}

TEST(AnimationPlayer, FinishWithoutAnExitFrameEndsAtOnce) {
    const Animation animation = Frames({100, 100});
    std::mt19937 random(1);
    AnimationPlayer player(animation, random, 0);
    // Frame 0 would last until 100; with no exit frame to go to, the player doesn't wait for it.
    player.Finish(30);
    EXPECT_TRUE(player.Ended());
}

TEST(AnimationPlayer, ExitPathIgnoresBranchesAndEnds) {
    // 0 <-> 1 loop for ever; the exit goes 0 -> 2 -> 3, and 3 exits back to 2, which must not
    // make the exit path loop.
    Animation animation = Frames({10, 10, 10, 10});
    animation.frames[1].branches = {{0, 100}};
    animation.frames[0].exitFrame = 2;
    // Followed on the way out, this branch would lead back to frame 0 and into the loop again.
    animation.frames[2].branches = {{0, 100}};
    animation.frames[3].exitFrame = 2;
    std::mt19937 random(1);
    AnimationPlayer player(animation, random, 0);
    // A hundred frames of 10 ms bring the loop back to frame 0, the one whose exit leads to 2.
    player.Advance(1000);
    ASSERT_FALSE(player.Ended());
    player.Finish(1000);
    std::vector<int> path;
    // The bound on now makes an exit path that loops fail the test instead of hanging it.
    for (std::int64_t now = 1000; !player.Ended() && now < 2000; now += 10) {
        path.push_back(player.FrameIndex());
        player.Advance(now + 10);
    }
    EXPECT_TRUE(player.Ended());
    EXPECT_EQ(path, (std::vector<int>{2, 3}));
}

TEST(AnimationPlayer, AWaitingRequestTurnsTheLoopIntoItsExit) {
    Animation animation = Frames({10, 10, 10});
    animation.frames[1].branches = {{0, 100}};
    animation.frames[1].exitFrame = 2;
    std::mt19937 random(1);
    AnimationPlayer player(animation, random, 0);
    player.Advance(95);
    EXPECT_FALSE(player.Ended()) << "loops while nothing waits";
    player.SetGivingWay(true);
    player.Advance(125);
    EXPECT_EQ(player.FrameIndex(), 2);
    player.Advance(135);
    EXPECT_TRUE(player.Ended());
}

TEST(AnimationPlayer, ALoopWithoutExitGoesOnToItsEndWhenARequestWaits) {
    Animation animation = Frames({10, 10, 10});
    animation.frames[1].branches = {{0, 100}};
    // Frame 1 always branches back and has no exit, so with a request waiting it must fall through
    // to frame 2 at 20 ms.
    std::mt19937 random(1);
    AnimationPlayer player(animation, random, 0);
    player.SetGivingWay(true);
    player.Advance(20);
    EXPECT_EQ(player.FrameIndex(), 2);
    player.Advance(30);
    EXPECT_TRUE(player.Ended());
}

TEST(AnimationPlayer, ACycleOfEmptyFramesEndsInsteadOfSpinning) {
    Animation animation = Frames({0, 0});
    animation.frames[1].branches = {{0, 100}};
    std::mt19937 random(1);
    AnimationPlayer player(animation, random, 0);
    // The cycle takes no time, so waiting for a frame that outlasts the given time would never
    // finish.
    player.Advance(0);
    EXPECT_TRUE(player.Ended());
}

TEST(AnimationPlayer, ALongClockJumpDoesNotReplayEveryFrame) {
    Animation animation = Frames({1, 1});
    animation.frames[1].branches = {{0, 100}};
    std::mt19937 random(1);
    AnimationPlayer player(animation, random, 0);
    // A day is 86,400,000 ms, as many steps if every 1 ms frame were played; the frame end checked
    // below shows that the player still caught up.
    player.Advance(24LL * 3600 * 1000);
    EXPECT_FALSE(player.Ended());
    EXPECT_GT(player.FrameEndMs(), 24LL * 3600 * 1000);
}

} // namespace
