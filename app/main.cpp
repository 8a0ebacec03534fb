// SPDX-License-Identifier: GPL-3.0-or-later
// familiar: an animated assistant character on the desktop.
#include "DisplayPlatform.h"
#include "Program.h"

int main(int argc, char** argv) {
    if (!ChooseDisplayPlatform()) {
        return 1;
    }
    Program program(argc, argv);
    program.CreateMainWindow();
    program.OfferOnSessionBus();
    return program.Run();
}
