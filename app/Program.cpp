#include "Program.h"

#include "Form1.h"
#include "agent/TAgent.h"
#include "com/Apartment.h"

Program::Program(int& argc, char** argv) : application_(argc, argv) {
    // A failure is not reported; the window still opens, and only then is COM left alone at
    // the end.
    comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    classes_.emplace();
    RegisterAgentComponent();
}

Program::~Program() {
    classes_.reset();
    if (comInitialized_) {
        CoUninitialize();
    }
}

void Program::CreateMainWindow() {
    Application->CreateForm(Form1);
}

int Program::Run() {
    return Application->Run();
}
