#include "display/CharacterDisplay.h"

#include "display/AlphaShape.h"
#include "display/Desktop.h"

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

CharacterDisplay::CharacterDisplay(FrameSource& source, const EngineServices& services,
                                   std::function<void()> dragEnded,
                                   std::function<void()> closeAsked)
    : source_(source), composer_(source) {
    if (!services.windows) {
        return;
    }
    const QSize size(Model().width, Model().height);
    window_ = std::make_unique<CharacterWindow>(size);
    window_->setWindowTitle(QString::fromStdString(Model().name));
    balloon_ = std::make_unique<WordBalloon>();
    sounds_ = std::make_unique<FrameSoundPlayer>();
    SetPosition(services.firstPlace.value_or(FirstPlace(size)));
    QObject::connect(window_.get(), &CharacterWindow::Dragged, window_.get(),
                     [this](QPoint topLeft) { SetPosition(topLeft); });
    QObject::connect(window_.get(), &CharacterWindow::DragEnded, window_.get(),
                     std::move(dragEnded));
    QObject::connect(window_.get(), &CharacterWindow::CloseAsked, window_.get(),
                     std::move(closeAsked));
}

void CharacterDisplay::ShowFrame(const charfile::Animation& animation, int frame) {
    if (&animation == animation_ && frame == frame_ && !image_.isNull()) {
        return;
    }
    const bool first = image_.isNull();
    animation_ = &animation;
    frame_ = frame;
    Compose();
    if (sounds_ && !first && static_cast<std::size_t>(frame) < animation.frames.size() &&
        !animation.frames[frame].sound.empty()) {
        sounds_->Play(source_.Sound(animation.frames[frame].sound));
    }
}

void CharacterDisplay::ShowMouth(std::optional<charfile::MouthShape> shape) {
    if (shape == mouth_) {
        return;
    }
    mouth_ = shape;
    Compose();
}

void CharacterDisplay::Compose() {
    if (!animation_ || frame_ < 0 ||
        static_cast<std::size_t>(frame_) >= animation_->frames.size()) {
        return;
    }
    const charfile::Frame& frame = animation_->frames[frame_];
    image_ = composer_.Compose(frame, mouth_);
    if (window_) {
        window_->ShowImage(image_,
                           shapes_.Get(frame, mouth_, [this] { return AlphaShape(image_); }));
    }
}

void CharacterDisplay::SetVisible(bool visible) {
    visible_ = visible;
    if (!window_) {
        return;
    }
    window_->setVisible(visible);
    if (!visible) {
        balloon_->hide();
    }
}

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
}

void CharacterDisplay::HideSpeech() {
    speech_.clear();
    spoken_ = 0;
    read_ = 0;
    if (balloon_) {
        balloon_->hide();
    }
}

QPoint CharacterDisplay::Reachable(QPoint topLeft) const {
    // Unseen characters have no desktop to keep to.
    if (!window_) {
        return topLeft;
    }
    return PlaceOnDesktop(QRect(topLeft, window_->size()), AvailableAreas());
}

QRect CharacterDisplay::ScreenRect() const {
    // The drawn part of the frame, so that the balloon's tail reaches the character itself.
    const QRect drawn = window_ ? window_->Shape().boundingRect() : QRect();
    const QRect frame(QPoint(0, 0), QSize(Model().width, Model().height));
    return (drawn.isEmpty() ? frame : drawn).translated(position_);
}

} // namespace engine
