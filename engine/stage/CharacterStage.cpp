#include "stage/CharacterStage.h"

#include "display/AlphaShape.h"
#include "stage/ReadingUtterance.h"
#include "stage/RestPose.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace engine {
namespace {

// Where a character first appears: near the bottom right of the screen, clear of panels.
QPoint FirstPlace(QSize size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    constexpr int kMargin = 48;
    const QRect area = screen->availableGeometry();
    return {std::max(area.left(), area.right() - size.width() - kMargin),
            std::max(area.top(), area.bottom() - size.height() - kMargin)};
}

} // namespace

CharacterStage::CharacterStage(std::unique_ptr<FrameSource> source, const EngineServices& services,
                               std::uint64_t owner, std::uint32_t seed)
    : source_(std::move(source)), clock_(services.clock), speaker_(services.speaker), owner_(owner),
      composer_(*source_),
      queue_(
          source_->Model(), *this, seed,
          [this](const std::u16string& text, std::int64_t nowMs) { return Speak(text, nowMs); },
          clock_->NowMs()) {
    if (services.windows) {
        position_ = services.firstPlace.value_or(FirstPlace(QSize(Model().width, Model().height)));
        window_ = std::make_unique<CharacterWindow>(QSize(Model().width, Model().height));
        window_->setWindowTitle(QString::fromStdString(Model().name));
        window_->move(position_);
        balloon_ = std::make_unique<WordBalloon>();
        sounds_ = std::make_unique<FrameSoundPlayer>();
        QObject::connect(window_.get(), &CharacterWindow::Dragged, window_.get(),
                         [this](QPoint topLeft) {
                             position_ = topLeft;
                             if (balloon_->isVisible()) {
                                 balloon_->Follow(ScreenRect());
                             }
                         });
        QObject::connect(window_.get(), &CharacterWindow::DragEnded, window_.get(), [this] {
            queue_.RestartRest(clock_->NowMs());
            Schedule();
        });
    }
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    const auto [animation, frame] = RestPose(Model());
    if (animation) {
        ShowFrame(*animation, frame);
    }
}

CharacterStage::~CharacterStage() {
    timer_.stop();
    queue_.Clear();
}

ComPtr<Request> CharacterStage::Queue(Job job) {
    job.request = com::Make<Request>(owner_);
    ComPtr<Request> request = job.request;
    queue_.Add(std::move(job), clock_->NowMs());
    Schedule();
    return request;
}

void CharacterStage::Stop(const Request& request) {
    queue_.Stop(request, clock_->NowMs());
    Schedule();
}

void CharacterStage::Tick() {
    queue_.Tick(clock_->NowMs());
    Schedule();
}

void CharacterStage::Schedule() {
    const std::optional<std::int64_t> wake = queue_.NextWakeMs();
    if (!wake) {
        timer_.stop();
        return;
    }
    const std::int64_t delay = std::max<std::int64_t>(0, *wake - clock_->NowMs());
    timer_.start(static_cast<int>(std::min<std::int64_t>(delay, 24 * 3600 * 1000)));
}

void CharacterStage::ShowFrame(const Animation& animation, int frame) {
    if (&animation == animation_ && frame == frame_ && !image_.isNull()) {
        return;
    }
    const bool first = image_.isNull();
    animation_ = &animation;
    frame_ = frame;
    Compose();
    if (sounds_ && !first && static_cast<std::size_t>(frame) < animation.frames.size() &&
        !animation.frames[frame].sound.empty()) {
        sounds_->Play(source_->Sound(animation.frames[frame].sound));
    }
}

void CharacterStage::ShowMouth(std::optional<MouthShape> shape) {
    if (shape == mouth_) {
        return;
    }
    mouth_ = shape;
    Compose();
}

void CharacterStage::Compose() {
    if (!animation_ || frame_ < 0 ||
        static_cast<std::size_t>(frame_) >= animation_->frames.size()) {
        return;
    }
    const Frame& frame = animation_->frames[frame_];
    image_ = composer_.Compose(frame, mouth_);
    if (window_) {
        window_->ShowImage(image_,
                           shapes_.Get(frame, mouth_, [this] { return AlphaShape(image_); }));
    }
}

void CharacterStage::SetVisible(bool visible) {
    visible_ = visible;
    if (!window_) {
        return;
    }
    window_->setVisible(visible);
    if (!visible) {
        balloon_->hide();
    }
}

void CharacterStage::SetPosition(QPoint topLeft) {
    position_ = topLeft;
    if (!window_) {
        return;
    }
    window_->move(topLeft);
    if (balloon_->isVisible()) {
        balloon_->Follow(ScreenRect());
    }
}

void CharacterStage::ShowSpeech(const std::u16string& text, std::size_t spokenEnd) {
    if (text == speech_ && spokenEnd == spoken_) {
        return;
    }
    speech_ = text;
    spoken_ = spokenEnd;
    if (balloon_ && visible_) {
        balloon_->ShowSpoken(speech_, spoken_, ScreenRect());
    }
}

void CharacterStage::HideSpeech() {
    speech_.clear();
    spoken_ = 0;
    if (balloon_) {
        balloon_->hide();
    }
}

QRect CharacterStage::ScreenRect() const {
    // The drawn part of the frame, so that the balloon's tail reaches the character itself.
    const QRect drawn = window_ ? window_->Shape().boundingRect() : QRect();
    const QRect frame(QPoint(0, 0), QSize(Model().width, Model().height));
    return (drawn.isEmpty() ? frame : drawn).translated(position_);
}

std::unique_ptr<voices::Utterance> CharacterStage::Speak(const std::u16string& text,
                                                         std::int64_t nowMs) {
    if (speaker_) {
        if (auto utterance = speaker_->Speak(text, mode_, Model().voice, nowMs)) {
            return utterance;
        }
    }
    return std::make_unique<ReadingUtterance>(text, nowMs);
}

} // namespace engine
