// SPDX-License-Identifier: GPL-3.0-or-later
// What the character engine needs of speech: speak a text in a mode or a language, and report,
// each time it is asked, how far the speech has come and which mouth shape it shows; an
// utterance waiting for its sound says so, and calls back when the sound comes.
#pragma once

#include "charfile/Vocabulary.h"
#include "com/Guid.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace voices {

struct SpeechProgress {
    bool finished = false;
    // UTF-16 offsets into the text of the word being spoken now (end == begin before the
    // first word and after the last).
    std::size_t wordBegin = 0;
    std::size_t wordEnd = 0;
    charfile::MouthShape mouth = charfile::MouthShape::Closed;
    // Nothing changes with time alone until the utterance calls back: no sound has come yet,
    // or all that came has been played.
    bool waiting = false;
};

// One text being spoken. It starts when made; polled from the user-interface thread.
class Utterance {
public:
    virtual ~Utterance() = default;
    // `nowMs` is the engine's clock; silent speech keeps time by it, audio by the device.
    virtual SpeechProgress Poll(std::int64_t nowMs) = 0;
    // Silences it at once; Poll then reports it finished.
    virtual void Stop() = 0;
    // `changed` is called on the user-interface thread, from its event loop, when what Poll
    // reports may have changed other than by time passing (the first sound has come).
    virtual void OnChange(std::function<void()> changed) { static_cast<void>(changed); }
};

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual bool HasMode(const GUID& mode) const = 0;
    // Speaks `text` in `mode`, or, with no mode, in a voice for `languageTag`.
    virtual std::unique_ptr<Utterance> Speak(const std::u16string& text,
                                             const std::optional<GUID>& mode,
                                             const std::string& languageTag,
                                             std::int64_t nowMs) = 0;
};

} // namespace voices
