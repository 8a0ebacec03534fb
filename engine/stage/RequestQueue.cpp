// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/RequestQueue.h"

#include "display/RestPose.h"
#include "stage/Glide.h"
#include "stage/ReadingUtterance.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Rests before an idle animation: long enough that a character at rest costs next to nothing,
// short enough that it does not look dead. A glance (a blink) may come twice as often.
constexpr int kRestMinMs = 12000;
constexpr int kRestMaxMs = 25000;
constexpr int kGlanceRestMinMs = 6000;
constexpr int kGlanceRestMaxMs = 12000;
constexpr int kGlanceMaxMs = 1000;
// About thirty steps a second while the character glides.
constexpr std::int64_t kGlideStepMs = 33;
constexpr std::int64_t kSpeechPollMs = 40;

// One pass over the frames in order; branches and exits are not counted.
std::int64_t LengthMs(const charfile::Animation& animation) {
    std::int64_t total = 0;
    for (const charfile::Frame& frame : animation.frames) {
        total += frame.durationMs;
    }
    return total;
}

// An animation the model does not have (null) is no glance, and gets the longer rest.
bool IsGlance(const charfile::Animation* animation) {
    return animation && LengthMs(*animation) <= kGlanceMaxMs;
}

// An animation of no length would end as soon as it began, again and again.
bool Rests(const charfile::CharacterModel& model) {
    const charfile::Animation* resting =
        model.states.resting.empty() ? nullptr : model.Find(model.states.resting);
    return resting && LengthMs(*resting) > 0;
}

} // namespace

// The one thing going on now. Without a request in `job` it is an idle animation or the resting
// loop, which is interrupted as soon as a request is added. It is over when the glide, the
// utterance and the player are all gone.
struct RequestQueue::Running {
    Job job;
    // The character's resting loop, played while nothing else is.
    bool resting = false;
    // Empty when the model has no such animation; the move or speech then goes on without one.
    std::optional<AnimationPlayer> player;
    // The return animation is playing, so no further return follows it.
    bool inReturn = false;
    // A hide that was interrupted leaves the character visible.
    bool interrupted = false;
    // Its animation could not be drawn: none is started again, and the request fails when it
    // ends, for this reason.
    bool stillFrame = false;
    std::string failure;
    // Where a move began: it gives the direction of the moving animation, and tells at the end
    // whether the character moved at all.
    QPoint from;
    std::optional<Glide> glide;
    std::int64_t glideStartMs = 0;
    std::unique_ptr<voices::Utterance> utterance;
    // Only grows while the speech is polled, and is where SilenceSpeech picks up the text.
    std::size_t spokenEnd = 0;
    // The utterance changes only when it calls back, and then it has.
    bool speechWaits = false;
    bool speechChanged = false;
    bool speechShown = false;
};

RequestQueue::RequestQueue(const charfile::CharacterModel& model, CharacterDisplay& display,
                           const CharacterVoice& voice, StageEvents& events,
                           std::shared_ptr<Clock> clock, std::uint32_t seed)
    : model_(model), display_(display), voice_(voice), events_(events), clock_(std::move(clock)),
      random_(seed), rests_(Rests(model)), lastTickMs_(clock_->NowMs()) {
    RestartRest(lastTickMs_);
    // Each Schedule sets the timer anew for the nearest thing due, so it need not repeat.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

// The timer stops first, so no tick comes while Clear ends the requests still open. `events_` is
// still called from here and has to outlive the queue.
RequestQueue::~RequestQueue() {
    timer_.stop();
    Clear();
}

void RequestQueue::Add(Job job) {
    const std::int64_t nowMs = clock_->NowMs();
    if (job.request) {
        job.request->SetProgress(StageRequest::Status::Pending);
    }
    pending_.push_back(std::move(job));
    // An idle animation or the resting loop makes room by its exit frames, so the new job may
    // start only some ticks later. A running request is left alone, and the job waits its turn.
    if (running_ && !running_->job.request) {
        Interrupt(*running_, nowMs);
    }
    Run(nowMs);
    Settle(nowMs);
}

// Counted in UTF-16 units, over the running job and those waiting.
std::size_t RequestQueue::SpeechTextHeld() const {
    std::size_t held = running_ ? running_->job.text.size() : 0;
    for (const Job& job : pending_) {
        held += job.text.size();
    }
    return held;
}

// A waiting request is simply taken out. A running one is reported as interrupted at once, while
// its animation still plays its way out and holds up the next job until then.
void RequestQueue::Stop(const StageRequest& request) {
    const std::int64_t nowMs = clock_->NowMs();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->request.get() == &request) {
            End(*it->request, StageRequest::Status::Interrupted);
            pending_.erase(it);
            Settle(nowMs);
            return;
        }
    }
    // A request already ended may still be playing its exit frames; it is not interrupted again.
    if (running_ && running_->job.request.get() == &request && request.Open()) {
        End(*running_->job.request, StageRequest::Status::Interrupted);
        Interrupt(*running_, nowMs);
        Run(nowMs);
    }
    Settle(nowMs);
}

