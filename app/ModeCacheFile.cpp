// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModeCacheFile.h"

#include "ModeFingerprint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Keeps the voices module's mode records in one file and gives them back while what they were made
// from is unchanged. Write stores a header, the sources and the raw records under a temporary name
// and renames it into place; Read checks sizes and texts, then stamps the stored sources again and
// compares. Both reach the file through a descriptor from OpenOwnFolder. Failed checks and system
// calls end as no records or no new file, without a report.
constexpr char kFileName[] = "voice-modes";
constexpr std::array<char, 8> kMagic{'F', 'A', 'M', 'M', 'O', 'D', 'E', 'S'};
// Read takes no other version, so a change to the file's layout needs a new number here.
constexpr std::uint32_t kVersion = 2;
// Each source is a kind's letter, its text and a NUL.
constexpr char kEnvironment = 'e';
constexpr char kPath = 'p';
constexpr char kTree = 't';
// The limit holds both ways: Write keeps nothing when the sources are longer, and Read refuses a
// header that claims more before it makes room for them.
constexpr std::size_t kMostSourceBytes = 256 * 1024;

// Then the sources, `sourceBytes` of them, then the records.
struct Header {
    // The header is written and read as raw bytes, in the machine's own byte order. The fields add
    // up to 32 bytes (8 + 4 + 4 + 8 + 4 + 4); `reserved` fills what would be padding where 64-bit
    // integers are aligned to 8.
    std::array<char, 8> magic;
    std::uint32_t version;
    std::uint32_t count;
    std::uint64_t fingerprint;
    std::uint32_t sourceBytes;
    std::uint32_t reserved;
};

// N is the array's own size, so the search stays inside the field. A text without its NUL would
// let string functions run on past the end.
template <std::size_t N> bool Ended(const char (&field)[N]) {
    return std::memchr(field, '\0', N) != nullptr;
}

// One environment name LANG and one path /a give "eLANG", NUL, "p/a", NUL. ReadSources takes the
// same form apart and keeps the order within each kind, on which the fingerprint depends.
std::string SourceBytes(const voices::ModeSources& sources) {
    std::string bytes;
    const auto put = [&bytes](char kind, const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            bytes += kind;
            bytes += text;
            bytes += '\0';
        }
    };
    put(kEnvironment, sources.environment);
    put(kPath, sources.paths);
    put(kTree, sources.trees);
    return bytes;
}

// None when the bytes are not whole entries of known kinds, or a text holds a NUL.
std::optional<voices::ModeSources> ReadSources(const std::string& bytes) {
    voices::ModeSources sources;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\0', at);
        // An entry has at least its kind's letter before the NUL. With `end` equal to `at` there
        // is none, and the length below would wrap around.
        if (end == std::string::npos || end == at) {
            return std::nullopt;
        }
        // For "eLANG" at 0 the NUL is at 5: the text is the 4 characters from 1, and the next
        // entry starts at 6.
        std::string text = bytes.substr(at + 1, end - at - 1);
        switch (bytes[at]) {
        case kEnvironment:
            sources.environment.push_back(std::move(text));
            break;
        case kPath:
            sources.paths.push_back(std::move(text));
            break;
        case kTree:
            sources.trees.push_back(std::move(text));
            break;
        default:
            return std::nullopt;
        }
        at = end + 1;
    }
    return sources;
}

bool Whole(const TTSMODEINFOA& r) {
    return Ended(r.szMfgName) && Ended(r.szProductName) && Ended(r.szModeName) &&
           Ended(r.szLanguageTag) && Ended(r.szVoiceName);
}

