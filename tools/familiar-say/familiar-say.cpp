// SPDX-License-Identifier: GPL-3.0-or-later
// familiar-say: has the running familiar's character speak a text and play an animation, for
// scripts: the exit status tells whether it was done (CharacterClient.h).
#include "CharacterClient.h"
#include "SayOptions.h"

#include "bus/BusNames.h"

#include "translation/Catalog.h"
#include "translation/Tr.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <unistd.h>

namespace {

using say::Answer;
using say::Outcome;
using translation::Filled;
using translation::Tr;

// The values of Outcome are the exit statuses themselves, so renumbering them changes what scripts
// see. Done comes without a message and prints nothing.
int Finish(const Answer& answer) {
    if (!answer.message.empty()) {
        std::fprintf(stderr, "familiar-say: %s\n", answer.message.c_str());
    }
    return static_cast<int>(answer.outcome);
}

// Text of the command line and of standard input is in the user's code page.
QString Local(const std::string& text) {
    return QString::fromLocal8Bit(text);
}

// The text piped in, without the line end that ends it, or why none is taken from there. Read no
// further than the longest text the character takes, and a character more, could fill: four
// bytes a character at most, in UTF-8 or any other code page.
std::optional<std::string> StandardInput(Answer& refused) {
    constexpr std::size_t kMost = (bus::kTextLimit + 1) * 4;
    std::string text(kMost + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t read = ::read(STDIN_FILENO, text.data() + got, text.size() - got);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    text.resize(got);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (text.find('\0') != std::string::npos) {
        refused = {Outcome::Refused,
                   Filled(Tr("familiar-say", "standard input holds a NUL byte, which no text "
                                             "holds: nothing was said"))};
        return std::nullopt;
    }
    if (got > kMost || Local(text).size() > bus::kTextLimit) {
        refused = {Outcome::Refused,
                   Filled(Tr("familiar-say", "the text on standard input is longer than %1 "
                                             "characters, the most the character speaks at a "
                                             "time: nothing was said"),
                          bus::kTextLimit)};
        return std::nullopt;
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    translation::InstallCatalog();

    say::UsageError usage;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::optional<say::SayOptions> options = say::ReadOptions(arguments, usage);
    if (!options) {
        std::fprintf(stderr, "familiar-say: %s\n%s\n", usage.message.c_str(),
                     say::UsageLine().c_str());
        return static_cast<int>(Outcome::Usage);
    }
    if (options->help || options->version) {
        std::fputs((options->help ? say::HelpText() : say::VersionText()).c_str(), stdout);
        return 0;
    }
    std::string text = options->text.value_or("");
    if (!options->text && !isatty(STDIN_FILENO)) {
        Answer refused;
        const std::optional<std::string> piped = StandardInput(refused);
        if (!piped) {
            return Finish(refused);
        }
        text = *piped;
    }
    if (text.empty() && !options->play) {
        return Finish({Outcome::Usage,
                       Filled(Tr("familiar-say", "nothing to do: give a TEXT, text on standard "
                                                 "input, or --play ANIMATION")) +
                           "\n" + say::UsageLine()});
    }

    say::CharacterClient character;
    if (const Answer reached = character.Reach(); reached.outcome != Outcome::Done) {
        return Finish(reached);
    }
    if (options->voice) {
        if (const Answer chosen = character.ChooseVoice(*options->voice);
            chosen.outcome != Outcome::Done) {
            return Finish(chosen);
        }
    }
    std::map<std::uint32_t, std::string> requests;
    if (options->play) {
        const Answer played = character.Queue("Play", {Local(*options->play)});
        if (played.outcome != Outcome::Done) {
            return Finish(played);
        }
        requests[played.request] = Filled(Tr("familiar-say", "the animation %1"), *options->play);
    }
    if (!text.empty()) {
        const Answer spoken = character.Queue("Speak", {Local(text)});
        if (spoken.outcome != Outcome::Done) {
            return Finish(spoken);
        }
        requests[spoken.request] = Filled(Tr("familiar-say", "the speech"));
    }
    if (!options->wait) {
        return 0;
    }
    return Finish(character.WaitFor(requests));
}
