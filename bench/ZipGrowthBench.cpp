// SPDX-License-Identifier: GPL-3.0-or-later
// How the zip reader's cost grows with what a hostile file can make large: the length of deep
// entry names, and the bytes a zip64 locator points back across. Each figure is the larger input
// against the same input a tenth of the size; it should cost within a small multiple of 10×.
#include "Figures.h"
#include "RatioReporter.h"
#include "ZipLayouts.h"

#include "charfile/Archive.h"
#include "charfile/CharacterFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr int kDeepNames = 16;

// 16 entries whose names, each `length` bytes, go down through the same folders "d/d/d/…".
QByteArray DeepNames(int length) {
    std::vector<fixture::Entry> entries;
    for (int i = 0; i < kDeepNames; ++i) {
        const std::string leaf = "f" + std::to_string(i);
        std::string name;
        while (name.size() + 2 + leaf.size() <= static_cast<std::size_t>(length)) {
            name += "d/";
        }
        name += std::string(static_cast<std::size_t>(length) - name.size() - leaf.size(), 'd');
        entries.push_back({name + leaf, "x"});
    }
    return fixture::Laid(entries, {.deflate = false});
}

// `mebibytes` of nothing, then a zip64 locator pointing at the file's first byte and the end
// record: the reader refuses it, and should not read through it to do so.
QByteArray LocatorAtTheStart(int mebibytes) {
    QByteArray bytes(static_cast<qsizetype>(mebibytes) << 20, '\0');
    char field[8];
    bytes.append("PK\x06\x07", 4);
    qToLittleEndian<quint32>(0, field);
    bytes.append(field, 4);
    qToLittleEndian<quint64>(0, field);
    bytes.append(field, 8);
    qToLittleEndian<quint32>(1, field);
    bytes.append(field, 4);
    bytes.append("PK\x05\x06", 4);
    bytes.append(QByteArray(8, '\xFF'));
    bytes.append(QByteArray(8, '\xFF'));
    bytes.append(QByteArray(2, '\0'));
    return bytes;
}

std::map<int, QByteArray>& Archives() {
    static std::map<int, QByteArray> archives;
    return archives;
}

std::map<int, std::string>& Files() {
    static std::map<int, std::string> files;
    return files;
}

void DeepNamesRead(benchmark::State& state) {
    const QByteArray& archive = Archives().at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int entries = 0;
        const Expected<void> read = charfile::ForEachEntry(
            archive, [&entries](const std::string&, const QByteArray&) -> Expected<void> {
                ++entries;
                return {};
            });
        if (!read || entries != kDeepNames) {
            state.SkipWithError("the deep names were not read");
            break;
        }
    }
}

void LocatorAtTheStartRefused(benchmark::State& state) {
    const std::string& path = Files().at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (charfile::CharacterFile::Open(path)) {
            state.SkipWithError("the file was read");
            break;
        }
    }
}

} // namespace

BENCHMARK(DeepNamesRead)
    ->Arg(6553)
    ->Arg(65535)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(LocatorAtTheStartRefused)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    for (const int length : {6553, 65535}) {
        Archives()[length] = DeepNames(length);
    }
    QTemporaryDir folder;
    for (const int mebibytes : {10, 100}) {
        const QString path = QDir(folder.path()).filePath(QString("locator-%1.acs").arg(mebibytes));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(LocatorAtTheStart(mebibytes)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        Files()[mebibytes] = path.toStdString();
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::Report("16 deep names of 65,535 bytes read", reporter.Median("DeepNamesRead/65535"),
                  "16 of 6,553 bytes", reporter.Median("DeepNamesRead/6553"), "ms",
                  "<= 20x (10x the input)");
    bench::Report("locator at the start of 100 MiB refused",
                  reporter.Median("LocatorAtTheStartRefused/100"), "of 10 MiB",
                  reporter.Median("LocatorAtTheStartRefused/10"), "ms", "<= 20x (10x the input)");
    return 0;
}
