// SPDX-License-Identifier: GPL-3.0-or-later
// A character as it is seen: its frame with the mouth over it, where it stands, whether it
// shows, and the balloon of its speech. With windows it draws into its own window and balloon
// and plays frame sounds; without, it keeps the same state unseen. Its images are read by a
// loader of its own, ahead of the frames that are coming: a frame whose images are not read yet
// is drawn when they are, the one before staying on show until then. With a window, a frame's
// images go once the window has it made.
#pragma once

#include "display/CharacterMenu.h"
#include "display/CharacterTray.h"
#include "display/CharacterWindow.h"
#include "display/DisplayEvents.h"
#include "display/FrameCache.h"
#include "display/FrameComposer.h"
#include "display/FramePictures.h"
#include "display/FrameSoundPlayer.h"
#include "display/WordBalloon.h"
#include "source/FrameLoader.h"
#include "voices/SoundOutput.h"

#include <QPoint>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct DisplaySettings {
    // Without windows the character animates unseen (measurements, tools).
    bool windows = true;
    // None: frames' sounds are not heard.
    std::shared_ptr<voices::SoundOutput> sounds;
    // Where the character first stands; none: near the bottom right of the screen.
    std::optional<QPoint> firstPlace;
    // What Quit on the tray icon's menu does; none: it has no Quit.
    std::function<void()> quit;
};

class CharacterDisplay {
public:
    // `events` hears what happens to the character for as long as the display lives.
    CharacterDisplay(std::shared_ptr<FrameSource> source, const DisplaySettings& settings,
                     DisplayEvents& events);
    CharacterDisplay(const CharacterDisplay&) = delete;
    CharacterDisplay& operator=(const CharacterDisplay&) = delete;

    void ShowFrame(const charfile::Animation& animation, int frame);
    // The mouth drawn over speaking frames; none when not speaking.
    void ShowMouth(std::optional<charfile::MouthShape> shape);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // The user has turned the character's sound off: its frames' sounds are not played, the one
    // that plays cut off at once. Speech is the stage's to silence.
    bool Muted() const { return muted_; }
    void SetMuted(bool muted);
    QPoint Position() const { return position_; }
    // Places the character's window at `topLeft`, or as near it as keeps its figure at rest
    // whole on the desktop.
    void SetPosition(QPoint topLeft);
    // Where SetPosition would place it.
    QPoint Reachable(QPoint topLeft) const;
    // The user holds the character, dragging it or not yet.
    bool Held() const { return window_ && window_->Held(); }
    // The words of `text` spoken so far: the UTF-16 offset where they end, and where those end
    // that have been on show long enough to be read.
    void ShowSpeech(const std::u16string& text, std::size_t spokenEnd, std::size_t readEnd);
    void HideSpeech();

    // What is on show: the frame asked for, and the image drawn, which is that frame's once
    // FrameDrawn() (as the window shows it, when there is one).
    const charfile::Animation* ShownAnimation() const { return animation_; }
    int ShownFrame() const { return frame_; }
    QImage ShownImage() const;
    bool FrameDrawn() const;
    // Why the frame asked for cannot be drawn (its images cannot be read), once for each time
    // that is found.
    std::optional<std::string> TakeUnreadable();
    const FrameLoader& Loader() const { return loader_; }
    CharacterWindow* Window() const { return window_.get(); }
    // Its commands are kept also without a window, where it never opens.
    CharacterMenu& Menu() { return menu_; }
    // The icon in the system tray; none without a window.
    CharacterTray* Tray() const { return tray_.get(); }
    WordBalloon* Balloon() const { return balloon_.get(); }

private:
    struct Drawn {
        const charfile::Animation* animation = nullptr;
        int frame = 0;
        std::optional<charfile::MouthShape> mouth;
        bool operator==(const Drawn&) const = default;
    };

    const charfile::CharacterModel& Model() const { return source_->Model(); }
    Drawn Wanted() const { return {animation_, frame_, mouth_}; }
    // Reads the image set of the window's screen, whose frames are drawn afresh.
    void FollowScreen();
    // The mouth drawn over `frame`: none where the frame has no place for one.
    std::optional<charfile::MouthShape> MouthOver(const charfile::Frame& frame) const;
    void Compose();
    // The desktop changed: every frame is made again for it.
    void Remake();
    // The frames of the idle animations, to be made for the window before they are first shown,
    // so that a character at rest reads and makes nothing.
    void PlanAhead();
    void MakeAhead();
    // Makes the next few ahead after what the event loop has waiting.
    void MakeAheadLater();
    void PlayDueSound();
    // Tells the loader which images the next frames need.
    void ExpectNext();
    void Arrived();
    void SetBalloonShown(bool shown);
    // Keeps what the window made of `frame` (with `mouth`), and the figure of a frame at rest.
    const std::shared_ptr<const WindowFrame>& Keep(const charfile::Frame& frame,
                                                   std::optional<charfile::MouthShape> mouth,
                                                   std::shared_ptr<const WindowFrame> made);
    QRect ScreenRect() const;

    std::shared_ptr<FrameSource> source_;
    FrameComposer composer_;
    DisplayEvents& events_;
    FrameLoader loader_;
    FramePictures pictures_;
    // The frames the window has been given, each picture made once (by its first frame).
    FrameCache<std::shared_ptr<const WindowFrame>> frames_{0};
    // Frames to be made before they are shown, in order.
    std::vector<const charfile::Frame*> ahead_;
    bool aheadDue_ = false;
    std::unique_ptr<CharacterWindow> window_;
    std::unique_ptr<WordBalloon> balloon_;
    CharacterMenu menu_;
    std::unique_ptr<CharacterTray> tray_;
    std::unique_ptr<FrameSoundPlayer> sounds_;
    const charfile::Animation* animation_ = nullptr;
    int frame_ = 0;
    std::optional<charfile::MouthShape> mouth_;
    // What is drawn; none before anything is.
    std::optional<Drawn> drawn_;
    // Without a window, the frame drawn.
    QImage image_;
    std::optional<std::string> unreadable_;
    // The sound of the frame on show, played once it is read.
    std::optional<std::string> dueSound_;
    QPoint position_;
    // The frames the character stands in at rest (the rest pose and the resting loop), each the
    // first of its picture.
    std::vector<const charfile::Frame*> atRest_;
    // Where their pixels lie in the window, as made for it: what a place keeps whole on the
    // desktop, the figure as it stands there. A gesture that reaches farther may pass the edge
    // while it plays, and a place does not hang on which frame happens to be on show. Empty
    // (the whole window) until they are made, which the window does ahead, from the start.
    QRect figure_;
    bool visible_ = false;
    bool muted_ = false;
    std::u16string speech_;
    std::size_t spoken_ = 0;
    std::size_t read_ = 0;
    // The balloon shows spoken words (also without windows, where it would).
    bool balloonShown_ = false;
};

} // namespace engine
