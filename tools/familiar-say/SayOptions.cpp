// SPDX-License-Identifier: GPL-3.0-or-later
#include "SayOptions.h"

#include "translation/Tr.h"

namespace say {
namespace {

using translation::Filled;
using translation::Tr;

} // namespace

std::optional<SayOptions> ReadOptions(const std::vector<std::string>& arguments,
                                      UsageError& error) {
    SayOptions options;
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            words.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
            return options;
        } else if (argument == "--wait") {
            options.wait = true;
        } else if (argument == "--voice" || argument == "--play") {
            if (i + 1 == arguments.size()) {
                error.message = Filled(Tr("familiar-say", "%1 needs a value"), argument);
                return std::nullopt;
            }
            (argument == "--voice" ? options.voice : options.play) = arguments[++i];
        } else {
            error.message = Filled(Tr("familiar-say", "unknown option %1"), argument);
            return std::nullopt;
        }
    }
    if (words.size() > 1) {
        error.message =
            Filled(Tr("familiar-say", "one argument too many, \"%1\": the text is given as one"),
                   words[1]);
        return std::nullopt;
    }
    if (!words.empty()) {
        options.text = words.front();
    }
    return options;
}

std::string UsageLine() {
    return Filled(Tr("familiar-say",
                     "usage: familiar-say [--voice LANG|NAME|GUID] [--play ANIMATION] [--wait] "
                     "[TEXT]"));
}

std::string HelpText() {
    return UsageLine() + "\n\n" +
           Filled(Tr(
               "familiar-say",
               "Has the character of the running familiar speak TEXT, or the text on standard "
               "input when no TEXT is given, shown in its balloon as plain text.\n"
               "\n"
               "  --voice LANG|NAME|GUID  speak with this voice from now on: a language such as "
               "ru or en-us, a voice's name, or its GUID in braces\n"
               "  --play ANIMATION        play this animation first, such as Wave\n"
               "  --wait                  return only once the character has done all of it\n"
               "  --help                  show this help\n"
               "\n"
               "Exit status: 0 done (with --wait: done to its end), 1 refused or not done to its "
               "end, 2 wrong usage, 3 familiar is not running.\n"));
}

} // namespace say
