// SPDX-License-Identifier: GPL-3.0-or-later
// The shapes of the event handlers that components call.
#pragma once

#include <functional>

class TObject;

using TNotifyEvent = std::function<void(TObject* sender)>;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

// Runs a handler through the one place that catches its failure and shows it in the common
// failure report. Returns false when the handler failed.
bool DispatchEvent(const std::function<void()>& handler);
