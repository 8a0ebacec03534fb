/*
 * Queues the session on a zero-delay timer before entering the message loop, so that it runs from
 * inside the loop.
 */
#include "RealProgram.h"

#include <QTimer>

namespace {
int gArgc = 1;
char gProgramName[] = "familiar";
char* gArgv[] = {gProgramName, nullptr};
} // namespace

RealProgram::RealProgram() : program_(gArgc, gArgv) {
    program_.CreateMainWindow();
}

int RealProgram::Run(const std::function<void()>& session) {
    QTimer::singleShot(0, session);
    return program_.Run();
}
