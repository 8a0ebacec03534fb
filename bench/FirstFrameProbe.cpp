// The program's own start-up, as `familiar`'s main runs it (the same components, form and
// character), with one addition that only a measurement needs: it prints "painted" when the
// character's window is first painted, that is, when the character is first on screen.
#include "Form1.h"
#include "InstalledComponents.h"
#include "com/Apartment.h"
#include "display/CharacterWindow.h"
#include "toolkit/Application.h"

#include <QApplication>
#include <QEvent>

#include <cstdio>

namespace {

class FirstCharacterPaint final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted_ && event->type() == QEvent::Paint &&
            qobject_cast<engine::CharacterWindow*>(watched)) {
            painted_ = true;
            std::puts("painted");
            std::fflush(stdout);
        }
        return false;
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    FirstCharacterPaint firstPaint;
    qApp->installEventFilter(&firstPaint);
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