void RequestQueue::StopAll() {
    const std::int64_t nowMs = clock_->NowMs();
    // The list is emptied before the first event goes out, so a job added in answer to one is not
    // ended with the rest.
    for (Job& job : std::exchange(pending_, {})) {
        End(*job.request, StageRequest::Status::Interrupted);
    }
    if (running_ && running_->job.request && running_->job.request->Open()) {
        End(*running_->job.request, StageRequest::Status::Interrupted);
        Interrupt(*running_, nowMs);
        Run(nowMs);
    }
    Settle(nowMs);
}

void RequestQueue::Tick() {
    const std::int64_t nowMs = clock_->NowMs();
    Run(nowMs);
    Settle(nowMs);
}

// Reading frames makes nothing due by the clock, so the queue is not run here, unless the display
// reports an animation it could not read.
void RequestQueue::FramesRead() {
    Settle(clock_->NowMs());
}

// Every way in that runs the queue finishes here. EndAnimation runs the queue again and may bring
// up another unreadable animation, so the display is asked until it has none; only then is the
// timer set.
void RequestQueue::Settle(std::int64_t nowMs) {
    while (std::optional<std::string> unreadable = display_.TakeUnreadable()) {
        EndAnimation(std::move(*unreadable), nowMs);
    }
    Schedule();
}

void RequestQueue::Schedule() {
    const std::optional<std::int64_t> wake = NextWakeMs();
    if (!wake) {
        timer_.stop();
        return;
    }
    // A moment already past gives a delay of 0, which is the next turn of the event loop. The cap
    // of a day keeps the value within an int; a wake that comes too early finds nothing due and
    // sets the timer again.
    const std::int64_t delay = std::max<std::int64_t>(0, *wake - clock_->NowMs());
    timer_.start(static_cast<int>(std::min<std::int64_t>(delay, 24 * 3600 * 1000)));
}

// Carries on until what is running needs more time or there is nothing to start. A job that is
// over at once, such as a move with no speed, so lets the next one begin within the same call.
void RequestQueue::Run(std::int64_t nowMs) {
    lastTickMs_ = nowMs;
    // Done before any job starts: a speech started below resets the balloon's times for itself.
    if (balloon_.HideMs() && nowMs >= *balloon_.HideMs()) {
        display_.HideSpeech();
        balloon_.Reset();
    }
    for (;;) {
        if (running_) {
            if (Advance(*running_, nowMs)) {
                return;
            }
            // Told once, when the move is over, and also for one that was interrupted on the way.
            // A move that led nowhere is not reported.
            if (running_->job.kind == Job::Kind::Move && display_.Position() != running_->from) {
                events_.Moved(display_.Position(), StageEvents::Cause::Request);
            }
            if (running_->job.request) {
                const StageRequest::Status status = running_->failure.empty()
                                                        ? StageRequest::Status::Complete
                                                        : StageRequest::Status::Failed;
                // For a request that Stop has ended already this does nothing, since End passes
                // over closed ones.
                End(*running_->job.request, status, std::move(running_->failure));
            }
            // The rest goes on through its loop; the idle due after it is still to come.
            const bool rested = running_->resting;
            running_.reset();
            if (!rested) {
                RestartRest(nowMs);
            }
        } else if (!pending_.empty()) {
            Job job = std::move(pending_.front());
            pending_.pop_front();
            Start(std::move(job), nowMs);
        } else {
            // When this starts something, the loop goes round once more so that Advance draws its
            // first frame.
            StartIdleIfDue(nowMs);
            if (!running_) {
                return;
            }
        }
    }
}

