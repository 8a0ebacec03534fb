// One loaded character at work: its frames, its window and balloon, its request queue and the
// one timer that wakes the queue at the next frame boundary.
#pragma once

#include "display/CharacterWindow.h"
#include "display/FrameComposer.h"
#include "display/FrameSoundPlayer.h"
#include "display/ShapeCache.h"
#include "display/WordBalloon.h"
#include "engine/EngineServices.h"
#include "stage/Clock.h"
#include "stage/Puppet.h"
#include "stage/RequestQueue.h"

#include <QTimer>

namespace engine {

class CharacterStage final : public Puppet {
public:
    // `owner` tells this character's requests from any other's.
    CharacterStage(std::unique_ptr<FrameSource> source, const EngineServices& services,
                   std::uint64_t owner, std::uint32_t seed);
    ~CharacterStage() override;

    const CharacterModel& Model() const { return source_->Model(); }
    std::uint64_t Owner() const { return owner_; }
    const voices::Speaker* Speaker() const { return speaker_.get(); }
    const std::optional<GUID>& Mode() const { return mode_; }
    void SetMode(const GUID& mode) { mode_ = mode; }

    ComPtr<Request> Queue(Job job);
    void Stop(const Request& request);
    // Runs everything due by the clock's now and sets the timer for what comes next.
    void Tick();

    // What is on show.
    const Animation* ShownAnimation() const { return animation_; }
    int ShownFrame() const { return frame_; }
    const QImage& ShownImage() const { return image_; }
    CharacterWindow* Window() const { return window_.get(); }
    WordBalloon* Balloon() const { return balloon_.get(); }

    void ShowFrame(const Animation& animation, int frame) override;
    void ShowMouth(std::optional<MouthShape> shape) override;
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override;
    QPoint Position() const override { return position_; }
    void SetPosition(QPoint topLeft) override;
    bool Dragging() const override { return window_ && window_->Dragging(); }
    void ShowSpeech(const std::u16string& text, std::size_t spokenEnd) override;
    void HideSpeech() override;

private:
    void Compose();
    void Schedule();
    QRect ScreenRect() const;
    std::unique_ptr<voices::Utterance> Speak(const std::u16string& text, std::int64_t nowMs);

    std::unique_ptr<FrameSource> source_;
    std::shared_ptr<Clock> clock_;
    std::shared_ptr<voices::Speaker> speaker_;
    std::uint64_t owner_;
    std::optional<GUID> mode_;
    FrameComposer composer_;
    // Enough for the longest loop with every mouth shape over it.
    ShapeCache shapes_{256};
    std::unique_ptr<CharacterWindow> window_;
    std::unique_ptr<WordBalloon> balloon_;
    std::unique_ptr<FrameSoundPlayer> sounds_;
    const Animation* animation_ = nullptr;
    int frame_ = 0;
    std::optional<MouthShape> mouth_;
    QImage image_;
    QPoint position_;
    bool visible_ = false;
    std::u16string speech_;
    std::size_t spoken_ = 0;
    QTimer timer_;
    // Last, so that it goes first: its requests end while everything it drives still exists.
    RequestQueue queue_;
};

} // namespace engine
