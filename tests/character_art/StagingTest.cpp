// SPDX-License-Identifier: GPL-3.0-or-later
// Staging, what makes a gesture read at a glance: no arm or hand is drawn over an eye, the nose
// or the mouth, in any frame of any animation; and a look or a point carries the head or the
// hand far enough to be seen.
#include "CharacterDesign.h"
#include "Travel.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace characters {
namespace {

const char* const kFeatureNames[] = {"eye", "eye", "nose", "mouth"};

// "Greet: frames 5-7 right hand over mouth" for each run of frames where a limb hides a feature.
std::vector<std::string> HiddenFeatures(const CharacterDesign& character) {
    std::vector<std::string> found;
    for (const AnimationScript& animation : character.animations) {
        const SampledAnimation sampled = Sample(animation);
        std::map<std::string, std::vector<int>> frames;
        for (std::size_t f = 0; f < sampled.frames.size(); ++f) {
            const Landmarks marks = character.art->Locate(sampled.frames[f]);
            for (std::size_t i = 0; i < marks.features.size(); ++i) {
                const Disc& feature = marks.features[i];
                QPainterPath disc;
                disc.addEllipse(feature.centre, feature.radius, feature.radius);
                const bool noseless = marks.features.size() == 3 && i == 2;
                const std::string name = kFeatureNames[noseless ? 3 : i];
                for (auto [side, limb] :
                     {std::pair{"left", &marks.left}, std::pair{"right", &marks.right}}) {
                    for (auto [part, path] :
                         {std::pair{"arm", &limb->arm}, std::pair{"hand", &limb->hand}}) {
                        if (path->intersects(disc)) {
                            frames[std::string(side) + " " + part + " over " + name].push_back(
                                static_cast<int>(f));
                        }
                    }
                }
            }
        }
        for (const auto& [what, at] : frames) {
            std::ostringstream line;
            line << animation.name << ": " << what << " in frames " << at.front() << "-"
                 << at.back();
            found.push_back(line.str());
        }
    }
    return found;
}

TEST(Staging, NoLimbHidesAnEyeTheNoseOrTheMouth) {
    for (const CharacterDesign& character : {MakeGenie(), MakeRobot()}) {
        for (const std::string& problem : HiddenFeatures(character)) {
            ADD_FAILURE() << character.name << " " << problem;
        }
    }
}

TEST(Staging, LooksTurnTheHeadAndPointsReachOutFarEnoughToRead) {
    struct Case {
        const char* animation;
        // The least travel, in pixels, of the head and, for a point, of the pointing hand.
        double head;
        double hand;
        bool rightHand;
    };
    for (const CharacterDesign& character : {MakeGenie(), MakeRobot()}) {
        for (const Case& c : {Case{"LookLeft", 10, 0, false}, Case{"LookRight", 10, 0, true},
                              Case{"LookUp", 6, 0, true}, Case{"LookDown", 6, 0, true},
                              Case{"PointLeft", 8, 30, false}, Case{"PointRight", 8, 30, true},
                              Case{"PointUp", 6, 40, true}, Case{"PointDown", 10, 20, true}}) {
            const AnimationScript* script = character.Find(c.animation);
            ASSERT_NE(script, nullptr) << character.name << " " << c.animation;
            const Travel travel = MeasureTravel(*character.art, *script);
            EXPECT_GE(travel.head, c.head) << character.name << " " << c.animation;
            if (c.hand > 0) {
                EXPECT_GE(c.rightHand ? travel.rightHand : travel.leftHand, c.hand)
                    << character.name << " " << c.animation;
            }
        }
    }
}

} // namespace
} // namespace characters
