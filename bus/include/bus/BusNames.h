// SPDX-License-Identifier: GPL-3.0-or-later
// What a caller of familiar's character on the session bus names: the bus name, the object,
// the interface, the longest texts, the errors, the ends of a request, the buttons of a click
// and the causes of a show or a hide. docs/dbus.md says what each means.
#pragma once

namespace bus {

inline constexpr char kServiceName[] = "org.familiar.Character";
inline constexpr char kObjectPath[] = "/org/familiar/Character";
inline constexpr char kInterface[] = "org.familiar.Character";

// A text to speak may be at most this long, in UTF-16 units.
inline constexpr int kTextLimit = 4096;
// A command's name and its caption on the character's menu, each at most this long.
inline constexpr int kCommandTextLimit = 200;

// The character refused the request, in its own words: an animation it does not have, a
// voice it cannot speak with, no character loaded.
inline constexpr char kErrorRefused[] = "org.familiar.Character.Error.Refused";
// A text or a name longer than one request may carry.
inline constexpr char kErrorTooLong[] = "org.familiar.Character.Error.TooLong";
// As many requests from the bus wait or run as may.
inline constexpr char kErrorQueueFull[] = "org.familiar.Character.Error.QueueFull";
// Stop named a request that is not waiting or running.
inline constexpr char kErrorUnknownRequest[] = "org.familiar.Character.Error.UnknownRequest";

// How a request ended, as RequestEnded tells it.
inline constexpr char kEndedComplete[] = "complete";
inline constexpr char kEndedInterrupted[] = "interrupted";
inline constexpr char kEndedFailed[] = "failed";

// The button of a click, as Clicked tells it.
inline constexpr char kButtonLeft[] = "left";
inline constexpr char kButtonRight[] = "right";
inline constexpr char kButtonMiddle[] = "middle";

// Why the character was shown or hidden, as Shown and Hidden tell it: a request (Show or Hide,
// from the bus or the window), the user (Hide on the character's menu), or the window manager
// (it closed the character's window).
inline constexpr char kCauseRequest[] = "request";
inline constexpr char kCauseUser[] = "user";
inline constexpr char kCauseWindowManager[] = "window-manager";

} // namespace bus
