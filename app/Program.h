// SPDX-License-Identifier: GPL-3.0-or-later
// The program's life, in the order it runs: what start-up needs most begun on threads
// (StartupPrefetch), the application object, the voices listed on a thread (and their module
// opened ahead once the user types), COM on the user-interface thread, the installed COM
// classes, the main window made from its definition, the message loop; then shut-down in
// reverse. `main` runs it as it stands; the monkey test and the first-frame probe run the very
// same steps.
#pragma once

#include "InstalledClasses.h"
#include "VoiceModuleLoader.h"
#include "VoicesOnTyping.h"
#include "bus/CharacterBus.h"
#include "toolkit/Application.h"

#include <memory>
#include <optional>
#include <string>

class StartupPrefetch;

class Program {
public:
    // The application object, the catalog of the engine's messages, COM as a single-threaded
    // apartment, and the engine and the speech-mode enumerator registered under their class IDs.
    // `voiceModule`: the voices module's file, by default where an install keeps it; its modes
    // are kept in the user's cache folder.
    Program(int& argc, char** argv,
            const std::string& voiceModule = VoiceModuleLoader::BesideProgram());
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    // The classes unregistered, COM uninitialised if it was initialised, the application gone.
    ~Program();

    // Form1, made from its definition; its create event runs.
    void CreateMainWindow();
    // The window's character offered to other programs on the session bus, if there is one.
    void OfferOnSessionBus();
    // The message loop, until the main window closes: the program's exit code; then the bus
    // is left.
    int Run();

    const std::string& Title() const { return application_.Title(); }

private:
    // Blocks this large and larger get mappings of their own, so that freeing them gives the
    // memory back. Left to itself, glibc raises this bound to the largest block freed so far,
    // and the decoded frames of a long session then stay with the program. Set before any
    // thread starts, since the threads' allocations follow it too.
    struct OwnMappings {
        static constexpr int kBytes = 256 * 1024;
        OwnMappings();
    };
    OwnMappings ownMappings_;
    // Before the rest, so that its threads start before anything else and end after everything
    // else.
    std::unique_ptr<StartupPrefetch> prefetch_;
    TApplication application_;
    std::optional<VoicesOnTyping> typing_;
    bool comInitialized_ = false;
    std::optional<InstalledClasses> classes_;
    std::optional<bus::CharacterBus> bus_;
};
