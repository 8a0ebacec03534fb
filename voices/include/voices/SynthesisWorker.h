// SPDX-License-Identifier: GPL-3.0-or-later
// The one thread that synthesizes every text, a piece at a time. The engines are not
// thread-safe, so nothing else calls them. Texts take turns piece by piece, so a long one
// does not hold up a short one; a text that is far enough ahead of its playback waits.
#pragma once

#include "voices/SynthesisSink.h"
#include "voices/TextPieces.h"
#include "voices/VoiceMode.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace voices {

struct SynthesisJob {
    std::u16string text;
    VoiceChoice voice;
    std::shared_ptr<SynthesisSink> sink;
};

class SynthesisWorker {
public:
    static SynthesisWorker& Instance();

    SynthesisWorker(const SynthesisWorker&) = delete;
    SynthesisWorker& operator=(const SynthesisWorker&) = delete;

    // The sink's End comes on the worker thread once the text is done, cancelled or failed.
    void Submit(SynthesisJob job);

private:
    SynthesisWorker();
    ~SynthesisWorker();

    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<SynthesisJob> incoming_;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace voices
