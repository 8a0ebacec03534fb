// SPDX-License-Identifier: GPL-3.0-or-later
// acstool: makes, takes apart, checks and shows character files, and speaks with the voices.
#include "Commands.h"
#include "EndingSignals.h"
#include "ToolFiles.h"

#include "translation/Catalog.h"
#include "translation/Tr.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string_view>

namespace {

using translation::Filled;
using translation::Tr;

// Runs one acstool command per call: main sets up signals, Qt and the message catalog, then Run
// picks an entry of kCommands by the first word and calls its function. Before that call Spelled
// rewrites options into the long form the commands compare with, and the number of words that
// results is checked against the entry, so a command can index its arguments within those bounds.
// Help, the usage texts and the choice of Qt application class come from the same table. What Run
// returns becomes the exit code.
struct Command {
    const char* name;
    // The texts are looked up in the catalog when they are printed.
    const char* arguments;
    const char* summary;
    // Wrapped counts a line break inside this text as part of a word, so the text is kept as one
    // paragraph and broken only when printed.
    const char* details;
    // How many arguments it takes: at least, at most.
    std::size_t fewest;
    // Both bounds count words after Spelled, with an option and its value as one each: "say
    // --voice=ru -o a.wav Hi" has four words after the command, which become the five that say
    // needs.
    std::size_t most;
    // It draws, and so needs Qt's fonts.
    bool draws;
    // Gets the words after the command's name, already respelled and within the bounds above, and
    // returns the exit code. Unpack relies on this: it reads arguments[0] unchecked and takes
    // three arguments to mean that --force was given.
    int (*run)(const tools::Arguments&);
};

// Usage lists the commands in this order. An entry here is all that Find, the help and the
// argument check need to know a command.
const Command kCommands[] = {
    {"new", QT_TRANSLATE_NOOP("acstool", "NAME FOLDER"),
     QT_TRANSLATE_NOOP("acstool", "write a small working character into a new folder"),
     QT_TRANSLATE_NOOP(
         "acstool",
         "Writes FOLDER, which must be new or empty, with a character.json and the images it "
         "names: a rest pose, a blink and six mouth shapes for speech, and an animation for "
         "every state. The folder packs as it is. Put your own pictures in place of the images "
         "and edit character.json to make the character yours."),
     2, 2, true, tools::New},
    {"pack", QT_TRANSLATE_NOOP("acstool", "FOLDER FILE.acs"),
     QT_TRANSLATE_NOOP("acstool", "pack a folder with a character.json into a character file"),
     QT_TRANSLATE_NOOP(
         "acstool",
         "Takes FOLDER/character.json and exactly the files it names and writes FILE.acs, "
         "checked as check checks a file: pack writes no file that check would refuse, and "
         "prints the same warnings. A file that is already there is replaced only by a whole "
         "new one."),
     2, 2, false, tools::Pack},
    {"unpack", QT_TRANSLATE_NOOP("acstool", "[--force] FILE.acs FOLDER"),
     QT_TRANSLATE_NOOP("acstool", "unpack a character file into a new or empty folder"),
     QT_TRANSLATE_NOOP(
         "acstool",
         "Writes every entry of FILE.acs into FOLDER. With --force (-f) it writes over what "
         "FOLDER holds, replacing files but never writing through a link. Only the archive is "
         "checked, so that a character whose manifest is broken can be taken apart and "
         "mended."),
     2, 3, false, tools::Unpack},
    {"info", QT_TRANSLATE_NOOP("acstool", "FILE.acs"),
     QT_TRANSLATE_NOOP("acstool", "show a character's animations, states and voice"),
     QT_TRANSLATE_NOOP("acstool",
                       "Prints the name, the size, the voice, the states and the animations of "
                       "a character, with the frames and the length of each animation."),
     1, 1, false, tools::Info},
    {"check", QT_TRANSLATE_NOOP("acstool", "[--strict] FILE.acs"),
     QT_TRANSLATE_NOOP("acstool", "check a character file; exit code 0 only when it is sound"),
     QT_TRANSLATE_NOOP("acstool",
                       "Reads FILE.acs as familiar reads it, then decodes every image and every "
                       "sound it names. Prints each problem and exits with 1 if there is any. "
                       "Keys that familiar does not know are warnings, each with the known key "
                       "nearest in spelling; with --strict (-s) a warning fails the check too."),
     1, 2, false, tools::Check},
    {"preview", QT_TRANSLATE_NOOP("acstool", "FILE.acs ANIMATION OUT.png"),
     QT_TRANSLATE_NOOP("acstool", "draw the frames of an animation on one sheet"),
     QT_TRANSLATE_NOOP("acstool",
                       "Writes OUT.png, a contact sheet of ANIMATION: every frame in order, with "
                       "its number, its duration and where it may go next, so that an animation "
                       "can be looked at without the program."),
     3, 3, true, tools::Preview},
    {"voices", QT_TRANSLATE_NOOP("acstool", "[VOICE]"),
     QT_TRANSLATE_NOOP("acstool", "list the voices: GUID, language and name, one a line"),
     QT_TRANSLATE_NOOP("acstool",
                       "Lists the installed voices, or with VOICE those it names. VOICE is a "
                       "GUID in braces, a name as this list prints it, a language (ru, en-us) "
                       "or a short name: a part of the name between its dashes, without the "
                       "engine in brackets (kal, slt, Russian). A language names every voice "
                       "of it, the best first; a short name names every voice that has it."),
     0, 1, false, tools::Voices},
    {"say", QT_TRANSLATE_NOOP("acstool", "--voice VOICE --out FILE.wav TEXT"),
     QT_TRANSLATE_NOOP("acstool", "speak a text with a voice into a WAV file"),
     QT_TRANSLATE_NOOP("acstool",
                       "Speaks TEXT with VOICE into FILE.wav (16-bit PCM). VOICE is a GUID in "
                       "braces, a name as \"acstool voices\" prints it, a language (ru, en-us) "
                       "or a voice's short name (kal, Russian); --mode is another name for "
                       "--voice. -v and -o are short for --voice and --out, and a value may "
                       "follow its option after '=' (--voice=ru)."),
     5, 5, false, tools::Say},
};

// The commands' options, each as the commands read it, with its one letter and whether a value
// follows it.
struct Option {
    // Held with its dashes, since Spelled passes it on as it stands and commands compare whole
    // words, as Unpack does with "--force".
    std::string_view name;
    char letter;
    // Decides whether more may follow in the same word: "-vru" is --voice with "ru", while "-fx"
    // matches nothing and is passed on unchanged.
    bool value;
};

// One table serves all the commands, so an option is respelled even for a command that does not
// take it: "unpack -s a.acs dir" reaches Unpack with "--strict" first, and its complaint quotes
// that long form.
const Option kOptions[] = {
    {"--force", 'f', false}, {"--strict", 's', false}, {"--voice", 'v', true},
    {"--mode", 'm', true},   {"--out", 'o', true},
};

// `words` with the other ways GNU spells an option written as the commands read it: "-v ru",
// "-vru" and "--voice=ru" as "--voice ru", "-f" as "--force". Any other word stays as it is.
tools::Arguments Spelled(const tools::Arguments& words) {
    tools::Arguments spelled;
    for (const std::string& word : words) {
        // The first match wins, so no two entries may share a letter.
        const auto option =
            std::find_if(std::begin(kOptions), std::end(kOptions), [&](const Option& o) {
                // The size is tested first, so that an empty word or a lone "-" is never read past
                // its end.
                const bool letter = word.size() >= 2 && word[0] == '-' && word[1] == o.letter &&
                                    (word.size() == 2 || o.value);
                // The "=" is part of the match, so a plain "--voice" does not match here. It is
                // passed on as it is, and its value follows as the next word.
                const bool joined = o.value && word.starts_with(std::string(o.name) + "=");
                return letter || joined;
            });
        if (option == std::end(kOptions)) {
            spelled.push_back(word);
            continue;
        }
        spelled.emplace_back(option->name);
        // Where the value starts. For "--voice=ru" it is 7 + 1 = 8, past the name and the "="; for
        // "-vru" it is 2, past the dash and the letter. A matched word has at least two
        // characters, so word[1] exists.
        const std::size_t from = word[1] == '-' ? option->name.size() + 1 : 2;
        // A bare "-v" or "-f" adds nothing more, and the value of "-v" is the next word.
        // "--voice=" does add an empty value; without it the following word would be taken for the
        // value.
        if (word.size() > from || word[1] == '-') {
            spelled.push_back(word.substr(std::min(from, word.size())));
        }
    }
    return spelled;
}

// Matches the whole name, case included. The pointer leads into kCommands and so stays valid for
// the whole run; nullptr means there is no such command.
const Command* Find(const std::string& name) {
    for (const Command& command : kCommands) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

// Meant for the first word only. After a command Run accepts --help and -h but not "help", which
// may be an argument there, such as the voice in "acstool voices help".
bool AsksForHelp(const std::string& word) {
    return word == "--help" || word == "-h" || word == "help";
}

bool AsksForVersion(const std::string& word) {
    return word == "--version" || word == "-V";
}

std::string Usage() {
    std::string usage = Filled(Tr("acstool", "Usage: acstool COMMAND ARGUMENTS...\n"
                                             "       acstool help [COMMAND]\n"
                                             "       acstool --version\n\nCommands:\n"));
    for (const Command& command : kCommands) {
        // Each command takes two lines: its name and arguments, then its summary indented by six
        // spaces. The texts go through Tr here, so main has to install the catalog first.
        usage += "  " + std::string(command.name) + " " + Filled(Tr("acstool", command.arguments)) +
                 "\n      " + Filled(Tr("acstool", command.summary)) + "\n";
    }
    return usage + "\n" +
           Filled(Tr("acstool", "\"acstool help COMMAND\" tells more of a command.")) + "\n";
}

std::string CommandUsage(const Command& command) {
    return Filled(Tr("acstool", "Usage: acstool %1 %2\n"), command.name,
                  Tr("acstool", command.arguments));
}

// `text` broken into lines of at most 79 characters where it can be, at spaces.
std::string Wrapped(const QString& text) {
    constexpr int kWidth = 79;
    QString wrapped;
    int line = 0;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. With 73 characters on the line a word of 5 still
        // fits (73 + 1 + 5 = 79), and one of 6 starts a new line. A word longer than the width is
        // never cut and gets a line to itself.
        if (line > 0 && line + 1 + word.size() > kWidth) {
            wrapped += '\n';
            line = 0;
        } else if (line > 0) {
            wrapped += ' ';
            ++line;
        }
        wrapped += word;
        line += static_cast<int>(word.size());
    }
    return wrapped.toStdString() + "\n";
}

std::string CommandHelp(const Command& command) {
    return CommandUsage(command) + "\n" + Wrapped(Tr("acstool", command.details));
}

// Adds no line break, so the text brings its own. The 0 lets a caller return the call itself as a
// successful exit code.
int Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return 0;
}

