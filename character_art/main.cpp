// The character generator: draws the shipped characters and writes them for packing, and
// makes contact sheets and the program's icon.
#include "AppIcon.h"
#include "CharacterDesign.h"
#include "CharacterWriter.h"
#include "ContactSheet.h"
#include "ZipPacker.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using characters::CharacterDesign;

const char* const kUsage =
    "Использование:\n"
    "  character_generator --out ПАПКА                 нарисовать всех персонажей в ПАПКА/<имя>\n"
    "  character_generator --pack ПАПКА ФАЙЛ.acs       упаковать папку персонажа\n"
    "  character_generator --contact-sheet ФАЙЛ.png --character ИМЯ --animation АНИМАЦИЯ\n"
    "                                                  лист кадров (АНИМАЦИЯ Mouths: рты)\n"
    "  character_generator --contact-sheets ПАПКА      листы кадров всех анимаций\n"
    "  character_generator --icon ФАЙЛ.png             значок программы\n";

std::vector<CharacterDesign> AllCharacters() {
    return {characters::MakeGenie(), characters::MakeRobot()};
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "character_generator: %s\n", message.c_str());
    return 1;
}

bool SaveImage(const QImage& image, const QString& path, std::string& error) {
    if (!image.save(path, "PNG")) {
        error = "не удалось записать " + path.toStdString();
        return false;
    }
    return true;
}

int WriteAll(const QString& out) {
    for (const CharacterDesign& character : AllCharacters()) {
        std::string error;
        if (!characters::WriteCharacter(
                character, QDir(out).filePath(QString::fromStdString(character.name)), error)) {
            return Fail(error);
        }
    }
    return 0;
}

int Sheet(const QString& out, const QString& name, const QString& animation) {
    for (const CharacterDesign& character : AllCharacters()) {
        if (QString::fromStdString(character.name) != name) {
            continue;
        }
        std::string error;
        if (animation == "Mouths") {
            return SaveImage(characters::MouthSheet(character), out, error) ? 0 : Fail(error);
        }
        const characters::AnimationScript* script = character.Find(animation.toStdString());
        if (!script) {
            return Fail("у персонажа " + name.toStdString() + " нет анимации " +
                        animation.toStdString());
        }
        return SaveImage(characters::ContactSheet(character, *script), out, error) ? 0
                                                                                   : Fail(error);
    }
    return Fail("нет персонажа " + name.toStdString());
}

int AllSheets(const QString& out) {
    std::string error;
    for (const CharacterDesign& character : AllCharacters()) {
        const QString name = QString::fromStdString(character.name);
        if (!QDir().mkpath(QDir(out).filePath(name)) ||
            !SaveImage(characters::MouthSheet(character), QDir(out).filePath(name + "/Mouths.png"),
                       error)) {
            return Fail(error.empty() ? "не удалось создать " + out.toStdString() : error);
        }
        for (const characters::AnimationScript& animation : character.animations) {
            const QString file =
                QDir(out).filePath(name + "/" + QString::fromStdString(animation.name) + ".png");
            if (!SaveImage(characters::ContactSheet(character, animation), file, error)) {
                return Fail(error);
            }
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The generator draws off screen, with or without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    auto option = [&](const QString& name) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    std::string error;
    if (args.size() == 2 && args[0] == "--out") {
        return WriteAll(args[1]);
    }
    if (args.size() == 3 && args[0] == "--pack") {
        return characters::PackFolder(args[1], args[2], error) ? 0 : Fail(error);
    }
    if (args.size() == 2 && args[0] == "--icon") {
        return SaveImage(characters::AppIcon(), args[1], error) ? 0 : Fail(error);
    }
    if (args.size() == 2 && args[0] == "--contact-sheets") {
        return AllSheets(args[1]);
    }
    if (args.size() == 6 && args[0] == "--contact-sheet" && !option("--character").isEmpty() &&
        !option("--animation").isEmpty()) {
        return Sheet(args[1], option("--character"), option("--animation"));
    }
    std::fputs(kUsage, stderr);
    return 2;
}
