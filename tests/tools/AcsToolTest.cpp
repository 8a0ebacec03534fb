// Runs the built acstool as a user would, on files the fixtures write.
#include "CharacterFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

ToolRun Tool(const QStringList& arguments) {
    QProcess process;
    process.start(ACSTOOL_PATH, arguments);
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray ReadBack(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AcsTool : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // A folder laid out as pack takes it: the manifest and the files it names.
    QString Folder(const QJsonObject& manifest) const {
        const QString folder = Path("folder");
        Write(folder + "/character.json", QJsonDocument(manifest).toJson());
        for (const fixture::Entry& entry : fixture::GoodMedia()) {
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
    EXPECT_THAT(good.out, HasSubstr("\"Good.acs\": исправен"));
    for (const fixture::Hostile& hostile : fixture::HostileCases()) {
        SCOPED_TRACE(hostile.label);
        Write(Path("Bad.acs"), hostile.bytes);
        const ToolRun bad = Tool({"check", Path("Bad.acs")});
        EXPECT_EQ(bad.code, 1);
        EXPECT_THAT(bad.err, HasSubstr("Файл персонажа \"Bad.acs\": "));
        EXPECT_THAT(bad.err, HasSubstr(hostile.problem));
    }
}

TEST_F(AcsTool, CheckDecodesTheImagesThatLoadingLeavesForLater) {
    std::vector<fixture::Entry> entries{
        {"character.json", QJsonDocument(fixture::GoodManifest()).toJson()}};
    for (fixture::Entry& entry : fixture::GoodMedia()) {
        entries.push_back(
            {entry.name, entry.name == "frames/b.png" ? entry.bytes.left(40) : entry.bytes});
    }
    Write(Path("Broken.acs"), fixture::Zip(entries));
    const ToolRun run = Tool({"check", Path("Broken.acs")});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr("изображение \"frames/b.png\" повреждено"));
}

TEST_F(AcsTool, PackInfoAndUnpackRoundTrip) {
    const ToolRun pack = Tool({"pack", Folder(fixture::GoodManifest()), Path("Packed.acs")});
    ASSERT_EQ(pack.code, 0) << pack.err;
    EXPECT_EQ(Tool({"check", Path("Packed.acs")}).code, 0);

    const ToolRun info = Tool({"info", Path("Packed.acs")});
    EXPECT_EQ(info.code, 0) << info.err;
    for (const char* line :
         {"Имя: Tester\n", "Размер: 32×40\n", "Голос: en-US\n", "  showing: Wave\n",
          "  idling: Rest, Wave\n", "Анимации: 2\n",
          "  Wave: кадров 2, 100 мс, возврат через Rest\n", "  Rest: кадров 1, 50 мс\n"}) {
        EXPECT_THAT(info.out, HasSubstr(line));
    }

    const ToolRun unpack = Tool({"unpack", Path("Packed.acs"), Path("out")});
    ASSERT_EQ(unpack.code, 0) << unpack.err;
    for (const fixture::Entry& entry : fixture::GoodMedia()) {
        EXPECT_EQ(ReadBack(Path("out/") + QString::fromStdString(entry.name)), entry.bytes)
            << entry.name;
    }
    EXPECT_EQ(ReadBack(Path("out/character.json")), ReadBack(Path("folder/character.json")));
    EXPECT_EQ(Tool({"unpack", Path("Packed.acs"), Path("out")}).code, 1)
        << "unpacking over files already there";
}

TEST_F(AcsTool, UnpackRefusesUnsafeNamesAndWritesNothing) {
    std::vector<fixture::Entry> entries = fixture::GoodMedia();
    entries.push_back({"../../evil.png", fixture::Png(1, 1, Qt::red)});
    Write(Path("deep/Evil.acs"), fixture::Zip(entries));
    const ToolRun run = Tool({"unpack", Path("deep/Evil.acs"), Path("deep/out")});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr("недопустимое имя записи \"../../evil.png\""));
    EXPECT_FALSE(QFile::exists(Path("evil.png")));
    EXPECT_FALSE(QDir(Path("deep/out")).exists());
}

TEST_F(AcsTool, PackRefusesWhatTheReaderWouldAndWritesNothing) {
    struct Case {
        const char* label;
        QJsonObject manifest;
        std::string problem;
    };
    const std::vector<Case> cases{
        {"missing file",
         fixture::With({"animations", "0", "frames", "0", "images", "0", "file"}, "frames/x.png"),
         "манифест называет файл \"frames/x.png\""},
        {"name leaving the folder",
         fixture::With({"animations", "0", "frames", "0", "images", "0", "file"}, "../outside.png"),
         "недопустимое имя файла"},
        {"branch out of range",
         fixture::With({"animations", "0", "frames", "0", "branches", "0", "to"}, 7),
         "ключ \"to\" должен быть от 0 до 1"},
    };
    Write(Path("outside.png"), fixture::Png(4, 4, Qt::red));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ToolRun run = Tool({"pack", Folder(c.manifest), Path("Refused.acs")});
        EXPECT_EQ(run.code, 1);
        EXPECT_THAT(run.err, HasSubstr(c.problem));
        EXPECT_FALSE(QFile::exists(Path("Refused.acs")));
    }
    // The archive passes every manifest rule, but an image is too large.
    const QString folder = Folder(fixture::GoodManifest());
    Write(folder + "/frames/a.png", fixture::PngClaiming(2000, 10));
    const ToolRun huge = Tool({"pack", folder, Path("Refused.acs")});
    EXPECT_EQ(huge.code, 1);
    EXPECT_THAT(huge.err, HasSubstr("Файл персонажа \"Refused.acs\": изображение"));
    EXPECT_FALSE(QFile::exists(Path("Refused.acs")));
}

TEST_F(AcsTool, UsageErrorsExitWithTwo) {
    for (const QStringList& arguments : {QStringList{}, QStringList{"frobnicate"},
                                         QStringList{"check"}, QStringList{"pack", "only-one"}}) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.code, 2) << arguments.join(' ').toStdString();
        EXPECT_THAT(run.err, HasSubstr("Использование: acstool"));
    }
}

} // namespace
