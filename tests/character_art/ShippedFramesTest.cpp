// SPDX-License-Identifier: GPL-3.0-or-later
// Every frame of the shipped character files, composed from its layers as the engine composes
// them, is the frame the generator draws whole, at 1× and at 2×.
#include "CharacterDesign.h"
#include "FrameRenderer.h"
#include "MouthPlacement.h"
#include "charfile/CharacterFile.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace characters {
namespace {

// Source-over on premultiplied pixels rounds each layer it draws.
constexpr int kTolerance = 2;

// Checks the shipped Genie and Robot files pixel by pixel against the code that draws them. The
// test opens a built file, pairs its animations and frames by index with the frames sampled from
// the design's scripts, and queues the pairs. Worker threads then take pairs from the queue, draw
// the state whole, compose the file's layers at both scales and compare the pictures. The queue is
// complete before the first thread starts and does not change afterwards; the workers share it,
// the open file, a counter and a locked list of failures.
struct Pending {
    const charfile::Frame* frame;
    FrameState state;
    std::string where;
};

// The frame as the engine composes it from the file's images at `scale`.
QImage Composed(const charfile::CharacterFile& file, const charfile::Frame& frame, int scale,
                std::map<std::string, QImage>& decoded) {
    QImage canvas(file.Model().width * scale, file.Model().height * scale,
                  QImage::Format_ARGB32_Premultiplied);
    // With this ratio the painter works in 1× units, so the layer offsets serve both scales as
    // they stand: at scale 2 a layer at (3, 4) starts at pixel (6, 8).
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    for (const charfile::ImageLayer& layer : frame.layers) {
        // The scale is part of the key because one name stands for a different picture at 1× and
        // at 2×. An image that cannot be read is kept as a null QImage, which draws nothing, so
        // its failure surfaces through the pixel comparison.
        auto [at, added] = decoded.try_emplace(layer.file + "@" + std::to_string(scale));
        if (added) {
            const auto image = file.Image(layer.file, scale);
            at->second = image ? *image : QImage();
        }
        painter.drawImage(layer.x, layer.y, at->second);
    }
    return canvas;
}

// The largest difference of one channel between the two pictures, and where it is.
struct Difference {
    int largest = 0;
    QPoint at;
};

// Walks the size of `drawn`, so `composed` must be at least as large. Channels are compared
// premultiplied, the form in which the layers were blended.
Difference Compare(const QImage& composed, const QImage& drawn) {
    const QImage whole = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Difference difference;
    for (int y = 0; y < whole.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(composed.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        for (int x = 0; x < whole.width(); ++x) {
            const int largest = std::max(
                {std::abs(qAlpha(a[x]) - qAlpha(b[x])), std::abs(qRed(a[x]) - qRed(b[x])),
                 std::abs(qGreen(a[x]) - qGreen(b[x])), std::abs(qBlue(a[x]) - qBlue(b[x]))});
            // Strictly greater: among equal differences the first one, row by row, is reported.
            if (largest > difference.largest) {
                difference = {largest, QPoint(x, y)};
            }
        }
    }
    return difference;
}

class ShippedFrames : public testing::TestWithParam<CharacterDesign (*)()> {};

TEST_P(ShippedFrames, ComposeToTheWholeDrawingAtBothScales) {
    const CharacterDesign character = GetParam()();
    const auto file =
        charfile::CharacterFile::Open(FAMILIAR_BUILD_CHARACTERS "/" + character.name + ".acs");
    ASSERT_TRUE(file) << file.error();
    const charfile::CharacterModel& model = (*file)->Model();
    // Both lists are indexed together below, so their sizes must agree before the loop starts; the
    // frame counts are held to the same rule.
    ASSERT_EQ(model.animations.size(), character.animations.size());

    std::vector<Pending> frames;
    for (std::size_t a = 0; a < character.animations.size(); ++a) {
        const AnimationScript& script = character.animations[a];
        const charfile::Animation& animation = model.animations[a];
        ASSERT_EQ(animation.name, script.name);
        const SampledAnimation sampled = Sample(script);
        ASSERT_EQ(animation.frames.size(), sampled.frames.size()) << script.name;
        for (std::size_t f = 0; f < sampled.frames.size(); ++f) {
            const FrameState state = script.speaking
                                         ? WithMouthOnPixel(*character.art, sampled.frames[f])
                                         : sampled.frames[f];
            // The pointer leads into the open file's model, so `file` has to outlive the workers.
            frames.push_back(
                {&animation.frames[f], state, script.name + " frame " + std::to_string(f)});
        }
    }

    std::mutex lock;
    std::vector<std::string> failures;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // One cache per worker: it needs no lock, at the price of decoding an image again in
        // another thread.
        std::map<std::string, QImage> decoded;
        // The atomic increment hands out an index once, so no two workers take the same frame.
        for (std::size_t i = next++; i < frames.size(); i = next++) {
            const Drawn drawn = DrawFrame(*character.art, frames[i].state);
            for (const auto& [scale, whole] : {std::pair{1, &drawn.single}, {2, &drawn.twice}}) {
                const Difference difference =
                    Compare(Composed(**file, *frames[i].frame, scale, decoded), *whole);
                if (difference.largest > kTolerance) {
                    std::ostringstream failure;
                    failure << frames[i].where << " at " << scale << "x: " << difference.largest
                            << " levels apart at (" << difference.at.x() << "," << difference.at.y()
                            << ")";
                    const std::lock_guard<std::mutex> held(lock);
                    failures.push_back(failure.str());
                }
            }
        }
    };
    std::vector<std::thread> workers;
    // hardware_concurrency() may return 0 when the count is unknown; one worker still runs then.
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
        workers.emplace_back(work);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Workers finish in no fixed order; sorting makes the reported first failure the same from run
    // to run.
    std::sort(failures.begin(), failures.end());
    EXPECT_TRUE(failures.empty()) << failures.size() << " pictures differ, the first "
                                  << failures.front();
}

INSTANTIATE_TEST_SUITE_P(Both, ShippedFrames, testing::Values(&MakeGenie, &MakeRobot),
                         [](const testing::TestParamInfo<CharacterDesign (*)()>& info) {
                             return info.param == &MakeGenie ? std::string("Genie")
                                                             : std::string("Robot");
                         });

} // namespace
} // namespace characters
