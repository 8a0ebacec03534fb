// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/CharacterDisplay.h"

#include "display/Desktop.h"
#include "display/RestPose.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <utility>

namespace engine {
namespace {

// Frames read ahead of the one on show: about half a second of animation, and little memory.
constexpr std::size_t kFramesAhead = 8;

// Where a character first appears: near the bottom right of the screen, clear of panels.
QPoint FirstPlace(QSize size) {
    // There may be no screen at all; the character then starts at the origin.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    constexpr int kMargin = 48;
    const QRect area = screen->availableGeometry();
    // An available area of 1920x1040 at the origin has right() 1919 and bottom() 1039, so a
    // 128x128 character goes to (1743, 863). One too large for the area starts at its left or top
    // edge instead.
    return {std::max(area.left(), area.right() - size.width() - kMargin),
            std::max(area.top(), area.bottom() - size.height() - kMargin)};
}

} // namespace

// ShowFrame and ShowMouth record which picture is wanted, Compose draws it once its images are
// read, and the loader's call to Arrived tries again until then. Members are initialised in their
// declared order, so source_ has to be declared before those that read it here.
CharacterDisplay::CharacterDisplay(std::shared_ptr<FrameSource> source,
                                   const DisplaySettings& settings, DisplayEvents& events)
    : source_(std::move(source)), composer_(source_->Model()), events_(events),
      loader_(source_, [this] { Arrived(); }), pictures_(source_->Model()), menu_(events) {
    // Mouths are handed over once here, since ExpectNext lists only the layers of frames.
    loader_.Keep(Model().mouths);
    // atRest_ holds addresses of the frames pictures_ gives out, because Keep looks a frame up by
    // address. A frame listed twice does no harm.
    if (const auto [animation, frame] = RestPose(Model()); animation) {
        atRest_.push_back(&pictures_.Of(animation->frames[frame]));
    }
    if (const charfile::Animation* resting = Model().Find(Model().states.resting)) {
        for (const charfile::Frame& frame : resting->frames) {
            atRest_.push_back(&pictures_.Of(frame));
        }
    }
    // Without windows, the window, balloon, sounds and tray stay null, which the other methods
    // test for.
    if (!settings.windows) {
        return;
    }
    // A show opens with the showing animation's first frame: its images are asked for now, to be
    // read while the window is made, so that the show can draw it at once.
    if (const charfile::Animation* showing = Model().Find(Model().states.showing);
        showing && !showing->frames.empty()) {
        for (const charfile::ImageLayer& layer : showing->frames.front().layers) {
            loader_.Image(layer.file);
        }
    }
    const QSize size(Model().width, Model().height);
    window_ = std::make_unique<CharacterWindow>(size);
    window_->setWindowTitle(QString::fromStdString(Model().name));
    frames_ = FrameCache<std::shared_ptr<const WindowFrame>>(window_->FramesKept());
    balloon_ = std::make_unique<WordBalloon>();
    sounds_ = std::make_unique<FrameSoundPlayer>(settings.sounds);
    // Has to come after both the window and the balloon are made: SetPosition moves the one and
    // asks the other whether it is visible.
    SetPosition(settings.firstPlace.value_or(FirstPlace(size)));
    CharacterWindow* window = window_.get();
    QObject::connect(window, &CharacterWindow::Clicked, window,
                     [this](const Pointer& pointer) { events_.Clicked(pointer); });
    QObject::connect(window, &CharacterWindow::DoubleClicked, window,
                     [this](const Pointer& pointer) { events_.DoubleClicked(pointer); });
    QObject::connect(window, &CharacterWindow::DragStarted, window,
                     [this](const Pointer& pointer) { events_.DragStarted(pointer); });
    QObject::connect(window, &CharacterWindow::Dragged, window,
                     [this](QPoint topLeft) { SetPosition(topLeft); });
    QObject::connect(window, &CharacterWindow::DragEnded, window,
                     [this](const Pointer& pointer) { events_.DragEnded(pointer); });
    QObject::connect(window, &CharacterWindow::CloseAsked, window,
                     [this] { events_.CloseAsked(); });
    QObject::connect(window, &CharacterWindow::MenuAsked, window, [this](QPoint place) {
        menu_.Open(place, {visible_, muted_});
    });
    // Kept frames were made for the desktop as it was, so a change of compositing makes them anew.
    QObject::connect(window_.get(), &CharacterWindow::DesktopChanged, window_.get(),
                     [this] { Remake(); });
    tray_ = std::make_unique<CharacterTray>(
        Model().name,
        [this] {
            // The tray asks again each time it fills its menu, so the entries follow the state of
            // that moment.
            return CharacterState{visible_, muted_};
        },
        settings.quit, events_);
    // FollowScreen plans again only when the scale changes, so the first plan is made here.
    PlanAhead();
}

// Makes this the wanted frame, draws it if it can, then reads on from it. The animation is kept
// and compared by address, so it has to stay alive while it is current. Asking for the same frame
// again does not start its sound again.
void CharacterDisplay::ShowFrame(const charfile::Animation& animation, int frame) {
    if (&animation == animation_ && frame == frame_) {
        // Still the same frame: drawn now if its images have been read since.
        Compose();
        return;
    }
    // The very first frame shown makes no sound.
    const bool first = animation_ == nullptr;
    animation_ = &animation;
    frame_ = frame;
    // What could not be read of the frame before is no reason to end this one.
    unreadable_.reset();
    dueSound_.reset();
    // A negative frame becomes a huge std::size_t in the cast, so this one comparison refuses both
    // ends of the range.
    if (sounds_ && !muted_ && !first && static_cast<std::size_t>(frame) < animation.frames.size() &&
        !animation.frames[frame].sound.empty()) {
        dueSound_ = animation.frames[frame].sound;
    }
    Compose();
    PlayDueSound();
    // Work ahead waits until the wanted frame is drawn; if its images are still being read,
    // Arrived takes this step later.
    if (window_ && FrameDrawn()) {
        MakeAhead();
    }
    // Comes last, so that frames MakeAhead has just made are not read again.
    ExpectNext();
}

// The shape is remembered even when the current frame has no mouth, since MouthOver applies it to
// later frames too.
void CharacterDisplay::ShowMouth(std::optional<charfile::MouthShape> shape) {
    if (shape == mouth_) {
        return;
    }
    mouth_ = shape;
    Compose();
}

// False while the wanted picture still waits for images, even though an earlier one is on show.
bool CharacterDisplay::FrameDrawn() const {
    return drawn_ && *drawn_ == Wanted();
}

// Hands a failure over once; later calls give nothing until Compose meets a failure again.
std::optional<std::string> CharacterDisplay::TakeUnreadable() {
    return std::exchange(unreadable_, std::nullopt);
}

// Images are read at a scale that suits the window's pixel ratio. When that changes, the kept
// frames no longer fit: they are dropped, planned again, and drawn_ is reset so that Compose draws
// even an unchanged frame.
void CharacterDisplay::FollowScreen() {
    const int scale = window_ ? ImageScale(Model(), window_->devicePixelRatioF()) : 1;
    if (scale == loader_.Scale()) {
        return;
    }
    loader_.SetScale(scale);
    frames_.Clear();
    PlanAhead();
    drawn_.reset();
}

QImage CharacterDisplay::ShownImage() const {
    return window_ ? window_->ShownImage() : image_;
}

// A frame without a mouth gives no shape whatever is being spoken, so it is kept once and not once
// for each shape.
std::optional<charfile::MouthShape>
CharacterDisplay::MouthOver(const charfile::Frame& frame) const {
    return frame.mouth ? mouth_ : std::nullopt;
}

// Draws the wanted picture from a kept frame or from its images. If an image is still to be read
// or cannot be read, it returns with the earlier picture still on show and drawn_ unchanged.
void CharacterDisplay::Compose() {
    // Goes before the FrameDrawn test, which depends on the drawn_ this may reset.
    FollowScreen();
    if (!animation_ || frame_ < 0 ||
        static_cast<std::size_t>(frame_) >= animation_->frames.size() || FrameDrawn()) {
        return;
    }
    // The frame pictures_ gives, not the animation's own, is the key for frames_ and atRest_;
    // every lookup has to use it.
    const charfile::Frame& frame = pictures_.Of(animation_->frames[frame_]);
    const std::optional<charfile::MouthShape> mouth = MouthOver(frame);
    if (window_) {
        // Shown before: the window has it, and its images need not be at hand.
        if (const std::shared_ptr<const WindowFrame>* kept = frames_.Find(frame, mouth)) {
            window_->Show(*kept);
            drawn_ = Wanted();
            return;
        }
    }
    std::map<std::string, QImage> images;
    bool missing = false;
    // The loop goes on past an image not yet read, so that one pass asks for them all; a failed
    // one ends it at once.
    for (const std::string& entry : composer_.Entries(frame, mouth)) {
        if (std::optional<QImage> image = loader_.Image(entry)) {
            images.emplace(entry, std::move(*image));
        } else if (std::optional<std::string> failure = loader_.Failure(entry)) {
            unreadable_ = std::move(failure);
            return;
        } else {
            missing = true;
        }
    }
    if (missing) {
        return;
    }
    // at() throws for an entry not gathered above, so the composer may ask only for those that
    // Entries listed.
    QImage composed = composer_.Compose(
        frame, mouth, [&images](const std::string& entry) { return images.at(entry); },
        loader_.Scale());
    drawn_ = Wanted();
    if (window_) {
        // The window can show a kept frame without its images, so they are released. Without a
        // window nothing is kept, and the images stay with the loader for the next composing.
        window_->Show(Keep(frame, mouth, window_->Make(composed)));
        loader_.Release(composer_.Entries(frame, mouth));
    } else {
        image_ = std::move(composed);
    }
}

// A made frame carries the alpha mode of its making, so none can be used after that changes. If
// images have to be read again, Arrived finishes the drawing.
void CharacterDisplay::Remake() {
    frames_.Clear();
    PlanAhead();
    drawn_.reset();
    Compose();
}

// Resting frames go before idling ones, and MakeAhead works from the front. Names the model lacks
// are skipped, and repeated frames are dropped by MakeAhead once the first is kept.
void CharacterDisplay::PlanAhead() {
    ahead_.clear();
    std::vector<std::string> atRest{Model().states.resting};
    atRest.insert(atRest.end(), Model().states.idling.begin(), Model().states.idling.end());
    for (const std::string& name : atRest) {
        if (const charfile::Animation* idle = Model().Find(name)) {
            for (const charfile::Frame& frame : idle->frames) {
                ahead_.push_back(&pictures_.Of(frame));
            }
        }
    }
}

// Makes the planned frames, without a mouth, into window frames before they are needed. It needs a
// window, and a frame leaves ahead_ once it is kept or has failed.
void CharacterDisplay::MakeAhead() {
    // A few at a time, between the frames on show; one whose images are still to be read is
    // asked for, and its arrival brings the next few.
    constexpr int kAtOnce = 4;
    int made = 0;
    while (!ahead_.empty()) {
        // With ten frames ready and none kept, successive calls make four, four and two. Frames
        // found already kept do not count.
        if (made == kAtOnce) {
            MakeAheadLater();
            return;
        }
        const charfile::Frame& frame = *ahead_.front();
        if (frames_.Contains(frame, std::nullopt)) {
            ahead_.erase(ahead_.begin());
            continue;
        }
        std::map<std::string, QImage> images;
        for (const std::string& entry : composer_.Entries(frame, std::nullopt)) {
            if (std::optional<QImage> image = loader_.Image(entry)) {
                images.emplace(entry, std::move(*image));
            } else if (loader_.Failure(entry)) {
                // Shown, it says so then.
                ahead_.erase(ahead_.begin());
                return;
            } else {
                return;
            }
        }
        Keep(frame, std::nullopt,
             window_->Make(composer_.Compose(
                 frame, std::nullopt,
                 [&images](const std::string& entry) { return images.at(entry); },
                 loader_.Scale())));
        // Copies of a QImage share their pixels, so those held here could keep the memory in use
        // after the release below.
        images.clear();
        loader_.Release(composer_.Entries(frame, std::nullopt));
        ahead_.erase(ahead_.begin());
        ++made;
    }
}

// aheadDue_ lets only one call wait in the queue, however often this is asked.
void CharacterDisplay::MakeAheadLater() {
    if (std::exchange(aheadDue_, true)) {
        return;
    }
    // Through the window's queue, so that a call still on its way goes with the window.
    QMetaObject::invokeMethod(
        window_.get(),
        [this] {
            // Cleared before MakeAhead runs, or that could not queue the batch after this one.
            aheadDue_ = false;
            // If a new frame is waiting for its images by now, the work stops here and goes on
            // once that is drawn.
            if (FrameDrawn()) {
                MakeAhead();
            }
        },
        Qt::QueuedConnection);
}

// A sound not yet read stays due and is tried again from Arrived, until it plays, another frame
// replaces it or muting drops it. dueSound_ is set only where sounds_ exists, so no test is needed
// here.
void CharacterDisplay::PlayDueSound() {
    if (!dueSound_) {
        return;
    }
    if (const std::optional<QByteArray> wav = loader_.Sound(*dueSound_)) {
        sounds_->Play(*wav);
        dueSound_.reset();
    }
}

void CharacterDisplay::ExpectNext() {
    if (!animation_ || frame_ < 0 ||
        static_cast<std::size_t>(frame_) >= animation_->frames.size()) {
        return;
    }
    // The frames that can follow, nearest first: the next one, the branches, the exit, and where
    // the animation returns to at its end.
    std::vector<std::string> images;
    std::vector<std::string> sounds;
    // seen stops branches and returns that loop from being walked twice.
    std::set<std::pair<const charfile::Animation*, int>> seen{{animation_, frame_}};
    std::deque<std::pair<const charfile::Animation*, int>> next{{animation_, frame_}};
    // The limit counts frames found, not frames visited. In a long straight run from frame 0,
    // frames 0 to 7 are listed; visiting 7 finds frame 8 as the ninth, which ends the loop.
    while (!next.empty() && seen.size() <= kFramesAhead) {
        const auto [animation, index] = next.front();
        next.pop_front();
        const charfile::Frame& frame = animation->frames[static_cast<std::size_t>(index)];
        // A frame the window keeps is shown without its images.
        if (!window_ || !frames_.Contains(pictures_.Of(frame), MouthOver(frame))) {
            for (const charfile::ImageLayer& layer : frame.layers) {
                images.push_back(layer.file);
            }
        }
        if (!frame.sound.empty()) {
            sounds.push_back(frame.sound);
        }
        std::vector<std::pair<const charfile::Animation*, int>> after{{animation, index + 1}};
        for (const charfile::Branch& branch : frame.branches) {
            after.emplace_back(animation, branch.toFrame);
        }
        if (frame.exitFrame) {
            after.emplace_back(animation, *frame.exitFrame);
        }
        if (static_cast<std::size_t>(index) + 1 == animation->frames.size()) {
            if (const charfile::Animation* back = Model().Find(animation->returnAnimation)) {
                after.emplace_back(back, 0);
            }
        }
        for (const auto& [a, f] : after) {
            // The range test drops the step past the last frame and branches that lead nowhere,
            // before they can count towards the limit.
            if (f >= 0 && static_cast<std::size_t>(f) < a->frames.size() &&
                seen.insert({a, f}).second) {
                next.emplace_back(a, f);
            }
        }
    }
    // Then the frames to make ahead, a few at a time.
    constexpr std::size_t kAheadRead = 8;
    for (std::size_t i = 0; i < ahead_.size() && i < kAheadRead; ++i) {
        for (const charfile::ImageLayer& layer : ahead_[i]->layers) {
            images.push_back(layer.file);
        }
    }
    loader_.Expect(std::move(images), std::move(sounds));
}

// The loader calls this when something has been read. The events are told last, so that a listener
// asking FrameDrawn or TakeUnreadable gets the new answer.
void CharacterDisplay::Arrived() {
    Compose();
    if (window_ && FrameDrawn()) {
        MakeAhead();
    }
    PlayDueSound();
    events_.FramesRead();
}

// The balloon events follow visibility even without a window, so they are settled before the early
// return.
void CharacterDisplay::SetVisible(bool visible) {
    visible_ = visible;
    if (!visible) {
        SetBalloonShown(false);
    }
    if (!window_) {
        return;
    }
    // Shown before any frame is drawn, the window shows nothing until the first one is read.
    window_->setVisible(visible);
    if (!visible) {
        balloon_->hide();
    }
}

// A sound still waiting is dropped, or it would play on arrival; unmuting does not bring it back.
void CharacterDisplay::SetMuted(bool muted) {
    muted_ = muted;
    if (muted && sounds_) {
        dueSound_.reset();
        sounds_->Silence();
    }
}

// Drags and the first placing come through here too, so position_ is the place after Reachable has
// adjusted it, which may differ from the one asked for.
void CharacterDisplay::SetPosition(QPoint topLeft) {
    position_ = Reachable(topLeft);
    if (!window_) {
        return;
    }
    window_->move(position_);
    if (balloon_->isVisible()) {
        balloon_->Follow(ScreenRect());
    }
}

// Text and progress are recorded even while the character is hidden; a call that changes none of
// them does nothing.
void CharacterDisplay::ShowSpeech(const std::u16string& text, std::size_t spokenEnd,
                                  std::size_t readEnd) {
    const bool fresh = text != speech_;
    if (!fresh && spokenEnd == spoken_ && readEnd == read_) {
        return;
    }
    if (fresh) {
        speech_ = text;
        if (balloon_) {
            balloon_->SetText(speech_);
        }
    }
    spoken_ = spokenEnd;
    read_ = readEnd;
    if (balloon_ && visible_) {
        balloon_->ShowSpoken(spoken_, read_, ScreenRect());
    }
    // As the balloon shows words: once some are spoken, and while the character shows.
    SetBalloonShown(visible_ && std::min(spoken_, speech_.size()) > 0);
}

// Clearing speech_ makes the same words count as fresh when they are spoken again.
void CharacterDisplay::HideSpeech() {
    speech_.clear();
    spoken_ = 0;
    read_ = 0;
    if (balloon_) {
        balloon_->hide();
    }
    SetBalloonShown(false);
}

// Events go out only on a change, so callers may repeat a state freely.
void CharacterDisplay::SetBalloonShown(bool shown) {
    if (std::exchange(balloonShown_, shown) == shown) {
        return;
    }
    if (shown) {
        events_.BalloonShown();
    } else {
        events_.BalloonHidden();
    }
}

QPoint CharacterDisplay::Reachable(QPoint topLeft) const {
    // Unseen characters have no desktop to keep to.
    if (!window_) {
        return topLeft;
    }
    return PlaceOnDesktop(QRect(topLeft, window_->size()), figure_, AvailableAreas());
}

// Adds a made frame to the cache and, for one at rest, widens figure_ by its drawn bounds, which
// Reachable uses for placing. The bounds are read before made is moved from. The result refers
// into the cache, so it should be copied before the cache changes.
const std::shared_ptr<const WindowFrame>&
CharacterDisplay::Keep(const charfile::Frame& frame, std::optional<charfile::MouthShape> mouth,
                       std::shared_ptr<const WindowFrame> made) {
    if (std::find(atRest_.begin(), atRest_.end(), &frame) != atRest_.end()) {
        figure_ |= window_->Bounds(*made);
    }
    return frames_.Add(frame, mouth, std::move(made));
}

QRect CharacterDisplay::ScreenRect() const {
    // The drawn part of the frame, so that the balloon's tail reaches the character itself.
    const QRect drawn = window_ ? window_->ShapeBounds() : QRect();
    const QRect frame(QPoint(0, 0), QSize(Model().width, Model().height));
    // A drawn part at (20, 10) with the character at (300, 200) gives a rectangle at (320, 210).
    // While nothing is drawn, the whole frame stands in.
    return (drawn.isEmpty() ? frame : drawn).translated(position_);
}

} // namespace engine
