// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/SynthesisWorker.h"

#include "EspeakEngine.h"
#include "FliteEngine.h"

#include <chrono>
#include <vector>

namespace voices {
namespace {

// How long the worker rests when every text is far enough ahead.
constexpr auto kAheadRest = std::chrono::milliseconds(20);

struct ActiveJob {
    explicit ActiveJob(SynthesisJob j)
        : job(std::move(j)), pieces(SplitIntoPieces(job.text)), writer(*job.sink) {}

    SynthesisJob job;
    std::vector<TextPiece> pieces;
    std::size_t next = 0;
    SinkWriter writer;
};

// Synthesizes the job's next piece; false when the job is over.
bool SpeakNextPiece(ActiveJob& active) {
    if (active.job.sink->Cancelled() || active.next == active.pieces.size()) {
        return false;
    }
    const TextPiece& piece = active.pieces[active.next++];
    const bool spoken = active.job.voice.engine == Engine::Espeak
                            ? EspeakEngine::Instance().Speak(active.job.text, piece,
                                                             active.job.voice, active.writer)
                            : FliteEngine::Instance().Speak(active.job.text, piece,
                                                            active.job.voice, active.writer);
    return spoken && active.next < active.pieces.size() && !active.job.sink->Cancelled();
}

} // namespace

SynthesisWorker& SynthesisWorker::Instance() {
    static SynthesisWorker worker;
    return worker;
}

SynthesisWorker::SynthesisWorker() {
    // Made first, the engines outlive the thread that uses them.
    EspeakEngine::Instance();
    FliteEngine::Instance();
    thread_ = std::thread([this] { Run(); });
}

SynthesisWorker::~SynthesisWorker() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SynthesisWorker::Submit(SynthesisJob job) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void SynthesisWorker::Run() {
    std::vector<std::unique_ptr<ActiveJob>> active;
    std::size_t turn = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (active.empty()) {
                wake_.wait(lock, [this] { return quit_ || !incoming_.empty(); });
            }
            if (quit_) {
                break;
            }
            while (!incoming_.empty()) {
                active.push_back(std::make_unique<ActiveJob>(std::move(incoming_.front())));
                incoming_.pop_front();
            }
        }
        std::size_t chosen = active.size();
        for (std::size_t i = 0; i < active.size(); ++i) {
            const std::size_t at = (turn + i) % active.size();
            const SynthesisSink& sink = *active[at]->job.sink;
            if (sink.Cancelled() || !sink.Ahead()) {
                chosen = at;
                break;
            }
        }
        if (chosen == active.size()) {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, kAheadRest, [this] { return quit_ || !incoming_.empty(); });
            continue;
        }
        if (SpeakNextPiece(*active[chosen])) {
            turn = chosen + 1;
        } else {
            active[chosen]->job.sink->End();
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(chosen));
            turn = chosen;
        }
    }
    for (const auto& left : active) {
        left->job.sink->End();
    }
    std::lock_guard lock(mutex_);
    for (const SynthesisJob& left : incoming_) {
        left.sink->End();
    }
}

} // namespace voices
