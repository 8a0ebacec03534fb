// SPDX-License-Identifier: GPL-3.0-or-later
// info: what a character holds, as a character author wants to see it.
#include "Commands.h"
#include "ToolFiles.h"

#include "charfile/CharacterFile.h"
#include "translation/Tr.h"

#include <cstdio>

namespace tools {
namespace {

using translation::Filled;
using translation::Tr;

// Prints a character file's contents to standard output, one line for each fact. Info opens the
// file, then walks its model from the general fields through the states to the animations, and the
// small helpers here do the printing. States with nothing assigned leave no line. Text goes to
// printf as an argument, not as the format, so a percent sign in a name prints as it is.
void Line(const std::string& text) {
    std::printf("%s\n", text.c_str());
}

void State(const char* name, const std::string& animation) {
    if (!animation.empty()) {
        std::printf("  %s: %s\n", name, animation.c_str());
    }
}

void States(const char* name, const std::vector<std::string>& animations) {
    if (animations.empty()) {
        return;
    }
    std::string list;
    for (const std::string& animation : animations) {
        // The separator goes before every name but the first: "Hop" and "Blink" give "Hop, Blink".
        list += (list.empty() ? "" : ", ") + animation;
    }
    std::printf("  %s: %s\n", name, list.c_str());
}

} // namespace

// The caller must supply the path as arguments[0]. A file that does not open ends here with Fail's
// result, before anything is listed.
int Info(const Arguments& arguments) {
    const auto character = charfile::CharacterFile::Open(arguments[0]);
    if (!character) {
        return Fail(character.error());
    }
    const charfile::CharacterModel& model = (*character)->Model();
    Line(Filled(Tr("acstool", "Name: %1"), model.name));
    Line(Filled(Tr("acstool", "Description: %1"), model.description));
    Line(Filled(Tr("acstool", "Size: %1×%2"), model.width, model.height));
    Line(Filled(Tr("acstool", "Voice: %1"), model.voice));
    Line(model.mouths.empty() ? Filled(Tr("acstool", "Mouth shapes: none"))
                              : Filled(Tr("acstool", "Mouth shapes: yes")));
    Line(model.images2x.empty() ? Filled(Tr("acstool", "2× images: none"))
                                : Filled(Tr("acstool", "2× images: in %1/"), model.images2x));
    Line(Filled(Tr("acstool", "States:")));
    for (const charfile::StateKey& state : charfile::kStateKeys) {
        // Each table entry pairs the printed key with a pointer to a member of `states`, so the
        // table's order is the order of the output.
        State(state.key, model.states.*state.animation);
    }
    for (const charfile::StateListKey& state : charfile::kStateListKeys) {
        States(state.key, model.states.*state.animations);
    }
    Line(Filled(Tr("acstool", "Animations: %1"), model.animations.size()));
    for (const charfile::Animation& animation : model.animations) {
        long long length = 0;
        for (const charfile::Frame& frame : animation.frames) {
            // Frames of 60, 60, 60 and 100 ms give 280 ms; the return animation's own time is not
            // added.
            length += frame.durationMs;
        }
        Line(
            Filled(Tr("acstool", "  %1: frames: %2, %3 ms%4"), animation.name,
                   animation.frames.size(), length,
                   animation.returnAnimation.empty()
                       ? std::string()
                       : Filled(Tr("acstool", ", returns through %1"), animation.returnAnimation)));
    }
    return 0;
}

} // namespace tools
