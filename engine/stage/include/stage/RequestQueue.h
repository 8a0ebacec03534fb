// SPDX-License-Identifier: GPL-3.0-or-later
// The requests of one character, run one after another on the engine's clock and woken by a
// timer of their own when something is next due; between them, after a rest, an idle animation
// now and then. Speech is started here, through the character's voice.
#pragma once

#include "display/CharacterDisplay.h"
#include "stage/AnimationPlayer.h"
#include "stage/BalloonTimeline.h"
#include "stage/CharacterVoice.h"
#include "stage/Clock.h"
#include "stage/Job.h"
#include "stage/StageEvents.h"

#include <QTimer>

#include <deque>
#include <memory>
#include <optional>
#include <random>

namespace engine {

class RequestQueue {
public:
    // `events` hears of the requests, the character shown, hidden and moved, and is told
    // from inside the queue's work.
    RequestQueue(const charfile::CharacterModel& model, CharacterDisplay& display,
                 const CharacterVoice& voice, StageEvents& events, std::shared_ptr<Clock> clock,
                 std::uint32_t seed);
    ~RequestQueue();

    // The most text, in UTF-16 units, that speech may hold waiting and being spoken: a queued
    // request keeps its text until it is spoken, and nothing else bounds how many are queued.
    static constexpr std::size_t kSpeechTextLimit = std::size_t{1} << 21;

    void Add(Job job);
    // The UTF-16 units of text that speech requests hold, waiting or running.
    std::size_t SpeechTextHeld() const;
    // Ends `request` (interrupted) whether it runs or waits; a request already over is left.
    void Stop(const StageRequest& request);
    // Ends every request, the waiting ones first, then the one that runs.
    void StopAll();
    // Runs everything that is due by the clock's now; its own timer calls it when that is.
    void Tick();
    // Images asked for have been read: what cannot be drawn ends, and the timer is set afresh.
    void FramesRead();
    // Starts the rest before the next idle animation afresh (the user has moved the character).
    void RestartRest();
    // Hides the character at once, whatever plays or waits, as the end of a hide request does;
    // what waits stays queued and plays hidden.
    void Hide(StageEvents::Cause cause);
    // Shows the character at once, as a show request does when it starts, but without its
    // showing animation; what plays or waits goes on.
    void Show(StageEvents::Cause cause);
    // The speech being spoken goes on unheard, read silently on from the words it reached, and
    // speech after it is read silently too, while the display is muted.
    void SilenceSpeech();
    // Ends every request (interrupted) and silences speech; the character is going away.
    void Clear();

private:
    struct Running;

    void Run(std::int64_t nowMs);
    // After the queue has run: ends what cannot be drawn, then sets the timer.
    void Settle(std::int64_t nowMs);
    // Sets the timer for when Tick has something to do next; stops it while nothing will change
    // on its own.
    void Schedule();
    std::optional<std::int64_t> NextWakeMs() const;
    void RestartRest(std::int64_t nowMs);
    // The running animation cannot be drawn on, for the reason `why`: it ends where it stands,
    // and so does a request that only played it. Speech and moves go on without it. The
    // request fails with that reason when it ends; an idle has none to fail.
    void EndAnimation(std::string why, std::int64_t nowMs);
    // The speech being spoken has changed on its own (its first sound has come): it is looked
    // at in the next Tick, which is due at once.
    void SpeechChanged();
    void SetHidden(StageEvents::Cause cause);
    // Ends `request`, still open, with `status` (and, failed, `why`), and tells of it.
    void End(StageRequest& request, StageRequest::Status status, std::string why = {});
    void Start(Job job, std::int64_t nowMs);
    // Gives false once the running work is done.
    bool Advance(Running& running, std::int64_t nowMs);
    bool AdvanceAnimation(Running& running, std::int64_t nowMs);
    void Interrupt(Running& running, std::int64_t nowMs);
    std::optional<AnimationPlayer> Player(const std::string& name, std::int64_t nowMs);
    // The idle animation when it is due, else the resting loop.
    void StartIdleIfDue(std::int64_t nowMs);
    // Whether the running animation leaves its loops for its exit.
    bool GivesWay(const Running& running) const;
    std::string LoopedAnimation(const Running& running) const;
    // Whether the character loops `animation` while it speaks or moves.
    bool LoopsForAState(const std::string& animation) const;

    const charfile::CharacterModel& model_;
    CharacterDisplay& display_;
    const CharacterVoice& voice_;
    StageEvents& events_;
    std::shared_ptr<Clock> clock_;
    std::mt19937 random_;
    std::deque<Job> pending_;
    std::unique_ptr<Running> running_;
    std::int64_t nextIdleMs_ = 0;
    // Which of the character's idle animations plays after the rest, and which played last.
    std::size_t nextIdle_ = 0;
    std::optional<std::size_t> lastIdle_;
    // Whether the character loops its resting animation between the idles.
    bool rests_;
    BalloonTimeline balloon_;
    std::int64_t lastTickMs_;
    QTimer timer_;
};

} // namespace engine
