// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, as `familiar`'s main runs it (the same COM classes, form and
// character), with one addition that only a measurement needs: it prints "painted" when the
// character's window is first painted, that is, when the character is first on screen.
#include "Program.h"
#include "display/CharacterWindow.h"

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
    Program program(argc, argv, FAMILIAR_BUILD_VOICE_MODULE);
    FirstCharacterPaint firstPaint;
    qApp->installEventFilter(&firstPaint);
    program.CreateMainWindow();
    return program.Run();
}
