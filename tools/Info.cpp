// info: what a character holds, as a character author wants to see it.
#include "Commands.h"
#include "ToolFiles.h"

#include "charfile/CharacterFile.h"

#include <cstdio>

namespace tools {
namespace {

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
        list += (list.empty() ? "" : ", ") + animation;
    }
    std::printf("  %s: %s\n", name, list.c_str());
}

} // namespace

int Info(const Arguments& arguments) {
    const auto character = charfile::CharacterFile::Open(arguments[0]);
    if (!character) {
        return Fail(character.error());
    }
    const charfile::CharacterModel& model = (*character)->Model();
    std::printf("Имя: %s\n", model.name.c_str());
    std::printf("Описание: %s\n", model.description.c_str());
    std::printf("Размер: %d×%d\n", model.width, model.height);
    std::printf("Голос: %s\n", model.voice.c_str());
    std::printf("Формы рта: %s\n", model.mouths.empty() ? "нет" : "есть");
    std::printf("Состояния:\n");
    for (const charfile::StateKey& state : charfile::kStateKeys) {
        State(state.key, model.states.*state.animation);
    }
    for (const charfile::StateListKey& state : charfile::kStateListKeys) {
        States(state.key, model.states.*state.animations);
    }
    std::printf("Анимации: %zu\n", model.animations.size());
    for (const charfile::Animation& animation : model.animations) {
        long long length = 0;
        for (const charfile::Frame& frame : animation.frames) {
            length += frame.durationMs;
        }
        std::printf("  %s: кадров %zu, %lld мс%s%s\n", animation.name.c_str(),
                    animation.frames.size(), length,
                    animation.returnAnimation.empty() ? "" : ", возврат через ",
                    animation.returnAnimation.c_str());
    }
    return 0;
}

} // namespace tools
