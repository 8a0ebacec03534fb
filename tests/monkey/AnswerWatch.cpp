// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerWatch.h"

#include <algorithm>

namespace {

// Finds when the thread's event loop stops answering: a timer ticks on that loop, and a tick that
// comes late shows how long the loop was held up. Waits over the bound go to late_ with the action
// under way, and the longest few are kept whether over it or not.
constexpr std::chrono::milliseconds kTick{50};
constexpr std::size_t kLongestKept = 5;

} // namespace

AnswerWatch::AnswerWatch(std::chrono::milliseconds bound, std::function<std::string()> doing)
    : bound_(bound), doing_(std::move(doing)) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(kTick);
    sinceLast_.start();
    doingBefore_ = doing_();
}

void AnswerWatch::Tick() {
    // What exceeds the tick's own interval: 120 ms since the last tick is a wait of 70.
    const std::chrono::milliseconds waited{sinceLast_.restart() - kTick.count()};
    const std::string doing = doing_();
    // The wait began during the action of the last tick and may have run into this one.
    const std::string during = doingBefore_ == doing
                                   ? "\"" + doing + "\""
                                   : "from \"" + doingBefore_ + "\" to \"" + doing + "\"";
    doingBefore_ = doing;
    if (waited > bound_) {
        late_.push_back(std::to_string(waited.count()) + " ms without an answer, " + during);
    }
    // longest_ is sorted longest first, so back() is the one to beat.
    if (longest_.size() < kLongestKept || waited > longest_.back().first) {
        longest_.emplace_back(waited, during);
        std::sort(longest_.begin(), longest_.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        if (longest_.size() > kLongestKept) {
            longest_.pop_back();
        }
    }
}
