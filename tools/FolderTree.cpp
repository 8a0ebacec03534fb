// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderTree.h"
#include "MessageParts.h"

#include "translation/Tr.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tools {
namespace {

using translation::Filled;
using translation::Tr;

// Lists, fills, merges and removes folder trees by way of open folder descriptors, so each name is
// looked up in a folder already held and not along a long path. Merging goes over the staged tree
// twice: CheckMove finds clashes without changing anything, and only then does Move rename. All
// walks rest on KindOf and OpenFolder, which do not follow a link in the name they are given.
// Failures travel up as translated messages, for which the joined paths are built; only RemoveTree
// keeps silent.
std::string Joined(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

} // namespace

// Works on a copy of the descriptor, because closedir closes the one it reads from and the
// caller's must stay open. The names come in the file system's order, unsorted.
Expected<std::vector<std::string>> Names(int folder) {
    const int copy = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* listing = copy < 0 ? nullptr : fdopendir(copy);
    if (listing == nullptr) {
        // Taken before close, which may set errno anew.
        const std::string why = SystemError();
        if (copy >= 0) {
            ::close(copy);
        }
        return Unexpected(Filled(Tr("acstool", "the folder cannot be read: %1"), why));
    }
    // The copy shares its read position with the original: start from the top.
    rewinddir(listing);
    std::vector<std::string> names;
    // readdir returns null both at the end and on failure; only errno, cleared beforehand, tells
    // them apart.
    errno = 0;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    // Saved at once, as closedir may change errno.
    const int failure = errno;
    closedir(listing);
    if (failure != 0) {
        return Unexpected(
            Filled(Tr("acstool", "the folder cannot be read: %1"), std::strerror(failure)));
    }
    return names;
}

namespace {

// Why `path`, staged as a folder or a file, cannot take the place of what is there, of `kind`.
std::string Clash(const std::string& shown, const std::string& path, bool folder, mode_t kind) {
    const std::string there = kind == S_IFDIR   ? Filled(Tr("acstool", "a folder"))
                              : kind == S_IFLNK ? Filled(Tr("acstool", "a link"))
                              : kind == S_IFREG ? Filled(Tr("acstool", "a file"))
                                                : Filled(Tr("acstool", "a special file"));
    return folder ? Filled(Tr("acstool", "in the folder %1 there is %3 already where the folder "
                                         "%2 goes"),
                           Quoted(shown), Quoted(path), there)
                  : Filled(Tr("acstool", "in the folder %1 there is %3 already where the file %2 "
                                         "goes"),
                           Quoted(shown), Quoted(path), there);
}

// Why the folder `path` in `shown`, staged or there, does not open.
std::string Unopened(const std::string& shown, const std::string& path, const std::string& why) {
    return Filled(Tr("acstool", "in the folder %1 the folder %2: %3"), Quoted(shown), Quoted(path),
                  why);
}

// Compares each staged name with what the target holds. Two folders are entered and compared
// inside; a file may stand over a file or link only when replace is set; a folder against anything
// else is refused even then. With a/b.txt on both sides, a is entered, and b.txt is a clash unless
// replace is set.
Expected<void> CheckMove(int from, int to, const std::string& shown, const std::string& inside,
                         bool replace) {
    const Expected<std::vector<std::string>> names = Names(from);
    if (!names) {
        return Unexpected(names.error());
    }
    for (const std::string& name : *names) {
        const std::string path = Joined(inside, name);
        const auto staged = KindOf(from, name);
        const auto there = KindOf(to, name);
        if (!staged || !there) {
            return Unexpected(Filled(Tr("acstool", "in the folder %1: %2"), Quoted(shown),
                                     staged ? there.error() : staged.error()));
        }
        // Nothing has this name in the target, so a whole subtree can go there in one rename and
        // needs no look inside.
        if (!*there) {
            continue;
        }
        const bool folder = **staged == S_IFDIR;
        if (folder && **there == S_IFDIR) {
            auto source = OpenFolder(from, name);
            auto target = OpenFolder(to, name);
            if (!source || !target) {
                return Unexpected(Unopened(shown, path, source ? target.error() : source.error()));
            }
            if (auto checked = CheckMove(source->Get(), target->Get(), shown, path, replace);
                !checked) {
                return checked;
            }
        } else if (folder || **there == S_IFDIR || !replace) {
            return Unexpected(Clash(shown, path, folder, **there));
        }
    }
    return {};
}

// Relies on CheckMove having passed: by then an existing file or link may be replaced by renameat.
// Merged folders are emptied but stay in the source. A failure midway leaves what was moved before
// it in the target.
Expected<void> Move(int from, int to, const std::string& shown, const std::string& inside) {
    const Expected<std::vector<std::string>> names = Names(from);
    if (!names) {
        return Unexpected(names.error());
    }
    for (const std::string& name : *names) {
        const std::string path = Joined(inside, name);
        const auto there = KindOf(to, name);
        if (!there) {
            return Unexpected(
                Filled(Tr("acstool", "in the folder %1: %2"), Quoted(shown), there.error()));
        }
        Expected<void> moved;
        if (!*there) {
            // Refuses to replace, should something have taken the name since KindOf looked.
            moved = MoveToNewName(from, to, name);
        } else if (**there == S_IFDIR) {
            auto source = OpenFolder(from, name);
            auto target = OpenFolder(to, name);
            if (!source || !target) {
                return Unexpected(Unopened(shown, path, source ? target.error() : source.error()));
            }
            moved = Move(source->Get(), target->Get(), shown, path);
            // The inner call's message already names the full path and the target, so it is passed
            // on without being wrapped again.
            if (!moved) {
                return moved;
            }
        } else if (renameat(from, name.c_str(), to, name.c_str()) != 0) {
            moved = Unexpected(SystemError());
        }
        if (!moved) {
            return Unexpected(Filled(Tr("acstool", "%1 cannot be moved into the folder %2: %3"),
                                     Quoted(path), Quoted(shown), moved.error()));
        }
    }
    return {};
}

} // namespace

Descriptor::~Descriptor() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

// Takes over the other's descriptor after closing its own, so one object owns it at a time.
// Without the check for self-assignment it would close the descriptor and then keep its dead
// number.
Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = other.Release();
    }
    return *this;
}

