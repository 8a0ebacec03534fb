// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the reader tests' fixtures, the good character laid out as other writers lay archives
// out, and any character files named after the folder, as fuzz seeds: whole files into
// FOLDER/character and their manifests into FOLDER/manifest.
#include "CharacterFixtures.h"
#include "ZipLayouts.h"
#include "charfile/Archive.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <cstdio>

namespace {

// Larger seeds only slow the fuzzer down, or are cut by its input limit.
constexpr qsizetype kLargestSeed = 1024 * 1024;

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

QByteArray Manifest(const QByteArray& archive) {
    QByteArray manifest;
    static_cast<void>(charfile::ForEachEntry(
        archive, [&manifest](const std::string& name, const QByteArray& bytes) -> Expected<void> {
            if (name == "character.json") {
                manifest = bytes;
            }
            return {};
        }));
    return manifest;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: character_file_seeds FOLDER [CHARACTER.acs...]\n", stderr);
        return 2;
    }
    const QDir folder(argv[1]);
    folder.mkpath("character");
    folder.mkpath("manifest");
    std::vector<fixture::Hostile> cases = fixture::HostileCases();
    cases.push_back({"good", fixture::GoodCharacter(), {}});
    cases.push_back({"good with a 2× set", fixture::GoodCharacter2x(), {}});
    for (const fixture::NamedLayout& layout : fixture::WritersLayouts()) {
        cases.push_back({layout.label, fixture::Laid(fixture::GoodEntries(), layout.layout), {}});
    }
    for (int i = 2; i < argc; ++i) {
        QFile file(argv[i]);
        if (file.open(QIODevice::ReadOnly)) {
            cases.push_back({argv[i], file.readAll(), {}});
        }
    }
    int index = 0;
    for (const fixture::Hostile& c : cases) {
        const QString name = QString("seed-%1").arg(index++, 3, 10, QChar('0'));
        if (c.bytes.size() <= kLargestSeed) {
            Write(folder.filePath("character/" + name + ".acs"), c.bytes);
        }
        const QByteArray manifest = Manifest(c.bytes);
        if (!manifest.isEmpty() && manifest.size() <= kLargestSeed) {
            Write(folder.filePath("manifest/" + name + ".json"), manifest);
        }
    }
    std::printf("%d seeds in %s\n", index, argv[1]);
    return 0;
}
