// Builds a zip archive in memory: how acstool packs a character and how tests make fixtures.
#pragma once

#include "expected/Expected.h"

#include <QByteArray>

#include <list>
#include <string>

struct zip;
struct zip_source;

namespace charfile {

class ZipWriter {
public:
    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds an entry, deflated or stored as it is (images and sounds are compressed already).
    // Fails if the name is taken.
    Expected<void> Add(const std::string& name, const QByteArray& bytes, bool compress = true);
    // The archive. The writer takes no more entries afterwards.
    Expected<QByteArray> Finish();

private:
    zip_source* target_ = nullptr;
    zip* archive_ = nullptr;
    std::list<QByteArray> kept_;
};

} // namespace charfile