// A call that is not how acstool is used: why, when there is more to say than the usage, then
// the usage, on the error stream.
int Misused(const std::string& why, const std::string& usage) {
    // Without a reason the usage stands alone, with neither an error line nor the blank line that
    // sets the two apart.
    if (!why.empty()) {
        tools::WrongCall(why);
        std::fputs("\n", stderr);
    }
    std::fputs(usage.c_str(), stderr);
    return tools::kWrongCall;
}

int Help(const tools::Arguments& words) {
    if (words.size() == 1) {
        return Print(Usage());
    }
    const Command* command = Find(words[1]);
    // An unknown name is quoted back, while a word too many, as in "help pack now", brings only
    // the general usage.
    if (command == nullptr || words.size() > 2) {
        return Misused(command == nullptr ? Filled(Tr("acstool", "no command \"%1\""), words[1])
                                          : "",
                       Usage());
    }
    return Print(CommandHelp(*command));
}

int Run(const tools::Arguments& words) {
    if (words.empty()) {
        return Misused("", Usage());
    }
    if (AsksForHelp(words[0])) {
        return Help(words);
    }
    // With more words after it "--version" is not accepted here and ends up below as an unknown
    // command.
    if (AsksForVersion(words[0]) && words.size() == 1) {
        return Print("acstool (familiar) " FAMILIAR_VERSION "\n");
    }
    const Command* command = Find(words[0]);
    if (command == nullptr) {
        return Misused(Filled(Tr("acstool", "unknown command \"%1\""), words[0]), Usage());
    }
    // The command's name is left out, so a command's arguments[0] is the first word after it.
    const tools::Arguments arguments = Spelled({words.begin() + 1, words.end()});
    // Has to come before the count is checked: "say --help" has too few arguments, and for check,
    // which takes a single file, "--help" would pass as the file's name.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        return Print(CommandHelp(*command));
    }
    if (arguments.size() < command->fewest || arguments.size() > command->most) {
        return Misused("", CommandUsage(*command));
    }
    const int code = command->run(arguments);
    // The command has already printed what was wrong through WrongCall, so only its usage is
    // added. Other failures come without it.
    if (code == tools::kWrongCall) {
        std::fputs(("\n" + CommandUsage(*command)).c_str(), stderr);
    }
    return code;
}

