// SPDX-License-Identifier: GPL-3.0-or-later
// Speech with no voice: the text is "read" silently at a steady pace, so the balloon and the
// mouth go on as if it were spoken.
#pragma once

#include "voices/Speaker.h"

#include <vector>

namespace engine {

class ReadingUtterance final : public voices::Utterance {
public:
    // Read from the UTF-16 offset `from` on, as if the text before it had been read already.
    ReadingUtterance(std::u16string text, std::int64_t startMs, std::size_t from = 0);

    // About 70 ms a character and half a second more.
    static constexpr std::int64_t kCharacterMs = 70;
    static std::int64_t DurationMs(std::size_t length) {
        return 500 + kCharacterMs * static_cast<std::int64_t>(length);
    }

    voices::SpeechProgress Poll(std::int64_t nowMs) override;
    void Stop() override { stopped_ = true; }

private:
    struct Word {
        std::size_t begin;
        std::size_t end;
    };

    std::u16string text_;
    std::vector<Word> words_;
    std::int64_t startMs_;
    bool stopped_ = false;
};

} // namespace engine
