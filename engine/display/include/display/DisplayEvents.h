// SPDX-License-Identifier: GPL-3.0-or-later
// What a character's display tells whoever shows it, as it happens: what the user does to the
// character and chooses from its menu, what the window manager asks of its window, its balloon
// coming and going, and images read. Called from the display's own work: whoever listens may call
// the display back, but not destroy it.
#pragma once

#include <QPoint>
#include <Qt>

#include <string>

namespace engine {

// The mouse on the character: which button, the keys held with it, and where on the screen.
struct Pointer {
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers keys;
    QPoint place;
};

// What the user chose from the character's own menu or its tray icon's.
struct MenuChoice {
    enum class Kind { Show, Hide, Stop, Mute, Command };
    Kind kind = Kind::Hide;
    // The name of the command chosen.
    std::u16string command{};
    // Mute: whether the character's sound goes off (or comes back).
    bool muted = false;
};

class DisplayEvents {
public:
    // A press and a release of one button with no drag between them; the right button clicks
    // as it is pressed, and its menu opens then.
    virtual void Clicked(const Pointer& pointer) = 0;
    virtual void DoubleClicked(const Pointer& pointer) = 0;
    // The user holds the character with the left button and moves it farther than a click's
    // jitter; it follows the pointer until let go.
    virtual void DragStarted(const Pointer& pointer) = 0;
    virtual void DragEnded(const Pointer& pointer) = 0;
    // The window manager asked to close the character's window, which stays as it is.
    virtual void CloseAsked() = 0;
    virtual void MenuChosen(const MenuChoice& choice) = 0;
    virtual void BalloonShown() = 0;
    virtual void BalloonHidden() = 0;
    // Images asked for have been read: the frame on show may have changed, or may be found
    // unreadable.
    virtual void FramesRead() = 0;

protected:
    ~DisplayEvents() = default;
};

} // namespace engine
