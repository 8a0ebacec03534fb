// SPDX-License-Identifier: GPL-3.0-or-later
// The characters the build ships, played on the engine's clock as the animation list plays
// them: each gesture comes back to rest on its own, but for those named for going on, and the
// idles come back after it.
#include "EngineTest.h"
#include "text/Utf.h"

#include "stage/CharacterStage.h"

namespace enginetest {
namespace {

constexpr std::int64_t kStepMs = 25;
// The longest a gesture may take, with its return, to come back to rest.
constexpr std::int64_t kGestureMaxMs = 10'000;
// Longer than any rest before an idle, with the round of the resting loop it waits for.
constexpr std::int64_t kRestMaxMs = 29'000;

// The match is on the exact lower-case ending: a name such as "Thinking" goes on, while "Think"
// has to end by itself.
bool GoesOn(const std::string& name) {
    return name.ends_with("ing");
}

class ShippedCharacterPlayTest : public EngineTest,
                                 public testing::WithParamInterface<const char*> {
protected:
    // The constructor runs before SetUp, so the folder is in place when SetUp asks for the file.
    ShippedCharacterPlayTest() {
        services_.loader = nullptr;
        services_.characterFolders = {FAMILIAR_BUILD_CHARACTERS};
    }

    void SetUp() override {
        // The parameter is the file name without its extension, so "Genie" loads Genie.acs. The id
        // "C" given here is the one the character is fetched by below.
        ASSERT_EQ(Load(u"C", Utf8ToUtf16(std::string(GetParam()) + ".acs")), S_OK)
            << Utf16ToUtf8(LastError());
        ComPtr<IAgentCtlCharacter> plain;
        ASSERT_EQ(Characters()->Character(WideString(u"C").Get(), plain.Put()), S_OK);
        ASSERT_EQ(plain.As(character_), S_OK);
        ComPtr<IAgentCtlRequest> show;
        ASSERT_EQ(character_->Show(OleVariant(1).Raw(), show.Put()), S_OK);
        // The test has not advanced the clock yet, so this showing has to be complete at once.
        ASSERT_EQ(Status(show), RequestComplete);
        WaitForFrames();
        // Taken once the frames are ready and before any gesture plays; a picture taken later
        // could hold part of a gesture and spoil every AtRest comparison.
        rest_ = DisplayOf(character_).ShownImage();
        ASSERT_FALSE(rest_.isNull());
    }
    void TearDown() override { character_ = nullptr; }

    const charfile::CharacterModel& Model() {
        // A cast to a reference throws std::bad_cast if the object is of another class, so there
        // is no null to check for.
        return dynamic_cast<engine::AgentCharacter&>(*character_.Get()).Stage()->Model();
    }
    bool AtRest() { return DisplayOf(character_).ShownImage() == rest_; }
    // Runs the clock until `request` is over or `limitMs` has gone by; gives the time taken.
    std::int64_t RunUntilOver(const ComPtr<IAgentCtlRequest>& request, std::int64_t limitMs) {
        std::int64_t ms = 0;
        while (ms < limitMs &&
               (Status(request) == RequestPending || Status(request) == RequestInProgress)) {
            Advance(kStepMs, kStepMs);
            ms += kStepMs;
        }
        return ms;
    }

    ComPtr<IAgentCtlCharacterEx> character_;
    QImage rest_;
};

TEST_P(ShippedCharacterPlayTest, EveryListedGestureEndsOnItsOwnAtRest) {
    for (const charfile::Animation& animation : Model().animations) {
        if (GoesOn(animation.name)) {
            continue;
        }
        const ComPtr<IAgentCtlRequest> played = Play(character_, Utf8ToUtf16(animation.name));
        const std::int64_t tookMs = RunUntilOver(played, kGestureMaxMs);
        EXPECT_EQ(Status(played), RequestComplete)
            << animation.name << " still plays after " << tookMs << " ms";
        EXPECT_TRUE(AtRest()) << animation.name << " ends on "
                              << DisplayOf(character_).ShownAnimation()->name << " frame "
                              << DisplayOf(character_).ShownFrame();
    }
}

TEST_P(ShippedCharacterPlayTest, GesturesNamedForGoingOnGoOnUntilStoppedThenComeToRest) {
    int going = 0;
    for (const charfile::Animation& animation : Model().animations) {
        if (!GoesOn(animation.name)) {
            continue;
        }
        ++going;
        const ComPtr<IAgentCtlRequest> played = Play(character_, Utf8ToUtf16(animation.name));
        // Three times the longest time allowed to a gesture that ends, so one that merely runs
        // long would not pass as going on.
        Advance(30'000, kStepMs);
        EXPECT_EQ(Status(played), RequestInProgress) << animation.name;
        ASSERT_EQ(StopRequest(character_, played), S_OK);
        // Stopping the request does not by itself prove a return, so a rest pose is played and
        // timed like an ordinary gesture.
        const ComPtr<IAgentCtlRequest> rest = Play(character_, u"RestPose");
        const std::int64_t tookMs = RunUntilOver(rest, kGestureMaxMs);
        EXPECT_EQ(Status(rest), RequestComplete) << animation.name << ": " << tookMs << " ms";
        EXPECT_TRUE(AtRest()) << animation.name;
    }
    // Without this count the test would pass for a character with no such gesture, having checked
    // nothing.
    EXPECT_GE(going, 1);
}

TEST_P(ShippedCharacterPlayTest, IdlesComeBackAfterAGesture) {
    const ComPtr<IAgentCtlRequest> think = Play(character_, u"Think");
    RunUntilOver(think, kGestureMaxMs);
    ASSERT_EQ(Status(think), RequestComplete);
    const std::vector<std::string>& idling = Model().states.idling;
    bool idled = false;
    for (std::int64_t ms = 0; ms < kRestMaxMs && !idled; ms += 100) {
        Advance(100, 100);
        // The idle is sampled every 100 ms and the loop stops at the first one seen, so a short
        // idle between two samples could be missed.
        idled = std::find(idling.begin(), idling.end(), ShownAnimation(character_)) != idling.end();
    }
    EXPECT_TRUE(idled);
}

// The name function labels the cases "Genie" and "Robot" in place of an index. GoogleTest allows
// only letters, digits and underscores there, which limits the file names that can be added.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedCharacterPlayTest, testing::Values("Genie", "Robot"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace enginetest
