// SPDX-License-Identifier: GPL-3.0-or-later
#include "SayOptions.h"

#include "translation/Tr.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstring>

namespace say {
namespace {

using translation::Filled;
using translation::Tr;

// Turns familiar-say's command line into SayOptions, or into a message saying what is wrong with
// it, and holds the usage, version and help texts. ReadOptions decodes the arguments from the
// locale's encoding for Qt's parser, and Local encodes the results back. When the parser refuses,
// Misused finds the reason from the arguments themselves. Nothing is printed and the program is
// not ended here: help and version are only flags for the caller.
std::string Local(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

// Why the parser refused `arguments`, in familiar-say's words.
std::string Misused(const QCommandLineParser& parser, const std::vector<std::string>& arguments) {
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        // The parser gives the name without its dashes, so they are put back by length: "x"
        // becomes "-x" and "loud" becomes "--loud".
        return Filled(Tr("familiar-say", "unknown option %1"),
                      (unknown.front().size() == 1 ? "-" : "--") + unknown.front());
    }
    for (const std::string& argument : arguments) {
        for (const char* flag : {"--help=", "--version=", "--wait="}) {
            if (argument.starts_with(flag)) {
                // The message leaves out the "=": for "--wait=5" the flag has 7 characters and the
                // first 6, "--wait", are shown.
                return Filled(Tr("familiar-say", "%1 takes no value"),
                              std::string(flag, std::strlen(flag) - 1));
            }
        }
    }
    // An option that takes a value takes the next argument whatever it is: only the last can
    // lack one.
    return Filled(Tr("familiar-say", "%1 needs a value"), arguments.back());
}

} // namespace

std::optional<SayOptions> ReadOptions(const std::vector<std::string>& arguments,
                                      UsageError& error) {
    // GNU's ways: --voice=ru, --voice ru, -v ru, -vru, -wv ru, and -- before a text that
    // begins with a dash. The help and the version are told by HelpText and the caller.
    QCommandLineParser parser;
    // Lets "-wv ru" mean -w and -v with "ru". The parser's other mode would read it as one long
    // option named "wv".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"V", "version"});
    // The third argument, a value's name, is what makes an option take a value; those without one
    // are plain flags.
    const QCommandLineOption voice(QStringList{"v", "voice"}, {}, "voice");
    const QCommandLineOption play(QStringList{"p", "play"}, {}, "animation");
    const QCommandLineOption wait(QStringList{"w", "wait"});
    parser.addOptions({help, version, voice, play, wait});
    // The parser skips the first word as the program's name. Without it the user's first argument
    // would be lost.
    QStringList words{"familiar-say"};
    for (const std::string& argument : arguments) {
        words.append(QString::fromLocal8Bit(argument));
    }
    // parse, unlike process, neither prints nor exits on an error, so the message can be worded
    // here.
    if (!parser.parse(words)) {
        error.message = Misused(parser, arguments);
        return std::nullopt;
    }
    SayOptions options;
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);
    // An option that was not given leaves its field untouched. Of a repeated option the last value
    // counts: "-v ru -v en" gives "en".
    if (parser.isSet(voice)) {
        options.voice = Local(parser.value(voice));
    }
    if (parser.isSet(play)) {
        options.play = Local(parser.value(play));
    }
    options.wait = parser.isSet(wait);
    const QStringList texts = parser.positionalArguments();
    // An unquoted text arrives in pieces: for "familiar-say Hello there" the message names
    // "there". With --help or --version extra words do no harm, since the request can be met
    // without them.
    if (texts.size() > 1 && !options.help && !options.version) {
        error.message =
            Filled(Tr("familiar-say", "one argument too many, \"%1\": the text is given as one"),
                   Local(texts[1]));
        return std::nullopt;
    }
    // An empty argument still counts as a text given; only with none at all is the field left as
    // it was.
    if (!texts.isEmpty()) {
        options.text = Local(texts.front());
    }
    return options;
}

// Ends without a line break, which HelpText adds for itself.
std::string UsageLine() {
    return Filled(Tr("familiar-say",
                     "usage: familiar-say [--voice LANG|NAME|GUID] [--play ANIMATION] [--wait] "
                     "[TEXT]"));
}

std::string VersionText() {
    // FAMILIAR_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time.
    return "familiar-say (familiar) " FAMILIAR_VERSION "\n";
}

// The exit statuses told here are the values of Outcome in CharacterClient.h, so a change to
// either has to be made in both. The same holds for the options that ReadOptions accepts.
std::string HelpText() {
    return UsageLine() + "\n\n" +
           Filled(Tr(
               "familiar-say",
               "Has the character of the running familiar speak TEXT, or the text on standard "
               "input when no TEXT is given, shown in its balloon as plain text.\n"
               "\n"
               "  -v, --voice LANG|NAME|GUID  speak with this voice from now on: a language such "
               "as ru or en-us, a voice's name or short name (kal, Russian), or its GUID in "
               "braces\n"
               "  -p, --play ANIMATION        play this animation first, such as Wave\n"
               "  -w, --wait                  return only once the character has done all of it\n"
               "  -h, --help                  show this help\n"
               "  -V, --version               show the version\n"
               "\n"
               "An option's value may follow it as the next argument or after '=' "
               "(--voice=ru); short options may be joined (-wv ru).\n"
               "\n"
               "Exit status: 0 done (with --wait: done to its end), 1 refused or not done to its "
               "end, 2 wrong usage, 3 familiar is not running.\n"));
}

} // namespace say
