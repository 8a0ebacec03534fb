// familiar: an animated assistant character on the desktop.
#include "Program.h"

int main(int argc, char** argv) {
    Program program(argc, argv);
    program.CreateMainWindow();
    return program.Run();
}
