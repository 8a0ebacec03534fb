// SPDX-License-Identifier: GPL-3.0-or-later
// MoveTo: a glide as long as the pace asked for, with the moving animation of its direction.
#include "EngineTest.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace enginetest {
namespace {

class MovementTest : public EngineTest {
protected:
    // The tests start from a shown character at (0, 0), the place SpeedMustBeAnInteger expects to
    // find unchanged.
    void SetUp() override {
        character_ = LoadTester();
        ComPtr<IAgentCtlRequest> show;
        ASSERT_EQ(character_->Show(OleVariant(1).Raw(), show.Put()), S_OK);
    }
    void TearDown() override { character_ = nullptr; }

    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void; the
    // same goes for Where.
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

// 300 pixels at speed 1 take 1000 ms. An even pace would stand at 30 after 100 ms, so staying
// below 15 shows the easing; at 500 ms the glide is halfway, and at 1100 ms it is over.
TEST_F(MovementTest, GlidesAtWalkingPaceThroughIntermediatePlacesToTheTarget) {
    const ComPtr<IAgentCtlRequest> move = MoveTo(300, 0, 1);
    EXPECT_EQ(ShownAnimation(character_), "MoveRight");
    Advance(100);
    EXPECT_LT(Where().x(), 15) << "easing out of the start, slower than 300 pixels a second";
    Advance(400);
    const QPoint halfway = Where();
    EXPECT_NEAR(halfway.x(), 150, 15) << "about 300 pixels a second";
    // Its arc would rise above the top of the desktop.
    EXPECT_EQ(halfway.y(), 0);
    EXPECT_EQ(Status(move), RequestInProgress);
    EXPECT_EQ(DisplayOf(character_).Window()->pos(), halfway) << "the window goes along";

    Advance(600);
    EXPECT_EQ(Where(), QPoint(300, 0));
    EXPECT_EQ(Status(move), RequestComplete);
}

TEST_F(MovementTest, HigherSpeedIsFasterAndZeroJumps) {
    // 300 pixels at speed 3 take about 333 ms, so 400 ms are enough. The jump below must be
    // complete without any time passing.
    MoveTo(300, 0, 3);
    Advance(400);
    EXPECT_EQ(Where(), QPoint(300, 0));

    const ComPtr<IAgentCtlRequest> jump = MoveTo(50, 70, 0);
    EXPECT_EQ(Where(), QPoint(50, 70));
    EXPECT_EQ(Status(jump), RequestComplete);
}

TEST_F(MovementTest, PlaysTheMovingAnimationOfTheMainDirection) {
    struct Case {
        SHORT x, y;
        const char* animation;
    };
    MoveTo(400, 300, 0);
    // The order matters, as each move starts where the last one ended. From (400, 300) to (200,
    // 310) is 200 left and 10 down, so MoveLeft; from there to (210, 550) is 10 right and 240
    // down, so MoveDown. That longest leg takes about 800 ms, well within the 3000 ms.
    for (const Case& move : {Case{200, 310, "MoveLeft"}, Case{210, 550, "MoveDown"},
                             Case{220, 450, "MoveUp"}, Case{420, 360, "MoveRight"}}) {
        MoveTo(move.x, move.y, 1);
        Advance(40);
        EXPECT_EQ(ShownAnimation(character_), move.animation) << move.x << "," << move.y;
        Advance(3000, 50);
        EXPECT_EQ(Where(), QPoint(move.x, move.y));
    }
}

// Where the pixels of `image` that show lie.
QRect Figure(const QImage& image) {
    // A null rectangle adds nothing to a union, so the first visible pixel sets the bounds, and a
    // wholly transparent image gives a null rectangle.
    QRect figure;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                figure |= QRect(x, y, 1, 1);
            }
        }
    }
    return figure;
}

