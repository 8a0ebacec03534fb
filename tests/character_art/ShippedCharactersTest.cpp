// SPDX-License-Identifier: GPL-3.0-or-later
// The characters as the program gets them: the files the build made, read by the engine's own
// reader.
#include "charfile/CharacterFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace characters {
namespace {

// Opens the built character files and checks what a player of them relies on: which animations
// exist, how long frames last, how loops branch and exit, and that movements meet on the rest
// pose. The fixture keeps each opened file in a shared map, and the tests reach it through File
// and Model. Poses are compared by Look, which goes by image names and places and not by pixels.
// The last test stands outside the fixture, as it sets the two characters side by side.
struct Shipped {
    std::string name;
};

// Lets GoogleTest name the character in its messages instead of dumping the struct's bytes.
void PrintTo(const Shipped& shipped, std::ostream* out) {
    *out << shipped.name;
}

// Both characters offer every one of these.
const std::vector<std::string> kRequired{
    "Show",      "Hide",         "RestPose", "Resting",      "Greet",    "Wave",
    "PointLeft", "PointRight",   "PointUp",  "PointDown",    "LookLeft", "LookRight",
    "LookUp",    "LookDown",     "MoveLeft", "MoveRight",    "MoveUp",   "MoveDown",
    "Think",     "Read",         "Write",    "Search",       "Thinking", "Reading",
    "Writing",   "Searching",    "Explain",  "Surprised",    "Sad",      "Pleased",
    "Confused",  "Congratulate", "DoMagic",  "GetAttention", "Blink",    "Idle1",
    "Idle2",     "Idle3",        "Speak"};
// Resting loops as well but is left out: its frames carry no exit frame, which the test of these
// loops demands.
const std::set<std::string> kLooping{"Speak",    "MoveLeft", "MoveRight", "MoveUp",   "MoveDown",
                                     "Thinking", "Reading",  "Writing",   "Searching"};

// Each character file is read once for all its tests.
class ShippedCharacters : public testing::TestWithParam<Shipped> {
protected:
    const charfile::CharacterFile& File() const {
        const std::string& name = GetParam().name;
        if (!files_.count(name)) {
            auto file =
                charfile::CharacterFile::Open(FAMILIAR_BUILD_CHARACTERS "/" + name + ".acs");
            if (!file) {
                // The failure is recorded first, then the throw ends the test: a function
                // returning a reference has nothing to return here, and ASSERT macros work only in
                // void functions.
                ADD_FAILURE() << file.error();
                throw std::runtime_error("the character file did not load");
            }
            // Stored only on success, so after a failed load the next test tries the file again.
            files_[name] = std::move(*file);
        }
        return *files_[name];
    }
    const charfile::CharacterModel& Model() const { return File().Model(); }

    // The image file and place of a frame's layers, to tell whether two frames look the same.
    static std::string Look(const charfile::Frame& frame) {
        // One layer gives text such as "a.png@3,4;". The order of layers counts, and a frame
        // without layers gives an empty string.
        std::string look;
        for (const charfile::ImageLayer& layer : frame.layers) {
            look +=
                layer.file + "@" + std::to_string(layer.x) + "," + std::to_string(layer.y) + ";";
        }
        return look;
    }

