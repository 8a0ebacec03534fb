// SPDX-License-Identifier: GPL-3.0-or-later
// How long the words in the balloon stay: each at least kWordMs after it shows, so that it can
// be read before it scrolls away, and the balloon itself kLastWordsMs after the speech ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace engine {

class BalloonTimeline {
public:
    static constexpr std::int64_t kWordMs = 1500;
    static constexpr std::int64_t kLastWordsMs = 2500;

    // Forgets the speech: a new one begins, or the balloon has gone.
    void Reset();
    // The text up to the UTF-16 offset `spokenEnd` is on show from `nowMs` on.
    void Reveal(std::size_t spokenEnd, std::int64_t nowMs);
    // Where the text that has been on show for kWordMs by `nowMs` ends.
    std::size_t ReadEnd(std::int64_t nowMs);
    // The speech is over at `nowMs`.
    void Finish(std::int64_t nowMs);
    // When the balloon goes: none while the speech goes on.
    std::optional<std::int64_t> HideMs() const { return hideMs_; }

private:
    struct Shown {
        std::size_t end;
        std::int64_t atMs;
    };

    std::deque<Shown> shown_;
    std::size_t revealed_ = 0;
    std::size_t read_ = 0;
    std::optional<std::int64_t> hideMs_;
};

} // namespace engine
