// SPDX-License-Identifier: GPL-3.0-or-later
// What familiar-say was asked to do, read from its command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace say {

struct SayOptions {
    bool help = false;
    bool version = false;
    std::optional<std::string> voice;
    std::optional<std::string> play;
    bool wait = false;
    // None: the text is read from standard input, if it is not a terminal.
    std::optional<std::string> text;
};

struct UsageError {
    std::string message;
};

// The options, or what is wrong with them.
std::optional<SayOptions> ReadOptions(const std::vector<std::string>& arguments, UsageError& error);

// The whole --help text.
std::string HelpText();
// The --version text.
std::string VersionText();
// The usage line, for a usage error.
std::string UsageLine();

} // namespace say