// The earliest moment at which Run has something to do. None means that only a new call can bring
// work, and the timer stays off.
std::optional<std::int64_t> RequestQueue::NextWakeMs() const {
    std::optional<std::int64_t> wake;
    const auto consider = [&wake](std::int64_t atMs) {
        if (!wake || atMs < *wake) {
            wake = atMs;
        }
    };
    if (balloon_.HideMs()) {
        consider(*balloon_.HideMs());
    }
    if (running_) {
        if (running_->player) {
            consider(running_->player->FrameEndMs());
        }
        if (running_->glide) {
            // Counted from the last run, not from now, so that a Schedule in between does not put
            // the step off.
            consider(lastTickMs_ + kGlideStepMs);
        }
        if (running_->utterance && running_->speechChanged) {
            // A waiting utterance that has called back is polled at once. One that has not is left
            // out altogether, and only its callback wakes the queue.
            consider(lastTickMs_);
        } else if (running_->utterance && !running_->speechWaits) {
            consider(lastTickMs_ + kSpeechPollMs);
        }
    } else if (display_.Visible() && rests_ && !display_.Held()) {
        // The resting loop has no time to wait for and starts with the next tick. While the
        // character is held it does not start, and the wake is the next idle's.
        consider(lastTickMs_);
    } else if (!model_.states.idling.empty() && display_.Visible()) {
        consider(nextIdleMs_);
    }
    return wake;
}

// Only makes a note and sets the timer. Polling here could destroy the utterance from within its
// own callback.
void RequestQueue::SpeechChanged() {
    if (running_ && running_->utterance) {
        running_->speechChanged = true;
        Schedule();
    }
}

// For calls from outside; the overload with a time leaves the timer to its caller.
void RequestQueue::RestartRest() {
    RestartRest(clock_->NowMs());
    Schedule();
}

void RequestQueue::RestartRest(std::int64_t nowMs) {
    const std::vector<std::string>& idling = model_.states.idling;
    if (idling.empty()) {
        return;
    }
    // The idle to come is chosen now, since how long the rest lasts depends on it; never the one
    // played last, so that the idles vary.
    const bool other = lastIdle_ && *lastIdle_ < idling.size() && idling.size() > 1;
    // The last idle is left out by drawing from one fewer and stepping over it. With four idles
    // and 1 played last, the draw is 0 to 2, where 0 stays 0, 1 becomes 2 and 2 becomes 3.
    nextIdle_ =
        std::uniform_int_distribution<std::size_t>(0, idling.size() - (other ? 2 : 1))(random_);
    if (other && nextIdle_ >= *lastIdle_) {
        ++nextIdle_;
    }
    const bool glance = IsGlance(model_.Find(idling[nextIdle_]));
    nextIdleMs_ =
        nowMs + std::uniform_int_distribution<int>(glance ? kGlanceRestMinMs : kRestMinMs,
                                                   glance ? kGlanceRestMaxMs : kRestMaxMs)(random_);
}

// Ends only the animation: a move or a speech goes on over the still frame, and its request fails
// when it is done. With neither, the request fails in the Run below.
void RequestQueue::EndAnimation(std::string why, std::int64_t nowMs) {
    if (!running_ || !running_->player) {
        return;
    }
    running_->player.reset();
    running_->stillFrame = true;
    // A resting loop that cannot be drawn is not tried again and again.
    rests_ = rests_ && !running_->resting;
    // The first reason is the one reported.
    if (running_->failure.empty()) {
        running_->failure = std::move(why);
    }
    Run(nowMs);
}

// Acts at once, past the queue: the running job and those waiting go on while the character is out
// of sight.
void RequestQueue::Hide(StageEvents::Cause cause) {
    SetHidden(cause);
    Schedule();
}

