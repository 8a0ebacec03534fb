// The program as `main` starts it: the application, COM on this thread, the installed engine and
// voices, and the main window made from its definition. Shutting down follows `main` as well.
#pragma once

#include "InstalledComponents.h"
#include "toolkit/Application.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class RealProgram {
public:
    RealProgram();
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;
    // Releases the components, uninitialises COM and destroys the application.
    ~RealProgram();

    // Runs the message loop as `main` does and calls `session` once it runs; the session ends by
    // closing the window. The loop's exit code.
    int Run(const std::function<void()>& session);
    const std::string& Title() const { return application_->Title(); }

private:
    std::unique_ptr<TApplication> application_;
    bool comInitialized_ = false;
    std::optional<InstalledComponents> components_;
};
