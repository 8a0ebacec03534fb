// SPDX-License-Identifier: GPL-3.0-or-later
// The character generator: draws the shipped characters and writes them for packing, and
// makes contact sheets and the program's icons.
#include "AnimatedPng.h"
#include "AppIcon.h"
#include "CharacterDesign.h"
#include "CharacterWriter.h"
#include "ContactSheet.h"
#include "Preview.h"
#include "Sharing.h"
#include "Travel.h"
#include "expected/Expected.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using characters::CharacterDesign;

// Goes to stderr when no command in `main` matches. The forms listed here have to be kept in step
// with the conditions there.
const char* const kUsage =
    "Использование:\n"
    "  character_generator --out ПАПКА                 нарисовать всех персонажей в ПАПКА/<имя>\n"
    "  character_generator --contact-sheet ФАЙЛ.png --character ИМЯ --animation АНИМАЦИЯ\n"
    "                                                  лист кадров (АНИМАЦИЯ Mouths: рты)\n"
    "  character_generator --contact-sheets ПАПКА      листы кадров всех анимаций\n"
    "  character_generator --previews ПАПКА            анимированные PNG всех анимаций\n"
    "  character_generator --icon ФАЙЛ.png             значок программы\n"
    "  character_generator --icons ПАПКА ИМЯ           значки рабочего стола всех размеров и SVG\n"
    "                                                  в ПАПКА/<размер>/apps/ИМЯ.png\n"
    "  character_generator --travel ИМЯ АНИМАЦИЯ...    как далеко уходят голова и руки\n"
    "  character_generator --sharing                   что картинки кадров делят друг с другом\n";

// Builds the designs anew on each call. A loop over the result keeps them alive until it ends, so
// pointers into a design must not outlive that loop. The order here is the order of writing and
// printing.
std::vector<CharacterDesign> AllCharacters() {
    return {characters::MakeGenie(), characters::MakeRobot()};
}

// Returns the exit code 1 so that callers can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "character_generator: %s\n", message.c_str());
    return 1;
}

// The format is fixed as PNG, whatever suffix the path has.
Expected<void> SaveImage(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        return Unexpected("не удалось записать " + path.toStdString());
    }
    return {};
}

// Turns the result of a last step into the exit code: 0 on success, or the error printed and 1.
int Finish(const Expected<void>& done) {
    return done ? 0 : Fail(done.error());
}

// Each character goes into a folder named after it under `out`. The first failure ends the run,
// and characters written before it stay on disk.
int WriteAll(const QString& out) {
    for (const CharacterDesign& character : AllCharacters()) {
        const auto written = characters::WriteCharacter(
            character, QDir(out).filePath(QString::fromStdString(character.name)));
        if (!written) {
            return Fail(written.error());
        }
    }
    return 0;
}

// Returns from inside the loop once the character is found, so the message at the end is reached
// only when no name matched. The comparison is exact, including case.
int Sheet(const QString& out, const QString& name, const QString& animation) {
    for (const CharacterDesign& character : AllCharacters()) {
        if (QString::fromStdString(character.name) != name) {
            continue;
        }
        // Tested before the animations are searched, so "Mouths" is a reserved name for this
        // command.
        if (animation == "Mouths") {
            return Finish(SaveImage(characters::MouthSheet(character), out));
        }
        const characters::AnimationScript* script = character.Find(animation.toStdString());
        if (!script) {
            return Fail("у персонажа " + name.toStdString() + " нет анимации " +
                        animation.toStdString());
        }
        return Finish(SaveImage(characters::ContactSheet(character, *script), out));
    }
    return Fail("нет персонажа " + name.toStdString());
}

// Writes one sheet per animation plus the mouths, as `out`/<character>/<animation>.png. It stops
// at the first error and leaves the sheets already saved.
int AllSheets(const QString& out) {
    for (const CharacterDesign& character : AllCharacters()) {
        const QString name = QString::fromStdString(character.name);
        // `mkpath` also creates missing parents and succeeds when the folder already exists, so a
        // run can be repeated into the same place.
        if (!QDir().mkpath(QDir(out).filePath(name))) {
            return Fail("не удалось создать " + QDir(out).filePath(name).toStdString());
        }
        if (auto saved = SaveImage(characters::MouthSheet(character),
                                   QDir(out).filePath(name + "/Mouths.png"));
            !saved) {
            return Fail(saved.error());
        }
        for (const characters::AnimationScript& animation : character.animations) {
            const QString file =
                QDir(out).filePath(name + "/" + QString::fromStdString(animation.name) + ".png");
            if (auto saved = SaveImage(characters::ContactSheet(character, animation), file);
                !saved) {
                return Fail(saved.error());
            }
        }
    }
    return 0;
}

// Unlike `SaveImage`, this writes bytes that are already encoded, such as an animated PNG or an
// SVG.
Expected<void> SaveBytes(const QByteArray& bytes, const QString& path) {
    QFile file(path);
    // The write is tried only if the file opened, and a short write counts as a failure. Opening
    // for writing alone truncates an existing file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return Unexpected("не удалось записать " + path.toStdString() + ": " +
                          file.errorString().toStdString());
    }
    return {};
}

// Uses the same folder layout and file names as `AllSheets`, so both commands given one folder
// would overwrite each other's animation files.
int AllPreviews(const QString& out) {
    for (const CharacterDesign& character : AllCharacters()) {
        const QString name = QString::fromStdString(character.name);
        if (!QDir().mkpath(QDir(out).filePath(name))) {
            return Fail("не удалось создать " + QDir(out).filePath(name).toStdString());
        }
        for (const characters::AnimationScript& animation : character.animations) {
            // The whole animation is encoded in memory before its file is opened, so an encoding
            // error leaves an earlier preview untouched.
            const auto preview = characters::AnimatedPng(
                characters::PreviewFrames(character, animation), animation.frameMs);
            if (!preview) {
                return Fail(animation.name + ": " + preview.error());
            }
            const QString file =
                QDir(out).filePath(name + "/" + QString::fromStdString(animation.name) + ".png");
            if (auto saved = SaveBytes(*preview, file); !saved) {
                return Fail(saved.error());
            }
        }
    }
    return 0;
}

