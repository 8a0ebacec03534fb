// SPDX-License-Identifier: GPL-3.0-or-later
// For tests: a presenter that records every message box and answers open dialogs from a queue,
// so that no test waits on a modal window.
#pragma once

#include "toolkit/Presenter.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_toolkit {

struct ShownMessage {
    std::string caption;
    std::string text;
    MessageIcon icon;
};

struct PresenterRecord {
    std::vector<ShownMessage> messages;
    std::vector<OpenDialogOptions> dialogs;
    // Each dialog takes the front answer; nothing (cancel) once the queue is empty.
    std::deque<std::optional<std::string>> dialogAnswers;
    // Called while a box is "up", to look at the program at that moment.
    std::function<void(const ShownMessage&)> onMessage;
};

class RecordingPresenter : public Presenter {
public:
    explicit RecordingPresenter(PresenterRecord& record) : record_(record) {}

    void ShowMessage(const std::string& caption, const std::string& text,
                     MessageIcon icon) override {
        record_.messages.push_back({caption, text, icon});
        if (record_.onMessage) {
            record_.onMessage(record_.messages.back());
        }
    }
    std::optional<std::string> RunOpenDialog(const OpenDialogOptions& options) override {
        record_.dialogs.push_back(options);
        if (record_.dialogAnswers.empty()) {
            return std::nullopt;
        }
        auto answer = record_.dialogAnswers.front();
        record_.dialogAnswers.pop_front();
        return answer;
    }

private:
    PresenterRecord& record_;
};

// Puts a recording presenter in place for as long as it lives; the record outlives it.
class RecordingPresenterScope {
public:
    RecordingPresenterScope() { SetPresenter(std::make_unique<RecordingPresenter>(record)); }
    ~RecordingPresenterScope() { SetPresenter(nullptr); }
    RecordingPresenterScope(const RecordingPresenterScope&) = delete;
    RecordingPresenterScope& operator=(const RecordingPresenterScope&) = delete;

    PresenterRecord record;
};

} // namespace testing_toolkit
