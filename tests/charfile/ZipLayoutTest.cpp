// SPDX-License-Identifier: GPL-3.0-or-later
// Archives laid out by hand, in the ways other writers lay them out and in the ways a hostile
// file lies about itself: the reader reads the former as libzip did and refuses the latter.
#include "CharacterFixtures.h"
#include "ZipLayouts.h"

#include "charfile/Archive.h"
#include "charfile/CharacterFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using charfile::CharacterFile;
using fixture::GoodEntries;
using fixture::Laid;
using fixture::Layout;
using testing::HasSubstr;

std::string ErrorOf(const Expected<std::unique_ptr<CharacterFile>>& result) {
    return result ? std::string() : result.error();
}

// The same bytes read from memory and, with pread, from a file.
std::vector<Expected<std::unique_ptr<CharacterFile>>> ReadBothWays(const QByteArray& bytes) {
    std::vector<Expected<std::unique_ptr<CharacterFile>>> read;
    read.push_back(CharacterFile::FromBytes(bytes, "L.acs"));
    const QTemporaryDir folder;
    const QString path = folder.filePath("L.acs");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return read;
    }
    file.close();
    read.push_back(CharacterFile::Open(path.toStdString()));
    return read;
}

// Each entry comes back under its name with its bytes, in the archive's order, and the character
// reads from memory and from a file.
TEST(ZipLayout, ArchivesOfOtherWritersRead) {
    for (const fixture::NamedLayout& each : fixture::WritersLayouts()) {
        SCOPED_TRACE(each.label);
        const QByteArray archive = Laid(GoodEntries(), each.layout);
        std::vector<fixture::Entry> read;
        const Expected<void> walked = charfile::ForEachEntry(
            archive, [&read](const std::string& name, const QByteArray& bytes) -> Expected<void> {
                read.push_back({name, bytes});
                return {};
            });
        ASSERT_TRUE(walked) << walked.error();
        const std::vector<fixture::Entry> listed = fixture::Listed(GoodEntries(), each.layout);
        ASSERT_EQ(read.size(), listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(read[i].name, listed[i].name);
            EXPECT_EQ(read[i].bytes, listed[i].bytes) << listed[i].name;
        }
        for (const auto& character : ReadBothWays(archive)) {
            ASSERT_TRUE(character) << ErrorOf(character);
            const auto image = (*character)->Image("frames/a.png");
            ASSERT_TRUE(image) << image.error();
            EXPECT_EQ(image->size(), QSize(32, 40));
            EXPECT_EQ((*character)->Sound("sounds/s.wav"), fixture::Wav());
        }
    }
}

void Patch16(QByteArray& bytes, qsizetype at, quint16 value) {
    qToLittleEndian<quint16>(value, bytes.data() + at);
}

