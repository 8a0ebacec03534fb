#include "RealProgram.h"

#include "Form1.h"
#include "com/Apartment.h"

#include <QTimer>

namespace {
int gArgc = 1;
char gProgramName[] = "familiar";
char* gArgv[] = {gProgramName, nullptr};
} // namespace

RealProgram::RealProgram() : application_(std::make_unique<TApplication>(gArgc, gArgv)) {
    comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    components_.emplace();
    RegisterAgentComponent();
    Application->CreateForm(Form1);
}

RealProgram::~RealProgram() {
    components_.reset();
    if (comInitialized_) {
        CoUninitialize();
    }
    application_.reset();
}

int RealProgram::Run(const std::function<void()>& session) {
    QTimer::singleShot(0, session);
    return Application->Run();
}