void RequestQueue::Show(StageEvents::Cause cause) {
    if (display_.Visible()) {
        return;
    }
    // What plays draws its own frames; at rest, or after a hide's last frame, the rest pose.
    if (const auto [animation, frame] = RestPose(model_);
        animation && (!running_ || !running_->player)) {
        display_.ShowFrame(*animation, frame);
    }
    display_.SetVisible(true);
    events_.Shown(cause);
    Schedule();
}

// Puts a silent reading in the voice's place, starting at the words already shown so that the
// balloon does not go back.
void RequestQueue::SilenceSpeech() {
    if (!running_ || !running_->utterance) {
        return;
    }
    running_->utterance->Stop();
    running_->utterance = std::make_unique<ReadingUtterance>(running_->job.text, clock_->NowMs(),
                                                             running_->spokenEnd);
    // The new utterance has no callback set; were this left true, NextWakeMs would not poll it and
    // the speech would stand still.
    running_->speechWaits = false;
    Schedule();
}

// Both the user's hide and the request's come through here. When already hidden it does nothing,
// so Hidden is reported only for a real change.
void RequestQueue::SetHidden(StageEvents::Cause cause) {
    if (!display_.Visible()) {
        return;
    }
    display_.SetVisible(false);
    display_.HideSpeech();
    events_.Hidden(cause);
}

// Every request ends through here. One no longer open is passed over, so its end is not reported
// twice; `why` is used only for a failure.
void RequestQueue::End(StageRequest& request, StageRequest::Status status, std::string why) {
    if (!request.Open()) {
        return;
    }
    if (status == StageRequest::Status::Failed) {
        request.Fail(std::move(why));
    } else {
        request.SetProgress(status);
    }
    events_.RequestEnded(request);
}

// Ends everything without exit frames, as there will be no more ticks to play them.
void RequestQueue::Clear() {
    for (Job& job : pending_) {
        End(*job.request, StageRequest::Status::Interrupted);
    }
    pending_.clear();
    if (running_) {
        if (running_->job.request) {
            End(*running_->job.request, StageRequest::Status::Interrupted);
        }
        if (running_->utterance) {
            running_->utterance->Stop();
        }
        running_.reset();
    }
}

// Only sets the job up; the Advance that follows in Run takes its first step. Only jobs with a
// request come here, since it is used unchecked; idles are set up in StartIdleIfDue.
void RequestQueue::Start(Job job, std::int64_t nowMs) {
    running_ = std::make_unique<Running>();
    Running& running = *running_;
    running.job = std::move(job);
    running.job.request->SetProgress(StageRequest::Status::InProgress);
    events_.RequestStarted(*running.job.request);
    // A reference, not a copy: the move below changes `running.job.target` and then reads it
    // through `started`.
    const Job& started = running.job;
    switch (started.kind) {
    case Job::Kind::Show:
        if (!display_.Visible()) {
            if (!started.fast) {
                running.player = Player(model_.states.showing, nowMs);
            }
            if (const auto [animation, frame] = RestPose(model_); animation && !running.player) {
                display_.ShowFrame(*animation, frame);
            }
            display_.SetVisible(true);
            events_.Shown(StageEvents::Cause::Request);
        }
        break;
    case Job::Kind::Hide:
        // The window goes only when Advance finds the animation over. Without one, that is within
        // the same Run.
        if (display_.Visible() && !started.fast) {
            running.player = Player(model_.states.hiding, nowMs);
        }
        break;
    case Job::Kind::Play:
        running.player = Player(started.animation, nowMs);
        break;
    case Job::Kind::Move: {
        running.from = display_.Position();
        // A place off the desktop would leave the character out of sight and out of reach.
        running.job.target = display_.Reachable(running.job.target);
        const QPoint delta = started.target - running.from;
        // A speed of zero would be divided by in Glide. The jump leaves nothing to wait for, and
        // the move is over in the same Run.
        if (started.speed <= 0 || delta.isNull()) {
            display_.SetPosition(started.target);
            break;
        }
        running.glide.emplace(running.from, started.target, started.speed);
        running.glideStartMs = nowMs;
        // LoopedAnimation takes the direction from `from` and the target, so both are set by now.
        running.player = Player(LoopedAnimation(running), nowMs);
        break;
    }
    case Job::Kind::Speak:
        // The hide time left by the speech before would otherwise close this one's balloon too
        // early.
        balloon_.Reset();
        if (display_.Muted()) {
            running.utterance = std::make_unique<ReadingUtterance>(started.text, nowMs);
        } else {
            running.utterance = voice_.Speak(started.text, nowMs);
        }
        // Called from the event loop, never from inside the queue's own work.
        running.utterance->OnChange([this] { SpeechChanged(); });
        // The balloon and the speaking animation come with the first poll that is not waiting.
        break;
    }
}

