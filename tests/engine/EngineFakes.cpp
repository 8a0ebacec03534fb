// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineFakes.h"

#include <array>

namespace enginetest {
namespace {

using charfile::Animation;
using charfile::Frame;

// Its one layer names the entry under which Tester() stores the body. Mouth, branches and exit
// frame are left for the caller to add.
Frame Still(int durationMs) {
    Frame frame;
    frame.durationMs = durationMs;
    frame.layers = {{"body.png", 0, 0}};
    return frame;
}

// All frames draw the same picture, so tests tell them apart by time: 3 frames at the default
// duration last 300 ms.
Animation Plain(const std::string& name, int frames, int durationMs = 100) {
    Animation animation;
    animation.name = name;
    for (int i = 0; i < frames; ++i) {
        animation.frames.push_back(Still(durationMs));
    }
    return animation;
}

// The order counts: Tester() casts a name's index to MouthShape to pick its colour, and
// TesterModel() lists the mouth images in the same order.
constexpr std::array kMouthNames{"closed", "slight", "open", "wide", "round", "narrow"};

} // namespace

// Hues lie 40 degrees apart, so the six shapes run from 0 to 200 and no two share a colour.
QColor MouthColor(charfile::MouthShape shape) {
    return QColor::fromHsv(40 * static_cast<int>(shape), 255, 255);
}

charfile::CharacterModel TesterModel() {
    charfile::CharacterModel model;
    model.name = "Tester";
    model.width = 8;
    model.height = 8;
    model.voice = "ru";

    Animation wave = Plain("Wave", 3);
    wave.returnAnimation = "Rest";

    Animation loop = Plain("Loop", 3);
    // Its two looped frames draw different pictures.
    loop.frames[1].layers[0].x = 1;
    loop.frames[1].branches = {{0, 100}};
    // Frame 1 always branches back to 0, so playing on never reaches frame 2. Both looped frames
    // name it as their exit, so the loop can be left from either.
    loop.frames[0].exitFrame = 2;
    loop.frames[1].exitFrame = 2;

    Animation speak = Plain("Speak", 2);
    for (Frame& frame : speak.frames) {
        // Column 4 is the first clear one of the body, whose opaque half covers columns 0 to 3.
        frame.mouth = charfile::MouthPosition{4, 4};
    }
    speak.frames[1].branches = {{0, 100}};

    model.animations = {Plain("Show", 2),
                        Plain("Hide", 2),
                        wave,
                        Plain("Rest", 1),
                        Plain("Nod", 2),
                        loop,
                        speak,
                        Plain("MoveLeft", 1),
                        Plain("MoveRight", 1),
                        Plain("MoveUp", 1),
                        Plain("MoveDown", 1),
                        Plain("Idle", 2)};
    // States refer to animations by name, so each name here must also be in the list above.
    model.states.showing = "Show";
    model.states.hiding = "Hide";
    model.states.speaking = "Speak";
    model.states.movingLeft = "MoveLeft";
    model.states.movingRight = "MoveRight";
    model.states.movingUp = "MoveUp";
    model.states.movingDown = "MoveDown";
    model.states.idling = {"Idle"};
    for (const char* mouth : kMouthNames) {
        // Must build the same entry as Tester() does, or the image is not found.
        model.mouths.push_back(std::string("mouth-") + mouth + ".png");
    }
    return model;
}

// The model comes by value, so a test can change a TesterModel() and pass it in. The images do not
// follow such changes: an entry other than the body and the mouths gives an error until AddImage
// supplies it.
std::unique_ptr<MemorySource> Tester(charfile::CharacterModel model) {
    std::map<std::string, QImage> images;
    QImage body(8, 8, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the right half must be cleared explicitly.
    body.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) {
            body.setPixelColor(x, y, Qt::darkBlue);
        }
    }
    images["body.png"] = body;
    for (std::size_t shape = 0; shape < kMouthNames.size(); ++shape) {
        QImage mouth(2, 2, QImage::Format_ARGB32);
        mouth.fill(MouthColor(static_cast<charfile::MouthShape>(shape)));
        images[std::string("mouth-") + kMouthNames[shape] + ".png"] = mouth;
    }
    return std::make_unique<MemorySource>(std::move(model), std::move(images));
}

} // namespace enginetest
