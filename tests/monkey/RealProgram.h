// SPDX-License-Identifier: GPL-3.0-or-later
// The program as `main` starts it, with its main window made, and a session of the test's run
// once its message loop runs.
#pragma once

#include "Program.h"

#include <functional>
#include <string>

class RealProgram {
public:
    RealProgram();

    // Runs the message loop as `main` does and calls `session` once it runs; the session ends by
    // closing the window. The loop's exit code.
    int Run(const std::function<void()>& session);
    const std::string& Title() const { return program_.Title(); }

private:
    Program program_;
};