    // Static because GoogleTest makes a new fixture object for each test; a plain member would be
    // lost in between.
    inline static std::map<std::string, std::unique_ptr<charfile::CharacterFile>> files_;
};

TEST_P(ShippedCharacters, TheEnginesReaderAcceptsIt) {
    EXPECT_EQ(Model().name, GetParam().name);
    EXPECT_EQ(Model().voice, "en");
    EXPECT_EQ(Model().mouths.size(), static_cast<std::size_t>(charfile::kMouthShapeCount));
}

TEST_P(ShippedCharacters, HasEveryAnimationAndEveryState) {
    for (const std::string& name : kRequired) {
        EXPECT_NE(Model().Find(name), nullptr) << name;
    }
    const charfile::StateAnimations& s = Model().states;
    // These states name a single animation each; gesturing and idling are collections and are only
    // checked for not being empty.
    for (const std::string* state : {&s.showing, &s.hiding, &s.speaking, &s.movingLeft,
                                     &s.movingRight, &s.movingUp, &s.movingDown, &s.resting}) {
        EXPECT_NE(Model().Find(*state), nullptr) << "state '" << *state << "'";
    }
    EXPECT_FALSE(s.gesturing.empty());
    EXPECT_FALSE(s.idling.empty());
}

TEST_P(ShippedCharacters, PlaysAtTwelveFramesASecondOrMore) {
    for (const charfile::Animation& animation : Model().animations) {
        // At rest a frame costs what a character at rest costs.
        if (animation.name == Model().states.resting) {
            continue;
        }
        for (const charfile::Frame& frame : animation.frames) {
            // 83 ms is just over twelve frames a second, 70 ms a little over fourteen.
            EXPECT_GE(frame.durationMs, 70) << animation.name;
            EXPECT_LE(frame.durationMs, 83) << animation.name;
        }
    }
}

// Never pixel-still for long, in few frames: each differs from the one before, round the loop too,
// and the loop ends on the rest pose, where it gives way to what comes next.
TEST_P(ShippedCharacters, RestsInAFewSlowFramesThatNeverStandStill) {
    const charfile::Animation* resting = Model().Find(Model().states.resting);
    ASSERT_NE(resting, nullptr);
    const std::string restLook = Look(Model().Find("RestPose")->frames.front());
    const std::vector<charfile::Frame>& frames = resting->frames;
    // Must hold before the next line, which takes the first branch of the last frame.
    ASSERT_FALSE(frames.back().branches.empty());
    // The loop may begin later than frame 0; any frames before it are then played only once.
    const int loopStart = frames.back().branches.front().toFrame;
    EXPECT_EQ(frames.back().branches.front().percent, 100);
    EXPECT_LE(frames.size(), 16u);
    EXPECT_EQ(Look(frames.front()), restLook);
    EXPECT_EQ(Look(frames.back()), restLook);
    std::int64_t stillMs = 0;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const charfile::Frame& frame = frames[f];
        EXPECT_GE(frame.durationMs, 200) << "frame " << f;
        // After the last frame comes the loop's start, so the join is checked like any other step.
        const charfile::Frame& next = f + 1 < frames.size() ? frames[f + 1] : frames[loopStart];
        // Adds up time for as long as the next frame looks the same, and starts again at 0 on a
        // change. With frames of 250 ms, three look-alike steps in a row reach 750 and pass; a
        // fourth fails.
        stillMs = Look(next) == Look(frame) ? stillMs + frame.durationMs : 0;
        EXPECT_LE(stillMs, 750) << "frame " << f << " stands like the one before";
        // A frame with an exit would have to play its way out first; rest can be left from any
        // frame.
        EXPECT_FALSE(frame.exitFrame.has_value()) << "it gives way at once";
    }
}

TEST_P(ShippedCharacters, NothingIsCutOffByTheFrameEdge) {
    for (const charfile::Animation& animation : Model().animations) {
        for (std::size_t f = 0; f < animation.frames.size(); ++f) {
            for (const charfile::ImageLayer& layer : animation.frames[f].layers) {
                // Each layer is decoded for its size, since a layer itself gives only the file and
                // the place.
                const auto image = File().Image(layer.file);
                ASSERT_TRUE(image) << image.error();
                const QRect placed(QPoint(layer.x, layer.y), image->size());
                // One clear pixel is kept on every side: in a frame 128 wide, a layer may cover
                // columns 1 to 126. A drawing that touches the outermost pixels may have been cut
                // there.
                EXPECT_TRUE(QRect(1, 1, Model().width - 2, Model().height - 2).contains(placed))
                    << animation.name << " frame " << f << " spans (" << placed.left() << ","
                    << placed.top() << ")-(" << placed.right() << "," << placed.bottom() << ")";
            }
        }
    }
}

