// SPDX-License-Identifier: GPL-3.0-or-later
// Archives laid out byte by byte, in the ways other writers lay them out (zip64 records, data
// descriptors, extra fields, comments, streaming) and, through `tamper`, the ways a hostile file
// lies about itself. Shared by the reader tests and the fuzz seed generator.
#pragma once

#include "CharacterFixtures.h"

#include <QByteArray>

#include <vector>

namespace fixture {

// How sizes and the checksum follow an entry's data, when the local header leaves them zero.
enum class Descriptor {
    None,
    // With its signature, sizes of 32 bits.
    Signed,
    // Without a signature, as the oldest writers leave it.
    Unsigned,
    // With its signature and sizes of 64 bits, after a local header with a zip64 extra field of
    // zeros: what a writer streaming data of unknown length (Info-ZIP's zip from a pipe) writes.
    Streamed,
};

struct Layout {
    bool deflate = true;
    Descriptor descriptor = Descriptor::None;
    // The zip64 end record and its locator, and zip64 extra fields in the directory giving
    // every entry's sizes and offset (the record's fields saturated).
    bool zip64 = false;
    // Every local header's sizes in a zip64 extra field of both, as Python's zipfile writes with
    // force_zip64.
    bool zip64Local = false;
    // How long an extra field each local header and each directory record carries, of a kind no
    // reader knows; none if 0.
    int localExtra = 0;
    int centralExtra = 0;
    // The extended time stamp and Unix owner fields Info-ZIP's zip adds to every entry.
    bool infoZipExtras = false;
    // The names marked as UTF-8 (general purpose flag bit 11).
    bool utf8 = false;
    // Folder entries ("frames/") before the files in them, as archivers add.
    bool folders = false;
    QByteArray comment = {};
    QByteArray entryComment = {};
    // Changes the finished bytes, given where each entry's local header and the directory are.
    void (*tamper)(QByteArray&, const std::vector<int>&, int) = nullptr;
};

QByteArray RawDeflate(const QByteArray& data);
// The entries as `layout` lists them: with its folder entries, if it has them.
std::vector<Entry> Listed(const std::vector<Entry>& entries, const Layout& layout);
QByteArray Laid(const std::vector<Entry>& entries, const Layout& layout);

// The manifest first, then the good media.
std::vector<Entry> GoodEntries();

struct NamedLayout {
    const char* label;
    Layout layout;
};
// The layouts real writers make, each of which the reader must read.
std::vector<NamedLayout> WritersLayouts();

} // namespace fixture