// Owns one descriptor and closes it at the end of the scope; a negative one stands for a failed
// open. Copying is off, since two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// The folder, when it is a folder (not a link to one) that only this user can write.
int OpenOwnFolder(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    // The owner and mode are asked of the opened descriptor, not of the path, so they hold for the
    // very folder that is returned. The caller then has to close it.
    if (fd >= 0 && fstat(fd, &status) == 0 && status.st_uid == geteuid() &&
        (status.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        return fd;
    }
    if (fd >= 0) {
        close(fd);
    }
    return -1;
}

// One read may give fewer bytes than asked for, so this goes on until `size` is met. The end of
// the file before that counts as failure; a size of 0 succeeds without reading.
bool ReadAll(int fd, char* into, std::size_t size) {
    while (size > 0) {
        const ssize_t got = read(fd, into, size);
        if (got <= 0) {
            return false;
        }
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const char* from, std::size_t size) {
    while (size > 0) {
        const ssize_t put = write(fd, from, size);
        if (put <= 0) {
            return false;
        }
        from += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

std::string ModeCacheFile::UserFolder() {
    // A relative XDG_CACHE_HOME is ignored, as the XDG base directories have it.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') {
        return std::string(cache) + "/familiar";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return std::string(home) + "/.cache/familiar";
    }
    // An empty folder turns the cache off: Read, Write and Forget then leave the disk alone.
    return {};
}

ModeCacheFile::ModeCacheFile(std::string folder) : folder_(std::move(folder)) {}

std::optional<std::vector<TTSMODEINFOA>> ModeCacheFile::Read(const std::string& modulePath) const {
    if (folder_.empty()) {
        return std::nullopt;
    }
    const Descriptor folder(OpenOwnFolder(folder_));
    // Without blocking: a FIFO put in its place would hold the start until something wrote to
    // it. Whatever is not a regular file is then ignored.
    constexpr int kOpening = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    // Opened relative to the folder just checked, so the path is not looked up a second time.
    // Without a folder, -1 is passed on and the test below gives no records.
    const Descriptor file(folder.Get() < 0 ? -1 : openat(folder.Get(), kFileName, kOpening));
    struct stat status {};
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size < static_cast<off_t>(sizeof(Header))) {
        return std::nullopt;
    }
    const auto afterHeader = static_cast<std::size_t>(status.st_size) - sizeof(Header);
    Header header{};
    if (!ReadAll(file.Get(), reinterpret_cast<char*>(&header), sizeof header) ||
        header.magic != kMagic || header.version != kVersion ||
        header.sourceBytes > kMostSourceBytes || header.sourceBytes > afterHeader) {
        return std::nullopt;
    }
    // A file of 1000 bytes has 968 after the header; with 168 bytes of sources, 800 are left for
    // records. That must be a whole number of records, and the same number as the header's count,
    // before the buffers are sized from it.
    const std::size_t bodySize = afterHeader - header.sourceBytes;
    if (bodySize % sizeof(TTSMODEINFOA) != 0 || bodySize / sizeof(TTSMODEINFOA) > kMostRecords ||
        header.count != bodySize / sizeof(TTSMODEINFOA)) {
        return std::nullopt;
    }
    std::string sourceBytes(header.sourceBytes, '\0');
    std::vector<TTSMODEINFOA> records(header.count);
    if (!ReadAll(file.Get(), sourceBytes.data(), sourceBytes.size()) ||
        !ReadAll(file.Get(), reinterpret_cast<char*>(records.data()), bodySize) ||
        !std::all_of(records.begin(), records.end(), Whole)) {
        return std::nullopt;
    }
    // Stamping asks for the status of files and walks folders, so it comes after the checks that
    // need only this file.
    const std::optional<voices::ModeSources> sources = ReadSources(sourceBytes);
    if (!sources || header.fingerprint != ModeFingerprint(modulePath, *sources)) {
        return std::nullopt;
    }
    return records;
}

void ModeCacheFile::Write(const std::string& modulePath, const voices::ModeSources& sources,
                          const std::vector<TTSMODEINFOA>& records) const {
    const std::string sourceBytes = SourceBytes(sources);
    // Each text adds one NUL, so two names and one path must give exactly 3. More means that a
    // text holds a NUL itself and would be read back as two entries.
    const bool oneNulEach =
        std::count(sourceBytes.begin(), sourceBytes.end(), '\0') ==
        static_cast<std::ptrdiff_t>(sources.environment.size() + sources.paths.size() +
                                    sources.trees.size());
    Header header{};
    header.magic = kMagic;
    header.version = kVersion;
    // These casts could cut a very large size short, but the test below looks at the sizes
    // themselves and returns before the header is used.
    header.count = static_cast<std::uint32_t>(records.size());
    header.sourceBytes = static_cast<std::uint32_t>(sourceBytes.size());
    if (folder_.empty() || records.size() > kMostRecords || sourceBytes.size() > kMostSourceBytes ||
        !oneNulEach) {
        return;
    }
    header.fingerprint = ModeFingerprint(modulePath, sources);
    // The user's cache folder is made private to the user (0700), as XDG cache folders are.
    const std::string parent = folder_.substr(0, folder_.rfind('/'));
    // mkdir makes one level at a time, so the parent comes first. The results are not looked at: a
    // folder that already exists is no failure, and one that could not be made shows when it is
    // opened.
    if (!parent.empty()) {
        mkdir(parent.c_str(), 0700);
    }
    mkdir(folder_.c_str(), 0700);
    const Descriptor folder(OpenOwnFolder(folder_));
    if (folder.Get() < 0) {
        return;
    }
    const std::string temporary = std::string(kFileName) + '.' + std::to_string(getpid());
    // The process number keeps two running copies from sharing a temporary file. One left by an
    // earlier process with the same number must go first, or O_EXCL would refuse to create it.
    unlinkat(folder.Get(), temporary.c_str(), 0);
    const Descriptor file(openat(folder.Get(), temporary.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.Get() < 0) {
        return;
    }
    const bool written =
        WriteAll(file.Get(), reinterpret_cast<const char*>(&header), sizeof header) &&
        WriteAll(file.Get(), sourceBytes.data(), sourceBytes.size()) &&
        WriteAll(file.Get(), reinterpret_cast<const char*>(records.data()),
                 records.size() * sizeof(TTSMODEINFOA));
    // The rename stays within one folder, so a reader finds either the old file or the complete
    // new one. If writing or renaming failed, the old file stays and the temporary one is removed.
    if (!written || renameat(folder.Get(), temporary.c_str(), folder.Get(), kFileName) != 0) {
        unlinkat(folder.Get(), temporary.c_str(), 0);
    }
}

void ModeCacheFile::Forget() const {
    if (folder_.empty()) {
        return;
    }
    if (const Descriptor folder(OpenOwnFolder(folder_)); folder.Get() >= 0) {
        unlinkat(folder.Get(), kFileName, 0);
    }
}