TEST_P(ShippedCharacters, LoopsRepeatUntilAskedToFinishThenCloseOnTheRestPose) {
    const charfile::Animation* rest = Model().Find("RestPose");
    ASSERT_NE(rest, nullptr);
    for (const std::string& name : kLooping) {
        const charfile::Animation* animation = Model().Find(name);
        ASSERT_NE(animation, nullptr) << name;
        // Becomes the index of the frame that jumps back; -1 means none was found.
        int back = -1;
        for (std::size_t f = 0; f < animation->frames.size(); ++f) {
            const charfile::Frame& frame = animation->frames[f];
            if (!frame.branches.empty()) {
                ASSERT_EQ(frame.branches.size(), 1u) << name;
                EXPECT_EQ(frame.branches[0].percent, 100) << name;
                // Strictly backwards: a frame that branched to itself would stand still instead of
                // looping.
                EXPECT_LT(frame.branches[0].toFrame, static_cast<int>(f)) << name;
                back = static_cast<int>(f);
            }
        }
        ASSERT_GE(back, 0) << name << " does not loop";
        // The frames of the way in are included, so a request to finish can be met at any time up
        // to the jump.
        for (int f = 0; f <= back; ++f) {
            ASSERT_TRUE(animation->frames[f].exitFrame.has_value()) << name << " frame " << f;
            // The exit must lie beyond the jumping frame, otherwise playback would run into the
            // branch and go round again.
            EXPECT_GT(*animation->frames[f].exitFrame, back) << name << " frame " << f;
        }
        EXPECT_EQ(Look(animation->frames.back()), Look(rest->frames.front())) << name;
    }
}

TEST_P(ShippedCharacters, GesturesStartAndEndOnTheRestPose) {
    const charfile::Animation* rest = Model().Find("RestPose");
    ASSERT_NE(rest, nullptr);
    const std::string restLook = Look(rest->frames.front());
    for (const charfile::Animation& animation : Model().animations) {
        // A return takes up where its gesture stopped, and showing starts from nothing, so neither
        // has to begin at rest.
        const bool returning = animation.name.ends_with("Return");
        if (animation.name != Model().states.showing && !returning) {
            EXPECT_EQ(Look(animation.frames.front()), restLook)
                << animation.name << " starts elsewhere";
        }
        // Hiding ends with nothing on screen, so it has no rest pose to end on.
        if (animation.name == Model().states.hiding) {
            continue;
        }
        // An animation that names a return may end anywhere; what counts is then the last frame of
        // the return.
        const charfile::Animation* last = animation.returnAnimation.empty()
                                              ? &animation
                                              : Model().Find(animation.returnAnimation);
        ASSERT_NE(last, nullptr) << animation.name;
        EXPECT_EQ(Look(last->frames.back()), restLook) << animation.name << " ends elsewhere";
    }
}

TEST_P(ShippedCharacters, ComesOutOfNothingAndGoesBackToNothing) {
    const charfile::Animation* show = Model().Find(Model().states.showing);
    const charfile::Animation* hide = Model().Find(Model().states.hiding);
    ASSERT_NE(show, nullptr);
    ASSERT_NE(hide, nullptr);
    // No layers at all means that nothing is drawn.
    EXPECT_TRUE(show->frames.front().layers.empty());
    EXPECT_TRUE(hide->frames.back().layers.empty());
    // Without this, a hiding animation that is empty throughout would pass.
    EXPECT_FALSE(hide->frames.front().layers.empty());
}

