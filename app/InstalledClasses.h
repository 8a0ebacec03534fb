// SPDX-License-Identifier: GPL-3.0-or-later
// The two COM classes installed with the program, registered under their class IDs for as long
// as this object lives: the character engine as the Agent control, and the speech-mode
// enumerator.
#pragma once

#include <functional>
#include <memory>

class StartupPrefetch;

class InstalledClasses {
public:
    // The engine reads characters with the loader of `prefetch` (which keeps what it needs);
    // `quit` is what Quit on a character's tray icon does.
    InstalledClasses(const StartupPrefetch& prefetch, std::function<void()> quit);
    ~InstalledClasses();

private:
    struct Registrations;
    std::unique_ptr<Registrations> registrations_;
};