// Hands the descriptor to the caller, who must close it from now on; -1 marks this object as
// empty, so its destructor closes nothing.
int Descriptor::Release() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
}

// Three outcomes: an error, an empty optional when nothing has the name, or the file type bits. A
// link is reported as a link, even one that points nowhere.
Expected<std::optional<mode_t>> KindOf(int at, const std::string& name) {
    struct stat status = {};
    if (fstatat(at, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        return std::optional<mode_t>(status.st_mode & S_IFMT);
    }
    if (errno == ENOENT) {
        return std::optional<mode_t>();
    }
    return Unexpected(Filled(Tr("acstool", "%1 cannot be read: %2"), Quoted(name), SystemError()));
}

// Opens only a real folder: O_DIRECTORY refuses files, and O_NOFOLLOW a link as the last part of
// the name. O_CLOEXEC keeps the descriptor out of programs started later.
Expected<Descriptor> OpenFolder(int at, const std::string& name) {
    const int folder =
        openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (folder >= 0) {
        return Descriptor(folder);
    }
    if (errno == ELOOP) {
        return Unexpected(Filled(Tr("acstool", "it is a link, not a folder")));
    }
    if (errno == ENOTDIR) {
        return Unexpected(Filled(Tr("acstool", "it is not a folder")));
    }
    return Unexpected(Filled(Tr("acstool", "it cannot be opened: %1"), SystemError()));
}

Expected<bool> HoldsAnything(int folder) {
    const Expected<std::vector<std::string>> names = Names(folder);
    if (!names) {
        return Unexpected(names.error());
    }
    // Names leaves out "." and "..", so an empty folder gives an empty list.
    return !names->empty();
}

// A name ending in a slash stands for a folder alone; otherwise the last part is a file.
// "a/b/c.bmp" gives three parts, of which two are folders to make and enter; "a/" gives one part
// and ends after the loop. The name must not be empty, as a last part is taken from it.
Expected<void> WriteEntry(int root, const std::string& name, const QByteArray& bytes) {
    const bool folder = name.ends_with('/');
    std::vector<std::string> parts;
    for (std::size_t start = 0; start < name.size();) {
        // Without another slash find gives npos, which min turns into the end of the name; start
        // then passes the end and the loop stops.
        const std::size_t slash = std::min(name.find('/', start), name.size());
        parts.push_back(name.substr(start, slash - start));
        start = slash + 1;
    }
    Descriptor held;
    int at = root;
    const std::size_t folders = folder ? parts.size() : parts.size() - 1;
    std::string path;
    for (std::size_t i = 0; i < folders; ++i) {
        path = Joined(path, parts[i]);
        // An existing name is no failure here, since entries share their parent folders. Whether
        // it really is a folder is settled by OpenFolder.
        if (mkdirat(at, parts[i].c_str(), 0777) != 0 && errno != EEXIST) {
            return Unexpected(Filled(Tr("acstool", "the folder %1 cannot be made: %2"),
                                     Quoted(path), SystemError()));
        }
        Expected<Descriptor> opened = OpenFolder(at, parts[i]);
        if (!opened) {
            return Unexpected(
                Filled(Tr("acstool", "the folder %1: %2"), Quoted(path), opened.error()));
        }
        // The assignment closes the folder held before, so it must follow the opening, which still
        // needed it. The root is never put into held and stays open for the caller.
        held = std::move(*opened);
        at = held.Get();
    }
    if (folder) {
        return {};
    }
    // O_EXCL makes an existing file an error, so a name that comes twice is refused and not
    // overwritten.
    Descriptor file(openat(at, parts.back().c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
    if (file.Get() < 0) {
        return Unexpected(errno == EEXIST
                              ? Filled(Tr("acstool", "the file %1 is there already"), Quoted(name))
                              : Filled(Tr("acstool", "the file %1 cannot be made: %2"),
                                       Quoted(name), SystemError()));
    }
    // write may take fewer bytes than offered, so the rest is offered again; an interrupted call
    // counts as 0 bytes and is repeated. Without any bytes an empty file remains.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(file.Get(), bytes.constData() + done,
                                      static_cast<std::size_t>(bytes.size() - done));
        if (wrote < 0 && errno != EINTR) {
            return Unexpected(Filled(Tr("acstool", "the file %1 cannot be written: %2"),
                                     Quoted(name), SystemError()));
        }
        done += wrote > 0 ? wrote : 0;
    }
    // Closed by hand because some file systems report a failed write only now, and a destructor
    // could not pass that on. Release comes first, so the number is not closed twice.
    if (::close(file.Release()) != 0) {
        return Unexpected(Filled(Tr("acstool", "the file %1 cannot be written: %2"), Quoted(name),
                                 SystemError()));
    }
    return {};
}

Expected<void> MoveInto(int from, int to, const std::string& shown, bool replace) {
    if (auto checked = CheckMove(from, to, shown, "", replace); !checked) {
        return checked;
    }
    return Move(from, to, shown, "");
}

Expected<void> MoveToNewName(int from, int to, const std::string& name) {
    // The kernel checks and renames in one step, so nothing can take the name in between.
    if (renameat2(from, name.c_str(), to, name.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    // These two mean that the flag or the call itself is not supported; any other error is final.
    if (errno != EINVAL && errno != ENOSYS) {
        return Unexpected(errno == EEXIST ? Filled(Tr("acstool", "something is there already"))
                                          : SystemError());
    }
    // A file system that cannot refuse to replace: look first.
    const auto there = KindOf(to, name);
    if (!there) {
        return Unexpected(there.error());
    }
    if (*there) {
        return Unexpected(Filled(Tr("acstool", "something is there already")));
    }
    if (renameat(from, name.c_str(), to, name.c_str()) != 0) {
        return Unexpected(SystemError());
    }
    return {};
}

// Removes the contents before the folder, as AT_REMOVEDIR takes only an empty one. A link is
// unlinked itself and its target left alone. Failures are not reported: a caller who must know
// looks again with KindOf, as the signal thread does after each pass.
void RemoveTree(int at, const std::string& name) {
    const auto kind = KindOf(at, name);
    if (!kind || !*kind) {
        return;
    }
    if (**kind == S_IFDIR) {
        if (const Expected<Descriptor> folder = OpenFolder(at, name)) {
            if (const auto names = Names(folder->Get())) {
                // The names were all read before the first removal, so deleting does not disturb
                // the listing.
                for (const std::string& inner : *names) {
                    RemoveTree(folder->Get(), inner);
                }
            }
        }
        unlinkat(at, name.c_str(), AT_REMOVEDIR);
    } else {
        unlinkat(at, name.c_str(), 0);
    }
}

} // namespace tools
