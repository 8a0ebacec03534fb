// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a zip archive in memory or into a new file: how acstool packs a character and how tests
// make fixtures.
#pragma once

#include "expected/Expected.h"

#include <QByteArray>

#include <cstdint>
#include <list>
#include <string>

struct zip;
struct zip_source;

namespace charfile {

class ZipWriter {
public:
    // An archive in memory; Finish gives its bytes.
    ZipWriter();
    // An archive written to `path`, where nothing may be yet; Finish gives no bytes. Fails only
    // when the file cannot be made, and says so in Finish.
    explicit ZipWriter(const std::string& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds an entry, deflated or stored as it is (images and sounds are compressed already).
    // Fails if the name is taken.
    Expected<void> Add(const std::string& name, const QByteArray& bytes, bool compress = true);
    // Adds an entry stored as it is from the regular file at `path`, which holds `size` bytes.
    // The file is read only while Finish writes the archive, so none of it waits in memory; if it
    // is no longer a regular file of that size then, Finish fails and says so.
    Expected<void> AddFile(const std::string& name, const std::string& path, std::int64_t size);
    // Writes the archive: its bytes when it is built in memory. The writer takes no more entries
    // afterwards.
    Expected<QByteArray> Finish();

private:
    Expected<void> AddSource(const std::string& name, zip_source* source, bool compress);

    zip_source* target_ = nullptr;
    zip* archive_ = nullptr;
    // Why the file of the other constructor could not be made, or an added file not read.
    std::string failure_;
    std::list<QByteArray> kept_;
};

} // namespace charfile
