// acstool: makes, takes apart and checks character files.
#include "Commands.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

struct Command {
    const char* name;
    const char* arguments;
    const char* help;
    // How many arguments it takes: at least, at most.
    std::size_t fewest;
    std::size_t most;
    int (*run)(const tools::Arguments&);
};

const Command kCommands[] = {
    {"pack", "ПАПКА ФАЙЛ.acs", "собрать персонажа из папки с character.json", 2, 2, tools::Pack},
    {"unpack", "[--force] ФАЙЛ.acs ПАПКА",
     "распаковать файл персонажа в новую или пустую папку; с --force — поверх того, что в ней "
     "есть",
     2, 3, tools::Unpack},
    {"info", "ФАЙЛ.acs", "показать анимации, состояния и голос персонажа", 1, 1, tools::Info},
    {"check", "ФАЙЛ.acs", "проверить файл персонажа; код выхода 0, только если он исправен", 1, 1,
     tools::Check},
    {"voices", "", "перечислить голоса: GUID и название, по одному в строке", 0, 0, tools::Voices},
    {"say", "--mode GUID --out ФАЙЛ.wav ТЕКСТ", "произнести текст голосом в файл WAV", 5, 5,
     tools::Say},
};

int Usage() {
    std::fputs("Использование: acstool КОМАНДА АРГУМЕНТЫ\n\nКоманды:\n", stderr);
    for (const Command& command : kCommands) {
        std::fprintf(stderr, "  %s %s\n      %s\n", command.name, command.arguments, command.help);
    }
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        return Usage();
    }
    for (const Command& command : kCommands) {
        if (std::strcmp(argv[1], command.name) == 0) {
            const tools::Arguments arguments(argv + 2, argv + argc);
            if (arguments.size() < command.fewest || arguments.size() > command.most) {
                return Usage();
            }
            return command.run(arguments);
        }
    }
    std::fprintf(stderr, "acstool: неизвестная команда \"%s\"\n\n", argv[1]);
    return Usage();
}
