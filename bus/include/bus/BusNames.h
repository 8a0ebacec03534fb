// SPDX-License-Identifier: GPL-3.0-or-later
// What a caller of familiar's character on the session bus names: the bus name, the object,
// the interface, the longest text, the errors and the ends of a request. docs/dbus.md says what
// each means.
#pragma once

namespace bus {

inline constexpr char kServiceName[] = "org.familiar.Character";
inline constexpr char kObjectPath[] = "/org/familiar/Character";
inline constexpr char kInterface[] = "org.familiar.Character";

// A text to speak may be at most this long, in UTF-16 units.
inline constexpr int kTextLimit = 4096;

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

} // namespace bus
