// What the request queue drives: the character's frame, mouth, place and visibility, and the
// balloon of its speech.
#pragma once

#include "charfile/CharacterModel.h"

#include <QPoint>

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class Puppet {
public:
    virtual ~Puppet() = default;

    virtual void ShowFrame(const Animation& animation, int frame) = 0;
    // The mouth drawn over speaking frames; none when not speaking.
    virtual void ShowMouth(std::optional<MouthShape> shape) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual QPoint Position() const = 0;
    virtual void SetPosition(QPoint topLeft) = 0;
    // The user is dragging the character.
    virtual bool Dragging() const = 0;
    // The words of `text` spoken so far: the UTF-16 offset where they end.
    virtual void ShowSpeech(const std::u16string& text, std::size_t spokenEnd) = 0;
    virtual void HideSpeech() = 0;
};

} // namespace engine
