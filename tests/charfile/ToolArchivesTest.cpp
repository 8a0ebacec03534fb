// SPDX-License-Identifier: GPL-3.0-or-later
// Archives made at test time by the writers people use, Info-ZIP's zip and Python's zipfile, in
// their several modes: the reader reads every one, each entry with its bytes.
#include "CharacterFixtures.h"
#include "ZipLayouts.h"

#include "charfile/Archive.h"
#include "charfile/CharacterFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

struct Case {
    const char* label;
    // Run by the shell in a folder holding the good character's files (FILES: their names; TOP:
    // the manifest and the folders, for zip to recurse into) and zipfile's writer (zipper.py);
    // writes out.zip.
    std::string command;
    // Whether out.zip holds the character, or only the manifest as the entry "-" from stdin.
    bool character = true;
};

// zipfile writes with data descriptors where its output cannot seek.
constexpr const char* kZipper = R"(
import sys, zipfile
how, names = sys.argv[1], sys.argv[2:]
out = sys.stdout.buffer if how == 'pipe' else open('out.zip', 'wb')
method = zipfile.ZIP_STORED if how == 'stored' else zipfile.ZIP_DEFLATED
with zipfile.ZipFile(out, 'w', method, compresslevel=None if how == 'stored' else 9) as z:
    for name in names:
        with open(name, 'rb') as f:
            data = f.read()
        with z.open(name, 'w', force_zip64=how == 'zip64') as entry:
            entry.write(data)
    if how == 'comment':
        z.comment = b'made by zipfile'
)";

// The good character's files, in the order written.
std::vector<fixture::Entry> Files() {
    return fixture::GoodEntries();
}

bool WriteFiles(const QDir& folder) {
    QFile zipper(folder.filePath("zipper.py"));
    if (!zipper.open(QIODevice::WriteOnly) || zipper.write(kZipper) < 0) {
        return false;
    }
    for (const fixture::Entry& entry : Files()) {
        const QString path = folder.filePath(QString::fromStdString(entry.name));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(entry.bytes) != entry.bytes.size()) {
            return false;
        }
    }
    return true;
}

// The files' names, or only the first part of each, once.
QString Names(bool top) {
    QStringList names;
    for (const fixture::Entry& entry : Files()) {
        const QString name = QString::fromStdString(entry.name);
        const QString part = top ? name.section('/', 0, 0) : name;
        if (!names.contains(part)) {
            names << part;
        }
    }
    return names.join(' ');
}

// Each file once with its bytes; anything else only a folder's own empty entry.
void ExpectEntries(const QByteArray& archive, const std::map<std::string, QByteArray>& files) {
    std::map<std::string, QByteArray> read;
    const Expected<void> walked = charfile::ForEachEntry(
        archive, [&read](const std::string& name, const QByteArray& bytes) -> Expected<void> {
            read[name] = bytes;
            return {};
        });
    ASSERT_TRUE(walked) << walked.error();
    for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(read.contains(name)) << name;
        EXPECT_EQ(read.at(name), bytes) << name;
        read.erase(name);
    }
    for (const auto& [name, bytes] : read) {
        EXPECT_TRUE(name.ends_with('/') && bytes.isEmpty()) << "an entry of its own: " << name;
    }
}

void ReadsEach(const char* tool, const std::vector<Case>& cases) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
        GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    }
    for (const Case& each : cases) {
        SCOPED_TRACE(each.label);
        const QTemporaryDir folder;
        ASSERT_TRUE(WriteFiles(QDir(folder.path())));
        QProcess shell;
        shell.setWorkingDirectory(folder.path());
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start("/bin/sh", {"-c", QString::fromStdString(each.command)
                                          .replace("FILES", Names(false))
                                          .replace("TOP", Names(true))});
        ASSERT_TRUE(shell.waitForFinished(30000));
        ASSERT_EQ(shell.exitCode(), 0) << shell.readAll().toStdString();
        QFile made(QDir(folder.path()).filePath("out.zip"));
        ASSERT_TRUE(made.open(QIODevice::ReadOnly));
        const QByteArray archive = made.readAll();
        std::map<std::string, QByteArray> files;
        if (each.character) {
            for (const fixture::Entry& entry : Files()) {
                files[entry.name] = entry.bytes;
            }
            const auto character = charfile::CharacterFile::Open(made.fileName().toStdString());
            ASSERT_TRUE(character) << character.error();
            EXPECT_EQ((*character)->Sound("sounds/s.wav"), fixture::Wav());
        } else {
            files["-"] = Files().front().bytes;
        }
        ExpectEntries(archive, files);
    }
}

TEST(ToolArchives, InfoZipArchivesRead) {
    ReadsEach("zip",
              {
                  {"stored", "zip -q -0 -r out.zip TOP"},
                  {"deflated at its best", "zip -q -9 -r out.zip TOP"},
                  {"with zip64 records", "zip -q -fz -r out.zip TOP"},
                  {"with a comment", "echo 'a comment' | zip -q -z -r out.zip TOP"},
                  {"streamed to a pipe, with data descriptors", "zip -q -r - TOP | cat > out.zip"},
                  {"streamed from and to a pipe, zip64 with data descriptors",
                   "cat character.json | zip -q - - | cat > out.zip", false},
              });
}

TEST(ToolArchives, PythonZipfileArchivesRead) {
    ReadsEach("python3", {
                             {"stored", "python3 zipper.py stored FILES"},
                             {"deflated", "python3 zipper.py deflated FILES"},
                             {"with force_zip64", "python3 zipper.py zip64 FILES"},
                             {"with a comment", "python3 zipper.py comment FILES"},
                             {"written to a pipe, with data descriptors",
                              "python3 zipper.py pipe FILES | cat > out.zip"},
                         });
}

} // namespace
