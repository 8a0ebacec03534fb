// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/SynthesisWorker.h"

#include "voices/Engines.h"

#include <chrono>

namespace voices {
namespace {

// How long a thread rests when every text is far enough ahead.
constexpr auto kAheadRest = std::chrono::milliseconds(20);

struct ActiveJob {
    explicit ActiveJob(SynthesisJob j)
        : job(std::move(j)), pieces(SplitIntoPieces(job.text)), writer(*job.sink) {}

    // Declared before `pieces` and `writer`, which are built from it: members are initialized in
    // this order, and the constructor's `j` has been moved from by then.
    SynthesisJob job;
    std::vector<TextPiece> pieces;
    std::size_t next = 0;
    SinkWriter writer;
};

// Synthesizes the job's next piece; false when the job is over.
bool SpeakNextPiece(VoiceEngine& engine, ActiveJob& active) {
    // A text that splits into no pieces ends here without reaching the engine.
    if (active.job.sink->Cancelled() || active.next == active.pieces.size()) {
        return false;
    }
    const TextPiece& piece = active.pieces[active.next++];
    const bool spoken = engine.Synthesize(active.job.text, piece, active.job.voice, active.writer);
    // False already after the last piece, so the sink's End follows at once and not a turn later:
    // of three pieces, the third call returns false.
    return spoken && active.next < active.pieces.size() && !active.job.sink->Cancelled();
}

} // namespace

// One thread for one engine, taking its texts in turn, a piece at a time, so that a long text does
// not hold up the others.
class SynthesisWorker::EngineThread {
public:
    explicit EngineThread(VoiceEngine& engine) : engine_(engine), thread_([this] { Run(); }) {}

    ~EngineThread() {
        {
            // Set under the lock, so that Run cannot miss it between its check and its wait. A
            // piece being synthesized is finished before the join returns.
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    VoiceEngine& Engine() const { return engine_; }

    void Submit(SynthesisJob job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        wake_.notify_all();
    }

private:
    void Run();

    VoiceEngine& engine_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<SynthesisJob> incoming_;
    bool quit_ = false;
    // Declared last, so that the mutex, the queue and the flag exist before Run starts to use
    // them.
    std::thread thread_;
};

void SynthesisWorker::EngineThread::Run() {
    std::vector<std::unique_ptr<ActiveJob>> active;
    std::size_t turn = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Sleeps without limit only when there is no text to go on with; otherwise it just
            // collects new jobs and carries on.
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
        // The size stands for "none chosen".
        std::size_t chosen = active.size();
        for (std::size_t i = 0; i < active.size(); ++i) {
            const std::size_t at = (turn + i) % active.size();
            const SynthesisSink& sink = *active[at]->job.sink;
            // A cancelled text is chosen even when it is far ahead, so that it is ended and
            // removed promptly.
            if (sink.Cancelled() || !sink.Ahead()) {
                chosen = at;
                break;
            }
        }
        if (chosen == active.size()) {
            // Playback catching up does not signal wake_, so the sinks are asked again after a
            // short rest. A new job or quitting cuts the rest short.
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, kAheadRest, [this] { return quit_ || !incoming_.empty(); });
            continue;
        }
        if (SpeakNextPiece(engine_, *active[chosen])) {
            turn = chosen + 1;
        } else {
            active[chosen]->job.sink->End();
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(chosen));
            // The erase moves the next text into this place, so the turn stays: with the second of
            // three gone, the former third is now at 1.
            turn = chosen;
        }
    }
    // Texts cut off by quitting still get their End, as someone may be blocked waiting for it.
    for (const auto& left : active) {
        left->job.sink->End();
    }
    std::lock_guard lock(mutex_);
    for (const SynthesisJob& left : incoming_) {
        left.sink->End();
    }
}

SynthesisWorker& SynthesisWorker::Instance() {
    static SynthesisWorker worker;
    return worker;
}

SynthesisWorker::SynthesisWorker() {
    // Made first, the engines outlive the threads that use them.
    Engines();
}

SynthesisWorker::~SynthesisWorker() = default;

void SynthesisWorker::Submit(SynthesisJob job) {
    VoiceEngine* engine = EngineNamed(job.voice.engine);
    // Nothing will be synthesized here, so the sink is ended at once to release whoever waits on
    // it.
    if (!engine || engine->SpeaksItself()) {
        job.sink->End();
        return;
    }
    EngineThread* thread = nullptr;
    {
        // Held over both the search and the making, so that two callers cannot start two threads
        // for one engine.
        std::lock_guard lock(mutex_);
        for (const auto& made : threads_) {
            if (&made->Engine() == engine) {
                thread = made.get();
            }
        }
        if (!thread) {
            thread = threads_.emplace_back(std::make_unique<EngineThread>(*engine)).get();
        }
    }
    thread->Submit(std::move(job));
}

} // namespace voices