TEST_F(MovementTest, APlaceOffTheDesktopKeepsTheWholeFigureOnItUpToItsEdges) {
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // The tester's figure fills the left half of its window: the right half may lie off.
    WaitForFrames();
    const QRect figure = Figure(DisplayOf(character_).ShownImage());
    // With a figure as wide as the window, this test could not tell keeping the figure on the
    // desktop from keeping the window on it.
    ASSERT_LT(figure.width(), DisplayOf(character_).Window()->width());
    // QRect's bottomRight is the last pixel inside, for both rectangles, so the difference is the
    // window position that puts the figure's last pixel on the desktop's last.
    const QPoint farCorner = desktop.bottomRight() - figure.bottomRight();
    struct Case {
        QPoint target;
        QPoint place;
    };
    // A jump and a glide must end at the same place. An axis that is within bounds keeps its
    // value: (20000, 100) changes only in x. A target just inside the right edge is moved too,
    // because the figure would hang over.
    for (const LONG speed : {0, 1}) {
        for (const Case& move : {
                 Case{{-500, -300}, desktop.topLeft() - figure.topLeft()},
                 Case{{5000, 5000}, farCorner},
                 Case{{20000, 100}, {farCorner.x(), 100}},
                 Case{{100, -32768}, {100, desktop.top() - figure.top()}},
                 Case{{desktop.right() - 2, 40}, {farCorner.x(), 40}},
                 Case{{120, 200}, {120, 200}},
             }) {
            const ComPtr<IAgentCtlRequest> request = MoveTo(
                static_cast<SHORT>(move.target.x()), static_cast<SHORT>(move.target.y()), speed);
            Advance(5000, 50);
            EXPECT_EQ(Status(request), RequestComplete);
            EXPECT_EQ(Where(), move.place) << move.target.x() << "," << move.target.y();
            EXPECT_EQ(DisplayOf(character_).Window()->pos(), move.place);
        }
    }
}

TEST_F(MovementTest, APlaceKeepsTheFigureAtRestWhateverFrameIsOnShow) {
    engine::CharacterDisplay& display = DisplayOf(character_);
    WaitForFrames();
    display.SetPosition({5000, 5000});
    const QPoint atRest = display.Position();
    const QRect restFigure = Figure(display.ShownImage());
    // The loop's second frame draws the figure a pixel to the right.
    const ComPtr<IAgentCtlRequest> loop = Play(character_, u"Loop");
    // Waits up to 1000 ms in steps of 10 for the second frame, index 1. The two checks after it
    // make sure that the figure on show really differs from the one at rest.
    for (int step = 0; step < 100 && display.ShownFrame() != 1; ++step) {
        Advance(10);
    }
    ASSERT_EQ(display.ShownFrame(), 1);
    ASSERT_NE(Figure(display.ShownImage()), restFigure);
    // Leaves the corner first, so that the second call has to work the place out again with the
    // other frame on show.
    display.SetPosition({0, 0});
    display.SetPosition({5000, 5000});
    EXPECT_EQ(display.Position(), atRest);
}

TEST_F(MovementTest, AMoveAfterOneOffTheDesktopStartsWhereTheCharacterIs) {
    MoveTo(20000, 500, 0);
    const QPoint from = Where();
    // The same glide as from any place on screen: its length is the distance on screen.
    const double distance = std::hypot(600 - from.x(), 400 - from.y());
    const ComPtr<IAgentCtlRequest> move = MoveTo(600, 400, 1);
    EXPECT_EQ(ShownAnimation(character_), "MoveLeft");
    Advance(static_cast<std::int64_t>(distance / 0.3) / 2);
    const QPoint halfway = Where();
    EXPECT_NEAR(halfway.x(), (from.x() + 600) / 2, 15);
    EXPECT_NEAR(halfway.y(), (from.y() + 400) / 2, 15);
    // The extra 50 ms make up for the fractions cut off in both halves.
    Advance(static_cast<std::int64_t>(distance / 0.3) / 2 + 50);
    EXPECT_EQ(Status(move), RequestComplete);
    EXPECT_EQ(Where(), QPoint(600, 400));
}

TEST_F(MovementTest, StoppedMoveStaysWhereItGot) {
    const ComPtr<IAgentCtlRequest> move = MoveTo(0, 600, 1);
    // 600 pixels take 2000 ms, so the stop comes near 300, between the two bounds. The 2000 ms
    // that follow would be enough to finish the way if the glide still ran.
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
    // A text that is no number must be refused with a message, and the character must not have
    // moved.
    EXPECT_EQ(character_->MoveTo(10, 10, OleVariant(WideString(u"fast")).Raw(), request.Put()),
              DISP_E_TYPEMISMATCH);
    EXPECT_FALSE(LastError().empty());
    EXPECT_EQ(Where(), QPoint(0, 0));
}

} // namespace
} // namespace enginetest