// Drawn anew at twice the size: not the 1× image with its pixels doubled, and the same picture
// scaled back down. Told by the rest pose and a mouth.
TEST_P(ShippedCharacters, The2xSetIsDrawnAtItsOwnResolution) {
    ASSERT_FALSE(Model().images2x.empty());
    const charfile::Animation* rest = Model().Find("RestPose");
    ASSERT_NE(rest, nullptr);
    // Takes the first layer of the rest pose and the third mouth image.
    for (const std::string& entry : {rest->frames.front().layers.front().file, Model().mouths[2]}) {
        SCOPED_TRACE(entry);
        const auto single = File().Image(entry);
        const auto twice = File().Image(entry, 2);
        ASSERT_TRUE(single && twice);
        const QImage one = single->convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage two = twice->convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Exactly double, as the loops below read four pixels of the large image for each one of
        // the small.
        ASSERT_EQ(two.size(), one.size() * 2);
        int covered = 0;
        int detailed = 0;
        long long difference = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                // The 2×2 pixels that cover the same spot as one pixel at 1×.
                const QRgb block[4] = {two.pixel(2 * x, 2 * y), two.pixel(2 * x + 1, 2 * y),
                                       two.pixel(2 * x, 2 * y + 1),
                                       two.pixel(2 * x + 1, 2 * y + 1)};
                // The empty surround is skipped, or it would water down both measures.
                if (qAlpha(one.pixel(x, y)) == 0) {
                    continue;
                }
                ++covered;
                // In an image with its pixels merely doubled, all four would be equal and this
                // count would stay at 0.
                detailed += std::any_of(block + 1, block + 4,
                                        [&](QRgb pixel) { return pixel != block[0]; });
                int alpha = 0;
                for (const QRgb pixel : block) {
                    alpha += qAlpha(pixel);
                }
                // Compares the sum of four alphas with four times the single one, which avoids
                // rounding an average: 255, 255, 0 and 0 sum to 510, against 512 for a single
                // alpha of 128, a difference of 2.
                difference += std::abs(alpha - 4 * qAlpha(one.pixel(x, y)));
            }
        }
        ASSERT_GT(covered, 0);
        EXPECT_GT(detailed, covered / 10) << "blocks of four with detail of their own";
        // A block can differ by 4 × 255 at most, so this is the share of the greatest possible
        // difference, kept under one percent.
        EXPECT_LT(static_cast<double>(difference) / (4 * 255.0 * covered), 0.01)
            << "the outline in the same place";
    }
}

TEST_P(ShippedCharacters, SpeakingFramesCarryTheMouthInsideTheFrame) {
    const charfile::Animation* speak = Model().Find(Model().states.speaking);
    ASSERT_NE(speak, nullptr);
    // The first mouth gives the size that is tested at every place.
    const auto image = File().Image(Model().mouths.front());
    ASSERT_TRUE(image) << image.error();
    const QImage& mouth = *image;
    for (const charfile::Frame& frame : speak->frames) {
        // An assertion, since the mouth's place is read right after it.
        ASSERT_TRUE(frame.mouth.has_value());
        // The mouth may touch the frame's edge, unlike the layers, which must keep a pixel away.
        EXPECT_TRUE(QRect(0, 0, Model().width, Model().height)
                        .contains(QRect(QPoint(frame.mouth->x, frame.mouth->y), mouth.size())));
    }
}

// Opens the file by itself, as the fixture's map is tied to the parameter of a parameterized test.
std::vector<std::string> AnimationNames(const std::string& character) {
    const auto file =
        charfile::CharacterFile::Open(FAMILIAR_BUILD_CHARACTERS "/" + character + ".acs");
    std::vector<std::string> names;
    if (!file) {
        ADD_FAILURE() << file.error();
        // An empty list, with the failure already recorded, lets the caller go on.
        return names;
    }
    for (const charfile::Animation& animation : (*file)->Model().animations) {
        names.push_back(animation.name);
    }
    return names;
}

TEST(ShippedSet, BothCharactersListTheSameAnimations) {
    const std::vector<std::string> genie = AnimationNames("Genie");
    // Two empty lists would be equal, so the comparison below says something only after this.
    EXPECT_FALSE(genie.empty());
    // Compares the order as well as the names.
    EXPECT_EQ(genie, AnimationNames("Robot"));
}

INSTANTIATE_TEST_SUITE_P(Both, ShippedCharacters,
                         testing::Values(Shipped{"Genie"}, Shipped{"Robot"}),
                         [](const testing::TestParamInfo<Shipped>& info) {
                             // Becomes part of the test's name, where GoogleTest allows only
                             // letters, digits and underscores.
                             return info.param.name;
                         });

} // namespace
} // namespace characters
