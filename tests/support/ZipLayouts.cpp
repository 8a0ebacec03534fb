// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZipLayouts.h"

#include <QJsonDocument>
#include <QtEndian>

#include <zlib.h>

#include <set>

namespace fixture {
namespace {

// Laid puts both bits into the flag word of the local header and of the directory record alike.
// Bit 3 announces that the checksum and sizes follow the entry's data.
constexpr int kDataDescriptorFlag = 1 << 3;
constexpr int kUtf8Flag = 1 << 11;

// Appends the low 16 bits in little-endian order, whatever the host's own order. Callers pass
// lengths as int, so a name, extra field or comment must stay below 65536 bytes for its length to
// be written whole.
void Put16(QByteArray& out, int value) {
    char bytes[2];
    qToLittleEndian<quint16>(static_cast<quint16>(value), bytes);
    out.append(bytes, 2);
}

void Put32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

void Put64(QByteArray& out, quint64 value) {
    char bytes[8];
    qToLittleEndian<quint64>(value, bytes);
    out.append(bytes, 8);
}

// Makes one extra-field block: id, length, data. The length leaves out the four bytes of id and
// length, so 16 bytes of data make a block of 20.
QByteArray Block(int id, const QByteArray& data) {
    QByteArray block;
    Put16(block, id);
    Put16(block, static_cast<int>(data.size()));
    return block + data;
}

// The length counts the whole block with its four-byte head: 300 gives 296 filler bytes. A
// positive length must be at least 4; 0 gives no block at all.
QByteArray UnknownBlock(int length) {
    return length > 0 ? Block(0xCAFE, QByteArray(length - 4, 'e')) : QByteArray();
}

// The extended time stamp (modification time only, in the directory) and the Unix owner field.
QByteArray InfoZipBlocks(bool local) {
    QByteArray time;
    time.append('\x01');
    Put32(time, 1700000000u);
    // A version byte, then the user and group ids, each led by its own length of 4: 11 bytes in
    // all.
    QByteArray owner;
    owner.append('\x01');
    owner.append('\x04');
    Put32(owner, 1000);
    owner.append('\x04');
    Put32(owner, 1000);
    // The directory's owner block is a bare head of length 0, so the two forms differ in size: 24
    // bytes in the local header, 13 in the directory.
    return Block(0x5455, time) + Block(0x7875, local ? owner : QByteArray());
}

} // namespace

QByteArray RawDeflate(const QByteArray& data) {
    // Zeroed allocator fields make zlib use its own allocator.
    z_stream stream{};
    // Negative window bits give a bare deflate stream without zlib's header and trailer, which is
    // the form that zip's method 8 holds.
    deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound covers the worst case for this stream's settings, so the single Z_FINISH call
    // below has room to end the stream. It must be asked for after deflateInit2, since it depends
    // on those settings.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))),
                   Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer from the bound down to the bytes really written.
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

std::vector<Entry> Listed(const std::vector<Entry>& entries, const Layout& layout) {
    if (!layout.folders) {
        return entries;
    }
    std::vector<Entry> listed;
    std::set<std::string> folders;
    for (const Entry& entry : entries) {
        // Takes the prefix up to each slash in turn, so that parents come before children:
        // "a/b/c.png" lists "a/", "a/b/" and then the file. The set keeps a folder shared by
        // several files from being listed again.
        for (std::size_t slash = entry.name.find('/'); slash != std::string::npos;
             slash = entry.name.find('/', slash + 1)) {
            const std::string folder = entry.name.substr(0, slash + 1);
            if (folders.insert(folder).second) {
                listed.push_back({folder, {}});
            }
        }
        listed.push_back(entry);
    }
    return listed;
}

// Builds the archive in one pass over the listed entries: local header, data and descriptor go to
// `out`, while the matching record goes to `directory`. The directory is appended after the last
// entry, followed by the zip64 records if wanted, and the end record. Offsets are taken from the
// size of `out` just before each part is written, so the order of the appends matters.
QByteArray Laid(const std::vector<Entry>& entries, const Layout& layout) {
    QByteArray out;
    QByteArray directory;
    // Local header offsets in listed order, folder entries included; `tamper` gets them by these
    // indexes. They are ints, so an archive has to stay below 2 GiB.
    std::vector<int> locals;
    const bool descriptor = layout.descriptor != Descriptor::None;
    // A streamed entry has the wide local field even when the directory uses no zip64.
    const bool wideLocal = layout.zip64Local || layout.descriptor == Descriptor::Streamed;
    // Info-ZIP's zip -fz gives only the local headers 4.5 where the directory needs no zip64.
    const int version = layout.zip64 ? 45 : 20;
    const int localVersion = layout.zip64 || wideLocal ? 45 : 20;
    const int flags = (descriptor ? kDataDescriptorFlag : 0) | (layout.utf8 ? kUtf8Flag : 0);
    const std::vector<Entry> listed = Listed(entries, layout);
    for (const Entry& entry : listed) {
        // Empty entries, folders among them, are stored even in a deflated layout, because
        // deflating nothing would still give a few bytes.
        const bool deflate = layout.deflate && !entry.bytes.isEmpty();
        const QByteArray packed = deflate ? RawDeflate(entry.bytes) : entry.bytes;
        // The checksum is of the unpacked bytes, whichever method is used.
        const quint32 crc =
            static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(entry.bytes.constData()),
                                       static_cast<uInt>(entry.bytes.size())));
        const int method = deflate ? 8 : 0;
        const auto name = QByteArray::fromStdString(entry.name);
        const auto packedSize = static_cast<quint64>(packed.size());
        const auto size = static_cast<quint64>(entry.bytes.size());
        QByteArray localExtra;
        if (wideLocal) {
            QByteArray sizes;
            // The zip64 field puts the unpacked size first, the reverse of the header's own order
            // below. With a descriptor both are zero, as the real values come after the data.
            Put64(sizes, descriptor ? 0 : size);
            Put64(sizes, descriptor ? 0 : packedSize);
            localExtra += Block(0x0001, sizes);
        }
        if (layout.infoZipExtras) {
            localExtra += InfoZipBlocks(true);
        }
        localExtra += UnknownBlock(layout.localExtra);
        // The wide case must be tested first: all ones sends a reader to the zip64 field, even for
        // a streamed entry whose sizes there are zero. Only a narrow entry with a descriptor has
        // plain zeros here.
        const auto localSize = [&](quint64 value) -> quint32 {
            return wideLocal ? 0xFFFFFFFFu : descriptor ? 0 : static_cast<quint32>(value);
        };
        locals.push_back(static_cast<int>(out.size()));
        Put32(out, 0x04034b50);
        Put16(out, localVersion);
        Put16(out, flags);
        Put16(out, method);
        // Time and date are constants, here and in the directory, so the same entries and layout
        // give the same bytes on each run.
        Put16(out, 0x6000);
        Put16(out, 0x5821);
        Put32(out, descriptor ? 0 : crc);
        Put32(out, localSize(packedSize));
        Put32(out, localSize(size));
        Put16(out, static_cast<int>(name.size()));
        Put16(out, static_cast<int>(localExtra.size()));
        out += name + localExtra + packed;
        switch (layout.descriptor) {
        case Descriptor::None:
            break;
        case Descriptor::Signed:
        case Descriptor::Unsigned:
            // The two forms differ only by the signature: 16 bytes with it, 12 without.
            if (layout.descriptor == Descriptor::Signed) {
                Put32(out, 0x08074b50);
            }
            Put32(out, crc);
            Put32(out, static_cast<quint32>(packedSize));
            Put32(out, static_cast<quint32>(size));
            break;
        case Descriptor::Streamed:
            // With 64-bit sizes the descriptor takes 24 bytes.
            Put32(out, 0x08074b50);
            Put32(out, crc);
            Put64(out, packedSize);
            Put64(out, size);
            break;
        }
        QByteArray centralExtra;
        if (layout.zip64) {
            QByteArray wide;
            // A reader expects here just the values whose fields in the record are all ones, in
            // this order. `saturated` therefore has to be applied to both sizes and the offset, as
            // it is below.
            Put64(wide, size);
            Put64(wide, packedSize);
            Put64(wide, static_cast<quint64>(locals.back()));
            centralExtra += Block(0x0001, wide);
        }
        if (layout.infoZipExtras) {
            centralExtra += InfoZipBlocks(false);
        }
        centralExtra += UnknownBlock(layout.centralExtra);
        const auto saturated = [&](quint64 value) {
            return layout.zip64 ? 0xFFFFFFFFu : static_cast<quint32>(value);
        };
        Put32(directory, 0x02014b50);
        // The high byte 3 names Unix as the host, which gives the upper half of the external
        // attributes its meaning as a file mode.
        Put16(directory, 0x0300 | version);
        Put16(directory, version);
        Put16(directory, flags);
        Put16(directory, method);
        Put16(directory, 0x6000);
        Put16(directory, 0x5821);
        Put32(directory, crc);
        Put32(directory, saturated(packedSize));
        Put32(directory, saturated(size));
        Put16(directory, static_cast<int>(name.size()));
        Put16(directory, static_cast<int>(centralExtra.size()));
        Put16(directory, static_cast<int>(layout.entryComment.size()));
        Put16(directory, 0);
        Put16(directory, 0);
        // The upper halves are octal 040755 for a folder and 100644 for a plain file. A folder is
        // known by the slash that ends its name.
        Put32(directory, entry.name.ends_with('/') ? 0x41ED0010u : 0x81A40000u);
        Put32(directory, saturated(static_cast<quint64>(locals.back())));
        directory += name + centralExtra + layout.entryComment;
    }
    // Taken before the directory is appended, so it is the offset of the first record, or 0 if
    // there are no entries.
    const auto directoryAt = static_cast<int>(out.size());
    out += directory;
    const auto count = static_cast<int>(listed.size());
    if (layout.zip64) {
        const auto recordAt = static_cast<quint64>(out.size());
        Put32(out, 0x06064b50);
        // The record's length leaves out the signature and this field itself: 56 - 12 = 44.
        Put64(out, 44);
        Put16(out, 0x032D);
        Put16(out, 45);
        Put32(out, 0);
        Put32(out, 0);
        Put64(out, static_cast<quint64>(count));
        Put64(out, static_cast<quint64>(count));
        Put64(out, static_cast<quint64>(directory.size()));
        Put64(out, static_cast<quint64>(directoryAt));
        // The locator must stand right before the end record, where readers look for it; it leads
        // them back to the zip64 record.
        Put32(out, 0x07064b50);
        Put32(out, 0);
        Put64(out, recordAt);
        Put32(out, 1);
    }
    Put32(out, 0x06054b50);
    // One 32-bit zero fills two 16-bit disk numbers.
    Put32(out, 0);
    // All ones in the counts, size and offset send the reader to the zip64 record for the real
    // values.
    Put16(out, layout.zip64 ? 0xFFFF : count);
    Put16(out, layout.zip64 ? 0xFFFF : count);
    Put32(out, layout.zip64 ? 0xFFFFFFFFu : static_cast<quint32>(directory.size()));
    Put32(out, layout.zip64 ? 0xFFFFFFFFu : static_cast<quint32>(directoryAt));
    Put16(out, static_cast<int>(layout.comment.size()));
    out += layout.comment;
    // Runs last, so no length, offset or checksum is worked out again after the change.
    if (layout.tamper) {
        layout.tamper(out, locals, directoryAt);
    }
    return out;
}