// Takes the job up to `nowMs` and tells whether it needs more time. The glide and the speech come
// before the animation, so that when they end, the player is told to finish before it is advanced
// and is not started on another loop.
bool RequestQueue::Advance(Running& running, std::int64_t nowMs) {
    if (running.glide) {
        const std::int64_t elapsed = nowMs - running.glideStartMs;
        display_.SetPosition(running.glide->At(elapsed));
        if (elapsed >= running.glide->DurationMs()) {
            running.glide.reset();
            if (running.player) {
                running.player->Finish(nowMs);
            }
        }
    }
    if (running.utterance) {
        const voices::SpeechProgress progress = running.utterance->Poll(nowMs);
        running.speechWaits = progress.waiting;
        running.speechChanged = false;
        // Nothing is drawn for the speech before its first sound, so that this thread is free
        // to hand that sound to the sound server the moment it comes.
        running.speechShown = running.speechShown || !progress.waiting || progress.finished;
        if (running.speechShown) {
            // Words once shown stay, through the pauses between them; at the end the whole text.
            running.spokenEnd = progress.finished ? running.job.text.size()
                                                  : std::max(running.spokenEnd, progress.wordEnd);
            balloon_.Reveal(running.spokenEnd, nowMs);
            display_.ShowSpeech(running.job.text, running.spokenEnd, balloon_.ReadEnd(nowMs));
            display_.ShowMouth(progress.mouth);
        }
        if (progress.finished) {
            // The job lasts on until the speaking animation has played out, and the balloon stays
            // until the time that Finish sets.
            running.utterance.reset();
            display_.ShowMouth(std::nullopt);
            balloon_.Finish(nowMs);
            if (running.player) {
                running.player->Finish(nowMs);
            }
        }
    }
    bool animating = AdvanceAnimation(running, nowMs);
    const bool busy = running.glide || running.utterance;
    const bool silentYet = running.utterance && !running.speechShown;
    if (!animating && busy && !running.stillFrame && !silentYet) {
        // The state animation loops for as long as the move or the speech goes on.
        running.player = Player(LoopedAnimation(running), nowMs);
        animating = AdvanceAnimation(running, nowMs);
    }
    // A move or speech without an animation still keeps the job running.
    if (animating || busy) {
        return true;
    }
    if (running.job.kind == Job::Kind::Hide && !running.interrupted) {
        SetHidden(StageEvents::Cause::Request);
    }
    return false;
}

// Returns true while an animation is playing. One that ends may be followed by its return
// animation, which the next round brings up to `nowMs` in the same call.
bool RequestQueue::AdvanceAnimation(Running& running, std::int64_t nowMs) {
    while (running.player) {
        AnimationPlayer& player = *running.player;
        player.SetGivingWay(GivesWay(running));
        player.Advance(nowMs);
        // Also drawn when the animation has just ended, so that its last frame stays up.
        display_.ShowFrame(player.Played(), player.FrameIndex());
        if (!player.Ended()) {
            return true;
        }
        const std::string back = player.Played().returnAnimation;
        const std::int64_t endedMs = player.FrameEndMs();
        // Only a played animation returns, and only once. One that names itself is not followed,
        // as it would just play again.
        const bool returns = running.job.kind == Job::Kind::Play && !running.inReturn &&
                             !back.empty() && back != player.Played().name;
        running.player.reset();
        if (returns) {
            running.inReturn = true;
            // Begins when the first one ended, not at this tick: an end at 1000 seen at 1015 still
            // has a first frame of 100 ms end at 1100.
            running.player = Player(back, endedMs);
        }
    }
    return false;
}