// The desktop's icons as the hicolor theme lays them out under `theme`.
int WriteIcons(const QString& theme, const QString& name) {
    // Creates the folder for one size and returns the full path of the icon in it: size "48x48"
    // with suffix ".png" gives `theme`/48x48/apps/`name`.png. The error is returned, not printed,
    // so the caller decides how to leave.
    const auto place = [&](const QString& size, const QString& suffix) -> Expected<QString> {
        const QString folder = QDir(theme).filePath(size + "/apps");
        if (!QDir().mkpath(folder)) {
            return Unexpected("не удалось создать " + folder.toStdString());
        }
        return QDir(folder).filePath(name + suffix);
    };
    for (const int side : characters::kIconSides) {
        // Both `%1` markers are replaced by the one argument, so a side of 48 gives "48x48".
        const auto file = place(QStringLiteral("%1x%1").arg(side), ".png");
        if (!file) {
            return Fail(file.error());
        }
        if (auto saved = SaveImage(characters::AppIconAt(side), *file); !saved) {
            return Fail(saved.error());
        }
    }
    // The SVG comes after the PNG sizes, so if it fails those icons are already in place.
    const auto svg = characters::AppIconSvg();
    if (!svg) {
        return Fail(svg.error());
    }
    const auto file = place("scalable", ".svg");
    if (!file) {
        return Fail(file.error());
    }
    return Finish(SaveBytes(*svg, *file));
}

// Prints one line for each animation, in the order asked for. An unknown animation ends the run
// with an error after the lines before it have been printed.
int PrintTravel(const QString& name, const QStringList& animations) {
    for (const CharacterDesign& character : AllCharacters()) {
        if (QString::fromStdString(character.name) != name) {
            continue;
        }
        for (const QString& animation : animations) {
            const characters::AnimationScript* script = character.Find(animation.toStdString());
            if (!script) {
                return Fail("у персонажа " + name.toStdString() + " нет анимации " +
                            animation.toStdString());
            }
            const characters::Travel travel = characters::MeasureTravel(*character.art, *script);
            std::printf("%s %s: голова %.1f пкс, лицо %.1f пкс, левая рука %.1f пкс, "
                        "правая рука %.1f пкс\n",
                        character.name.c_str(), script->name.c_str(), travel.head, travel.face,
                        travel.leftHand, travel.rightHand);
        }
        return 0;
    }
    return Fail("нет персонажа " + name.toStdString());
}

int PrintSharing() {
    for (const CharacterDesign& character : AllCharacters()) {
        const characters::Sharing s = characters::MeasureSharing(character);
        // The arguments must follow the order of the placeholders in the text. The byte counts are
        // cast because `%lld` expects `long long`, while `std::int64_t` is a plain `long` on some
        // platforms.
        std::printf("%s: кадров %d, картинок %d; медиана пикселей картинки %d, отличных от "
                    "ближайшей другой картинки %d (у десятой части картинок не больше %d); "
                    "слоем поверх прежней целой картинки точно и короче выходят %d картинок, "
                    "%lld байт из %lld (1× и 2×)\n",
                    character.name.c_str(), s.frames, s.pictures, s.covered, s.nearestDiffers,
                    s.nearestDiffersTenth, s.laidOver, static_cast<long long>(s.savedBytes),
                    static_cast<long long>(s.wholeBytes));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The generator draws off screen, with or without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the variable is set, because the platform plugin is chosen while the
    // application object is constructed.
    QGuiApplication app(argc, argv);
    // Drops the program's name, so `args[0]` is the command. Qt has already removed the options it
    // handles itself.
    const QStringList args = app.arguments().mid(1);
    // Returns the argument after `name`, or an empty string when `name` is absent or comes last.
    auto option = [&](const QString& name) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    // Each command needs its exact number of arguments as well as its name, so a missing or extra
    // one falls through to the usage text.
    if (args.size() == 2 && args[0] == "--out") {
        return WriteAll(args[1]);
    }
    if (args.size() == 2 && args[0] == "--icon") {
        return Finish(SaveImage(characters::AppIcon(), args[1]));
    }
    if (args.size() == 3 && args[0] == "--icons") {
        return WriteIcons(args[1], args[2]);
    }
    // Takes the character's name and one or more animations, hence a minimum and not an exact
    // count.
    if (args.size() >= 3 && args[0] == "--travel") {
        return PrintTravel(args[1], args.mid(2));
    }
    if (args.size() == 1 && args[0] == "--sharing") {
        return PrintSharing();
    }
    if (args.size() == 2 && args[0] == "--previews") {
        return AllPreviews(args[1]);
    }
    if (args.size() == 2 && args[0] == "--contact-sheets") {
        return AllSheets(args[1]);
    }
    // Six arguments are the command, its file and two option pairs. The pairs may come in either
    // order, but `--contact-sheet` has to be first, since its file is read from `args[1]`.
    if (args.size() == 6 && args[0] == "--contact-sheet" && !option("--character").isEmpty() &&
        !option("--animation").isEmpty()) {
        return Sheet(args[1], option("--character"), option("--animation"));
    }
    // Exit code 2 marks a command line that was not understood, as distinct from 1 for work that
    // failed.
    std::fputs(kUsage, stderr);
    return 2;
}
