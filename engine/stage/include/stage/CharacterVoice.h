// SPDX-License-Identifier: GPL-3.0-or-later
// How a character speaks: through the speaker the engine was given, in the mode chosen for it or
// else in a voice of its own language; where no voice can speak, the text is read silently at a
// steady pace (ReadingUtterance).
#pragma once

#include "com/Guid.h"
#include "voices/Speaker.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class CharacterVoice {
public:
    CharacterVoice(std::shared_ptr<voices::Speaker> speaker, std::string language);

    // None: no voice speaks, and no speech mode is accepted.
    const voices::Speaker* Speaker() const { return speaker_.get(); }
    const std::optional<GUID>& Mode() const { return mode_; }
    void SetMode(const GUID& mode) { mode_ = mode; }

    // Starts speaking `text` at `nowMs` by the engine's clock.
    std::unique_ptr<voices::Utterance> Speak(const std::u16string& text, std::int64_t nowMs) const;

private:
    std::shared_ptr<voices::Speaker> speaker_;
    std::string language_;
    std::optional<GUID> mode_;
};

} // namespace engine