// The glide stops where it is, and voice, mouth and balloon go at once. Only the animation gets
// time, for its exit frames and then a played one's return, and `running_` stays until that is
// over.
void RequestQueue::Interrupt(Running& running, std::int64_t nowMs) {
    running.interrupted = true;
    running.glide.reset();
    if (running.utterance) {
        running.utterance->Stop();
        running.utterance.reset();
        display_.ShowMouth(std::nullopt);
        display_.HideSpeech();
        balloon_.Reset();
    }
    if (running.player) {
        running.player->Finish(nowMs);
    }
}

// None for an empty name or one the model does not have. Callers take that as nothing to play, and
// a play request then completes at once.
std::optional<AnimationPlayer> RequestQueue::Player(const std::string& name, std::int64_t nowMs) {
    const charfile::Animation* animation = name.empty() ? nullptr : model_.Find(name);
    if (!animation) {
        return std::nullopt;
    }
    return AnimationPlayer(*animation, random_, nowMs);
}

// Whether the player should leave by its exit frame where it would otherwise loop back. Asked
// before each advance, so a job added meanwhile counts from the next loop on.
bool RequestQueue::GivesWay(const Running& running) const {
    if (running.resting) {
        // It leaves at the end of its loop, where it stands at rest, for what is due.
        return !pending_.empty() || !display_.Visible() || display_.Held() ||
               (!model_.states.idling.empty() && lastTickMs_ >= nextIdleMs_);
    }
    switch (running.job.kind) {
    case Job::Kind::Play:
        // A played animation loops until something else is asked for; an idle one only once,
        // and so does a moving or speaking one, which loops only while the character moves or
        // speaks.
        return !running.job.request || !pending_.empty() || LoopsForAState(running.job.animation);
    case Job::Kind::Move:
    case Job::Kind::Speak:
        // These loop for as long as the move or the speech lasts, and then finish.
        return false;
    // One pass is enough: a loop here would hold up the end of the request.
    case Job::Kind::Show:
    case Job::Kind::Hide:
        return true;
    }
    return true;
}

bool RequestQueue::LoopsForAState(const std::string& animation) const {
    const charfile::StateAnimations& s = model_.states;
    for (const std::string* looped :
         {&s.speaking, &s.movingLeft, &s.movingRight, &s.movingUp, &s.movingDown}) {
        if (animation == *looped) {
            return true;
        }
    }
    return false;
}

std::string RequestQueue::LoopedAnimation(const Running& running) const {
    const charfile::StateAnimations& states = model_.states;
    if (running.job.kind == Job::Kind::Speak) {
        return states.speaking;
    }
    const QPoint delta = running.job.target - running.from;
    // The longer side decides, and equal ones count as sideways: (−80, 30) moves left, (50, 50)
    // right. On the screen y grows downwards, so a negative one is up.
    if (std::abs(delta.x()) >= std::abs(delta.y())) {
        return delta.x() < 0 ? states.movingLeft : states.movingRight;
    }
    return delta.y() < 0 ? states.movingUp : states.movingDown;
}

void RequestQueue::StartIdleIfDue(std::int64_t nowMs) {
    const std::vector<std::string>& idling = model_.states.idling;
    if (!display_.Visible()) {
        return;
    }
    if (display_.Held()) {
        // The rest starts over for as long as the character is held, so no idle is due the moment
        // it is let go.
        RestartRest(nowMs);
        return;
    }
    const bool due = !idling.empty() && nowMs >= nextIdleMs_;
    if (!due && !rests_) {
        return;
    }
    auto idle = std::make_unique<Running>();
    // An idle that is due goes before the resting loop. Neither has a request, which is how Add
    // knows that it may interrupt them.
    idle->resting = !due;
    idle->job.animation = due ? idling[nextIdle_] : model_.states.resting;
    idle->player = Player(idle->job.animation, nowMs);
    if (idle->player) {
        if (due) {
            // Remembered only when it really plays, so that RestartRest can leave it out next
            // time.
            lastIdle_ = nextIdle_;
        }
        running_ = std::move(idle);
    } else if (due) {
        // The model does not have this idle. Another is chosen after a new rest; otherwise this
        // one would stay due and be tried at every wake.
        RestartRest(nowMs);
    }
}

} // namespace engine
