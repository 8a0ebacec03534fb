// SPDX-License-Identifier: GPL-3.0-or-later
#include "RealProgram.h"

#include <QTimer>

namespace {
int gArgc = 1;
char gProgramName[] = "familiar";
char* gArgv[] = {gProgramName, nullptr};
} // namespace

// The module as the build tree keeps it, since this program is not where familiar is.
RealProgram::RealProgram() : program_(gArgc, gArgv, FAMILIAR_BUILD_VOICE_MODULE) {
    program_.CreateMainWindow();
}

int RealProgram::Run(const std::function<void()>& session) {
    QTimer::singleShot(0, session);
    return program_.Run();
}
