// SPDX-License-Identifier: GPL-3.0-or-later
// Holds the main window to answering in time: a timer on the main thread that should fire every
// tick finds out, each time it does, how late it comes, which is how long the window could not
// answer the user. Every wait past the bound is kept with what the monkey was doing.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class AnswerWatch {
public:
    // `doing` tells what the monkey does at the moment.
    AnswerWatch(std::chrono::milliseconds bound, std::function<std::string()> doing);

    // Each wait past the bound: how long, and during what.
    const std::vector<std::string>& LateAnswers() const { return late_; }
    // The longest waits, longest first, however short.
    const std::vector<std::pair<std::chrono::milliseconds, std::string>>& LongestWaits() const {
        return longest_;
    }

private:
    void Tick();

    const std::chrono::milliseconds bound_;
    const std::function<std::string()> doing_;
    QTimer timer_;
    QElapsedTimer sinceLast_;
    std::string doingBefore_;
    std::vector<std::pair<std::chrono::milliseconds, std::string>> longest_;
    std::vector<std::string> late_;
};