// Qt's own warnings (a missing runtime folder, say) are not acstool's to print.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

// For commands to return when their arguments make no sense, as Unpack does. Fail's own exit code
// 1 is dropped for kWrongCall, by which Run knows to add the usage.
int tools::WrongCall(const std::string& why) {
    Fail("acstool: " + why);
    return kWrongCall;
}

int main(int argc, char** argv) {
    // Before any thread is made, so that every one leaves the signals to the thread that takes
    // them.
    tools::TakeEndingSignals();
    // Installed before the application object is made, since making it can already raise warnings.
    qInstallMessageHandler(Quiet);
    const tools::Arguments words(argv + 1, argv + argc);
    // Qt is given none of the arguments, so that it takes none of them for itself.
    static int qtArgc = 1;
    // QCoreApplication keeps referring to the count and the array it is given, so both must
    // outlive it; being static, they do.
    static char* qtArgv[] = {argv[0], nullptr};
    // Looked up ahead of Run, because the kind of application must be settled before one is made.
    // An unknown command gets the plain one, and Run reports it.
    const Command* command = words.empty() ? nullptr : Find(words[0]);
    std::unique_ptr<QCoreApplication> application;
    if (command != nullptr && command->draws) {
        // Drawing text needs fonts, which come with a platform; acstool shows no window.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The platform is chosen while this object is constructed, so the variable has to be set
        // before it.
        application = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
    } else {
        application = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
    }
    // Comes before Run, which looks up its texts as it prints them.
    translation::InstallCatalog();
    return Run(words);
}
