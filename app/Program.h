// The program's life, in the order it runs: the application object, COM on the user-interface
// thread, the installed COM classes, the main window made from its definition, the message loop;
// then shut-down in reverse. `main` runs it as it stands; the monkey test and the first-frame
// probe run the very same steps.
#pragma once

#include "InstalledClasses.h"
#include "toolkit/Application.h"

#include <optional>
#include <string>

class Program {
public:
    // The application object, the catalog of the engine's messages, COM as a single-threaded
    // apartment, and the engine and the speech-mode enumerator registered under their class IDs.
    Program(int& argc, char** argv);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    // The classes unregistered, COM uninitialised if it was initialised, the application gone.
    ~Program();

    // Form1, made from its definition; its create event runs.
    void CreateMainWindow();
    // The message loop, until the main window closes: the program's exit code.
    int Run();

    const std::string& Title() const { return application_.Title(); }

private:
    TApplication application_;
    bool comInitialized_ = false;
    std::optional<InstalledClasses> classes_;
};
