// familiar: an animated assistant character on the desktop.
#include "Form1.h"
#include "InstalledComponents.h"
#include "com/Apartment.h"
#include "toolkit/Application.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    const bool comInitialized = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    int exitCode = 0;
    {
        const InstalledComponents components;
        RegisterAgentComponent();
        Application->CreateForm(Form1);
        exitCode = Application->Run();
    }
    if (comInitialized) {
        CoUninitialize();
    }
    return exitCode;
}