std::vector<Entry> GoodEntries() {
    std::vector<Entry> entries = GoodMedia();
    entries.insert(entries.begin(), {"character.json", QJsonDocument(GoodManifest()).toJson()});
    return entries;
}

std::vector<NamedLayout> WritersLayouts() {
    // Each layout names only what differs from the defaults in Layout, and designated initializers
    // must keep the order in which its fields are declared. None sets `tamper`, so these archives
    // stay as Laid built them.
    return {
        {"deflated", {}},
        {"stored", {.deflate = false}},
        {"with data descriptors", {.descriptor = Descriptor::Signed}},
        {"with data descriptors without their signature", {.descriptor = Descriptor::Unsigned}},
        {"stored with data descriptors", {.deflate = false, .descriptor = Descriptor::Signed}},
        {"streamed, with zip64 data descriptors", {.descriptor = Descriptor::Streamed}},
        {"streamed and stored", {.deflate = false, .descriptor = Descriptor::Streamed}},
        {"with zip64 records", {.zip64 = true}},
        {"with zip64 records and sizes in the local headers", {.zip64 = true, .zip64Local = true}},
        {"with zip64 sizes in the local headers only", {.deflate = false, .zip64Local = true}},
        {"with zip64 records, streamed", {.descriptor = Descriptor::Streamed, .zip64 = true}},
        {"stored with long extra fields in local headers", {.deflate = false, .localExtra = 300}},
        {"with long extra fields in the directory", {.centralExtra = 2000}},
        {"with Info-ZIP's extra fields and folder entries",
         {.infoZipExtras = true, .folders = true}},
        {"with names marked UTF-8", {.utf8 = true}},
        {"with a comment", {.comment = "packed by hand"}},
        {"with zip64 records and a comment", {.zip64 = true, .comment = "wide and long"}},
        {"with entry comments", {.entryComment = "an entry's own words"}},
    };
}

} // namespace fixture
