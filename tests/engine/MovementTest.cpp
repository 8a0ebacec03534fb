// MoveTo: a glide at the pace asked for, with the moving animation of its direction.
#include "EngineTest.h"

namespace enginetest {
namespace {

class MovementTest : public EngineTest {
protected:
    void SetUp() override {
        character_ = LoadTester();
        ComPtr<IAgentCtlRequest> show;
        ASSERT_EQ(character_->Show(OleVariant(1).Raw(), show.Put()), S_OK);
    }
    void TearDown() override { character_ = nullptr; }

    ComPtr<IAgentCtlRequest> MoveTo(SHORT x, SHORT y, LONG speed) {
        ComPtr<IAgentCtlRequest> request;
        EXPECT_EQ(character_->MoveTo(x, y, OleVariant(speed).Raw(), request.Put()), S_OK);
        return request;
    }
    QPoint Where() {
        SHORT left = 0;
        SHORT top = 0;
        EXPECT_EQ(character_->get_Left(&left), S_OK);
        EXPECT_EQ(character_->get_Top(&top), S_OK);
        return {left, top};
    }

    ComPtr<IAgentCtlCharacterEx> character_;
};

TEST_F(MovementTest, GlidesAtWalkingPaceThroughIntermediatePlacesToTheTarget) {
    const ComPtr<IAgentCtlRequest> move = MoveTo(300, 0, 1);
    EXPECT_EQ(ShownAnimation(character_), "MoveRight");
    Advance(500);
    const QPoint halfway = Where();
    EXPECT_NEAR(halfway.x(), 150, 15) << "about 300 pixels a second";
    EXPECT_EQ(halfway.y(), 0);
    EXPECT_EQ(Status(move), RequestInProgress);
    EXPECT_EQ(DisplayOf(character_).Window()->pos(), halfway) << "the window goes along";

    Advance(600);
    EXPECT_EQ(Where(), QPoint(300, 0));
    EXPECT_EQ(Status(move), RequestComplete);
}

TEST_F(MovementTest, HigherSpeedIsFasterAndZeroJumps) {
    MoveTo(300, 0, 3);
    Advance(400);
    EXPECT_EQ(Where(), QPoint(300, 0));

    const ComPtr<IAgentCtlRequest> jump = MoveTo(-50, 70, 0);
    EXPECT_EQ(Where(), QPoint(-50, 70));
    EXPECT_EQ(Status(jump), RequestComplete);
}

TEST_F(MovementTest, PlaysTheMovingAnimationOfTheMainDirection) {
    struct Case {
        SHORT x, y;
        const char* animation;
    };
    for (const Case& move : {Case{-200, 10, "MoveLeft"}, Case{-190, 300, "MoveDown"},
                             Case{-180, -100, "MoveUp"}, Case{100, -90, "MoveRight"}}) {
        MoveTo(move.x, move.y, 1);
        Advance(40);
        EXPECT_EQ(ShownAnimation(character_), move.animation) << move.x << "," << move.y;
        Advance(3000, 50);
        EXPECT_EQ(Where(), QPoint(move.x, move.y));
    }
}

TEST_F(MovementTest, AcceptsTheWholeSixteenBitRange) {
    for (const QPoint target : {QPoint(-32768, -32768), QPoint(32767, 32767), QPoint(-1, 5)}) {
        const ComPtr<IAgentCtlRequest> move =
            MoveTo(static_cast<SHORT>(target.x()), static_cast<SHORT>(target.y()), 0);
        EXPECT_EQ(Status(move), RequestComplete);
        EXPECT_EQ(Where(), target);
        EXPECT_EQ(DisplayOf(character_).Window()->pos(), target);
    }
}

TEST_F(MovementTest, StoppedMoveStaysWhereItGot) {
    const ComPtr<IAgentCtlRequest> move = MoveTo(0, 600, 1);
    Advance(1000);
    ASSERT_EQ(StopRequest(character_, move), S_OK);
    const QPoint stopped = Where();
    EXPECT_GT(stopped.y(), 200);
    EXPECT_LT(stopped.y(), 400);
    Advance(2000);
    EXPECT_EQ(Where(), stopped);
    EXPECT_EQ(Status(move), RequestInterrupted);
}

TEST_F(MovementTest, SpeedMustBeAnInteger) {
    ComPtr<IAgentCtlRequest> request;
    EXPECT_EQ(character_->MoveTo(10, 10, OleVariant(WideString(u"fast")).Raw(), request.Put()),
              DISP_E_TYPEMISMATCH);
    EXPECT_FALSE(LastError().empty());
    EXPECT_EQ(Where(), QPoint(0, 0));
}

} // namespace
} // namespace enginetest