void Patch32(QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

quint32 U32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// In the first directory record, the manifest's, past its name "character.json".
constexpr int kFirstExtra = 46 + 14;

TEST(ZipLayout, AnArchiveThatLiesAboutItselfIsRefusedAtOpen) {
    const std::string inconsistent = "its directory does not match what it holds";
    using Locals = const std::vector<int>&;
    const struct {
        const char* label;
        Layout layout;
        std::string problem;
    } cases[] = {
        {"a local header of another method",
         {.tamper = [](QByteArray& b, Locals l, int) { b[l[1] + 8] = 0; }},
         inconsistent},
        {"a local header of another name",
         {.tamper = [](QByteArray& b, Locals l, int) { b[l[1] + 30] = 'F'; }},
         inconsistent},
        {"a local header of another size",
         {.tamper = [](QByteArray& b, Locals l, int) { Patch32(b, l[1] + 22, 7); }},
         inconsistent},
        {"a local header without its signature",
         {.tamper = [](QByteArray& b, Locals l, int) { b[l[2]] = 'X'; }},
         inconsistent},
        {"an entry pointing at another's header",
         {.tamper = [](QByteArray& b, Locals l, int d) { Patch32(b, d + 46 + 14 + 42, l[2]); }},
         inconsistent},
        {"an entry whose data runs into the directory",
         {.descriptor = fixture::Descriptor::Signed,
          .tamper = [](QByteArray& b, Locals, int d) { Patch32(b, d + 20, 1u << 24); }},
         inconsistent},
        {"a directory cut short of its count",
         {.tamper = [](QByteArray& b, Locals, int) { b[b.size() - 12] = 9; }},
         inconsistent},
        {"a split archive",
         {.tamper = [](QByteArray& b, Locals, int) { b[b.size() - 18] = 1; }},
         inconsistent},
        // The zip64 end record, without a comment, stands 98 bytes from the end, its locator 42.
        {"a zip64 locator on another disk",
         {.zip64 = true, .tamper = [](QByteArray& b, Locals, int) { b[b.size() - 42 + 4] = 1; }},
         inconsistent},
        {"a zip64 end record longer than the room before its locator",
         {.zip64 = true, .tamper = [](QByteArray& b, Locals, int) { b[b.size() - 98 + 4] = 45; }},
         inconsistent},
        {"an extra field in the directory that runs past its end",
         {.centralExtra = 8,
          .tamper = [](QByteArray& b, Locals, int d) { Patch16(b, d + kFirstExtra + 2, 5); }},
         inconsistent},
        {"an extra field in a local header that runs past its end",
         {.localExtra = 8,
          .tamper = [](QByteArray& b, Locals l, int) { Patch16(b, l[0] + 30 + 14 + 2, 5); }},
         inconsistent},
        {"a zip64 field in the directory holding more than its saturated values",
         {.zip64 = true,
          .tamper = [](QByteArray& b, Locals l, int d) { Patch32(b, d + 42, l[0]); }},
         inconsistent},
        // The local zip64 field's sizes follow the manifest's name: its packed size at 12.
        {"a local zip64 field holding both sizes where only one is saturated",
         {.zip64 = true,
          .zip64Local = true,
          .tamper = [](QByteArray& b, Locals l,
                       int) { Patch32(b, l[0] + 18, U32(b, l[0] + 30 + 14 + 12)); }},
         inconsistent},
        {"an Info-ZIP Unicode path field naming the manifest otherwise",
         {.centralExtra = 4 + 1 + 4 + 14,
          .tamper =
              [](QByteArray& b, Locals, int d) {
                  const qsizetype at = d + kFirstExtra;
                  Patch16(b, at, 0x7075);
                  b[at + 4] = 1;
                  Patch32(b, at + 5,
                          static_cast<quint32>(
                              crc32(0, reinterpret_cast<const Bytef*>("character.json"), 14)));
                  b.replace(at + 9, 14, "elsewhere.json");
              }},
         "the entry \"character.json\" has a second name in an extra field"},
        {"an entry marked as UTF-8 with a comment that is not",
         {.utf8 = true, .entryComment = "\x01"},
         "the entry \"character.json\" is marked as UTF-8, but its name or comment is not"},
        {"65,535 entries without a zip64 record",
         {.tamper =
              [](QByteArray& b, Locals, int) {
                  Patch16(b, b.size() - 14, 0xFFFF);
                  Patch16(b, b.size() - 12, 0xFFFF);
              }},
         "the archive holds too many entries: 65535 (the limit is 10000)"},
        {"an encryption flag in a local header only",
         {.tamper = [](QByteArray& b, Locals l, int) { b[l[1] + 6] = 1; }},
         "the entry \"frames/a.png\" is encrypted"},
        {"a manifest whose checksum does not match",
         {.tamper =
              [](QByteArray& b, Locals l, int d) {
                  b[l[0] + 14] = static_cast<char>(b[l[0] + 14] ^ 1);
                  b[d + 16] = static_cast<char>(b[d + 16] ^ 1);
              }},
         "its checksum does not match"},
        {"a manifest of damaged compressed data",
         {.tamper =
              [](QByteArray& b, Locals l, int) {
                  for (int i = 0; i < 6; ++i) {
                      b[l[0] + 44 + i] = static_cast<char>(0xff);
                  }
              }},
         "does not read"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        const auto refused = CharacterFile::FromBytes(Laid(GoodEntries(), each.layout), "L.acs");
        EXPECT_THAT(ErrorOf(refused), HasSubstr(each.problem));
    }
}

// What a folder the file is unpacked into could not hold, or would show as something else, is
// refused; names that only look alike are kept apart, as the folder keeps them.
TEST(ZipLayout, EntryNamesAreReadAsAFolderWouldHoldThem) {
    const std::string control = "the name holds a control character";
    const struct {
        const char* label;
        std::string name;
        // Empty when the name is read.
        std::string problem;
    } cases[] = {
        {"a NUL, where one reader ends the name and another reads on",
         std::string("2x/\0\0\0\x01h/wide.png", 18), "the name holds a null character"},
        {"a C1 control, NEL", "frames/a\xC2\x85.png", control},
        {"the last C1 control", "frames/\xC2\x9F.png", control},
        {"a part longer than a file system's names", "frames/" + std::string(256, 'n'),
         "a part of the name is longer than 255 bytes"},
        {"a part as long as a file system's names", "frames/" + std::string(255, 'n'), ""},
        {"many parts, 65,535 bytes in all",
         [] {
             std::string deep;
             while (deep.size() + 2 <= 65533) {
                 deep += "d/";
             }
             return deep + std::string(65535 - deep.size(), 'f');
         }(),
         ""},
        {"a no-break space after the C1 controls", "frames/\xC2\xA0.png", ""},
        {"a right-to-left override, shown written out", "frames/\xE2\x80\xAEgnp.exe", ""},
        {"a name that only case sets apart", "FRAMES/A.png", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        std::vector<fixture::Entry> entries = GoodEntries();
        entries.push_back({each.name, fixture::Png(1, 1, Qt::red)});
        const auto read = CharacterFile::FromBytes(Laid(entries, {}), "L.acs");
        if (each.problem.empty()) {
            EXPECT_TRUE(read) << ErrorOf(read);
        } else {
            EXPECT_THAT(ErrorOf(read), HasSubstr(each.problem));
        }
    }
}

// The sizes are the directory's; a reader that needs the descriptor is not this one.
TEST(ZipLayout, ADataDescriptorFlagWithoutADescriptorReads) {
    Layout layout;
    layout.tamper = [](QByteArray& bytes, const std::vector<int>& locals, int directory) {
        qsizetype at = directory;
        for (const int local : locals) {
            bytes[local + 6] = static_cast<char>(bytes[local + 6] | 8);
            bytes[at + 8] = static_cast<char>(bytes[at + 8] | 8);
            at += 46 + qFromLittleEndian<quint16>(bytes.constData() + at + 28) +
                  qFromLittleEndian<quint16>(bytes.constData() + at + 30) +
                  qFromLittleEndian<quint16>(bytes.constData() + at + 32);
        }
    };
    for (const auto& character : ReadBothWays(Laid(GoodEntries(), layout))) {
        ASSERT_TRUE(character) << ErrorOf(character);
        EXPECT_EQ((*character)->Sound("sounds/s.wav"), fixture::Wav());
    }
}

// One entry's data holding a whole second entry, which the directory names too: each agrees
// with its header, but they share bytes, the way a bomb of many names over one stream is made.
TEST(ZipLayout, EntriesThatShareBytesAreRefused) {
    std::vector<fixture::Entry> entries = GoodEntries();
    const QByteArray inner = Laid({{"x.png", fixture::Png(1, 1, Qt::red)}}, {.deflate = false});
    const auto innerLength = qFromLittleEndian<quint32>(inner.constData() + 18) + 30 + 5;
    entries.push_back({"outer.bin", inner.left(static_cast<qsizetype>(innerLength))});
    const QByteArray honest = Laid(entries, {.deflate = false});
    ASSERT_TRUE(CharacterFile::FromBytes(honest, "L.acs"));
    // The directory names the inner entry where it lies, inside the outer one's data.
    std::vector<fixture::Entry> named = entries;
    named.push_back({"x.png", fixture::Png(1, 1, Qt::red)});
    Layout layout{.deflate = false};
    layout.tamper = [](QByteArray& bytes, const std::vector<int>& locals, int directory) {
        const int outer = locals[locals.size() - 2];
        const int outerName = qFromLittleEndian<quint16>(bytes.constData() + outer + 26);
        // The last directory record, the inner entry's: its header is the one inside outer.
        qsizetype at = directory;
        for (std::size_t i = 0; i + 1 < locals.size(); ++i) {
            at += 46 + qFromLittleEndian<quint16>(bytes.constData() + at + 28) +
                  qFromLittleEndian<quint16>(bytes.constData() + at + 30);
        }
        Patch32(bytes, static_cast<int>(at + 42), static_cast<quint32>(outer + 30 + outerName));
    };
    EXPECT_THAT(ErrorOf(CharacterFile::FromBytes(Laid(named, layout), "L.acs")),
                HasSubstr("its directory does not match what it holds"));
}

// The end record is looked for in the archive's last KiB first, then in all the room a comment
// may take: comments that end that first look on either side of the record and of the zip64
// locator before it, and the longest.
TEST(ZipLayout, ACommentOfAnyLengthIsReadPast) {
    for (const bool zip64 : {false, true}) {
        for (const int length : {0, 981, 982, 983, 1002, 1003, 65535}) {
            SCOPED_TRACE(std::to_string(length) + (zip64 ? " with zip64 records" : ""));
            const Layout layout{.zip64 = zip64, .comment = QByteArray(length, 'c')};
            for (const auto& character : ReadBothWays(Laid(GoodEntries(), layout))) {
                ASSERT_TRUE(character) << ErrorOf(character);
                EXPECT_TRUE((*character)->Image("frames/a.png"));
            }
        }
    }
}

// Entries far apart and close together, so that neighbouring local headers are read in one piece
// and others alone: each header is checked wherever it falls, and each entry reads back whole.
TEST(ZipLayout, EveryLocalHeaderIsCheckedWhereverItLies) {
    std::vector<fixture::Entry> entries;
    const int gaps[] = {20000, 10, 16000, 16500, 300, 70000, 5, 0, 40000};
    int next = 0;
    for (const fixture::Entry& entry : GoodEntries()) {
        entries.push_back(entry);
        const int size = gaps[next % std::size(gaps)];
        entries.push_back({"pad/" + std::to_string(next++), QByteArray(size, 'p')});
    }
    const QByteArray honest = Laid(entries, {.deflate = false});
    for (const auto& character : ReadBothWays(honest)) {
        ASSERT_TRUE(character) << ErrorOf(character);
        for (const fixture::Entry& entry : entries) {
            EXPECT_EQ((*character)->Sound(entry.name), entry.bytes) << entry.name;
        }
    }
    // Stored, each entry's data follows its header, and the next header follows that.
    qsizetype header = 0;
    for (const fixture::Entry& entry : entries) {
        SCOPED_TRACE("the header of " + entry.name);
        QByteArray lying = honest;
        lying[header + 30] = '#';
        for (const auto& character : ReadBothWays(lying)) {
            EXPECT_THAT(ErrorOf(character),
                        HasSubstr("its directory does not match what it holds"));
        }
        header += 30 + static_cast<qsizetype>(entry.name.size()) + entry.bytes.size();
    }
}

} // namespace
