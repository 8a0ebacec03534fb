// SPDX-License-Identifier: GPL-3.0-or-later
// The threads that synthesize every text, a piece at a time: one for each engine, made when the
// engine is first asked to speak, so that an engine is called on one thread only (Festival's
// state is bound to the thread that set it up) and a slow engine holds up no other. On each
// thread texts take turns piece by piece, so a long one does not hold up a short one; a text
// that is far enough ahead of its playback waits.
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
#include <vector>

namespace voices {

class VoiceEngine;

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

    // The sink's End comes on the engine's thread once the text is done, cancelled or failed;
    // at once, here, when no engine of the voice's name synthesizes.
    void Submit(SynthesisJob job);

private:
    class EngineThread;

    SynthesisWorker();
    ~SynthesisWorker();

    std::mutex mutex_;
    std::vector<std::unique_ptr<EngineThread>> threads_;
};

} // namespace voices
