// The two components installed with the program, registered under their class IDs for as long
// as this object lives: the character engine as the Agent control, and the speech-mode
// enumerator.
#pragma once

#include <memory>

class InstalledComponents {
public:
    InstalledComponents();
    ~InstalledComponents();

private:
    struct Registrations;
    std::unique_ptr<Registrations> registrations_;
};
