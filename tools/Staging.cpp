// SPDX-License-Identifier: GPL-3.0-or-later
#include "Staging.h"

#include "EndingSignals.h"
#include "MessageParts.h"

#include "translation/Tr.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace tools {
namespace {

using translation::Filled;
using translation::Tr;

// Builds an output in a locked, randomly named folder beside its destination, then moves it into
// place. Beside splits the path into parent and name, clears abandoned staging folders, makes and
// claims a new one, and hands the open descriptors to the Staging it returns. The caller then
// creates the output inside, through StagedPath or MakeFolder, and finishes with PlaceFile or
// PlaceFolder. Those steps work relative to the two descriptors and the shared name_, and the
// destructor removes whatever was not placed. The lock held through staging_ is what tells other
// runs that the folder is in use.
struct Place {
    std::string parent;
    std::string name;
};

// The folder that holds `output` and its name there. "dir/", "." and ".." name folders by their
// real path, since nothing can be put in place of "." itself.
Expected<Place> PlaceOf(std::string output) {
    // "out//" becomes "out", while the root keeps its single slash.
    while (output.size() > 1 && output.ends_with('/')) {
        output.pop_back();
    }
    std::size_t slash = output.rfind('/');
    std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        char real[PATH_MAX];
        // realpath resolves only what exists, so a missing folder named this way is an error. With
        // "." in /srv/art the result is parent "/srv" and name "art"; the root leaves an empty
        // name and is refused below.
        if (realpath(output.c_str(), real) == nullptr) {
            return Unexpected(Filled(Tr("acstool", "%1: %2"), Quoted(output), SystemError()));
        }
        output = real;
        slash = output.rfind('/');
        name = output.substr(slash + 1);
        if (name.empty()) {
            return Unexpected(
                Filled(Tr("acstool", "nothing is written in the place of the root \"/\"")));
        }
    }
    if (slash == std::string::npos) {
        return Place{".", name};
    }
    // For "/x" the slash is at 0 and the text before it is empty, so the root has to be given by
    // name.
    return Place{slash == 0 ? "/" : output.substr(0, slash), name};
}

// Beside writes this prefix and StagingName looks for it. If it changes, folders left under the
// old one are no longer recognised and stay behind.
constexpr char kPrefix[] = ".acstool-";

// A name Beside gives its staging folders: the prefix and eight hexadecimal digits.
bool StagingName(const std::string& name) {
    constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;
    // The size is tested first, so the search for digits starts inside the string. Only lower-case
    // letters count, as "%08x" writes them: 9 characters of prefix and 8 digits make 17.
    return name.size() == kPrefixLength + 8 && name.starts_with(kPrefix) &&
           std::all_of(name.begin() + kPrefixLength, name.end(),
                       [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

// Takes the lock that tells a living acstool holds the folder `name` in `at`, opened as
// `folder`. False when the folder was removed before the lock was taken, by a later acstool that
// found it without one. Where the file system keeps no locks, none is taken from it either.
bool Claim(int at, const std::string& name, int folder) {
    // Waits for the lock instead of giving up, because another acstool may hold it just while it
    // removes the folder. The checks below then tell whether the folder survived.
    if (flock(folder, LOCK_EX) != 0) {
        return true;
    }
    struct stat held {};
    struct stat named {};
    // Holding the lock is not enough: the folder may have been deleted, or its name given to a new
    // one. It must still have a link, and the name must lead to the same device and inode as the
    // open descriptor.
    return fstat(folder, &held) == 0 && held.st_nlink > 0 &&
           fstatat(at, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// The staging folders of this user in `at` that no living acstool holds: an acstool killed
// outright, or one that crashed, left them.
void RemoveLeftBehind(int at) {
    // Cleaning is an extra: if the parent cannot be listed, the new output is still attempted.
    const Expected<std::vector<std::string>> names = Names(at);
    if (!names) {
        return;
    }
    for (const std::string& name : *names) {
        struct stat status {};
        // Everything that is not clearly a staging folder is passed over: another name, a link, a
        // file, or a folder of another user.
        if (!StagingName(name) || fstatat(at, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) {
            continue;
        }
        const Expected<Descriptor> folder = OpenFolder(at, name);
        // A running acstool keeps its lock, so the attempt fails at once and its folder is left.
        // When the lock is won it is held until `folder` closes, so a run that has just made this
        // folder waits in Claim, finds it gone and picks another name.
        if (folder && flock(folder->Get(), LOCK_EX | LOCK_NB) == 0) {
            RemoveTree(at, name);
        }
    }
}

} // namespace

Expected<std::unique_ptr<Staging>> Staging::Beside(const std::string& output) {
    const Expected<Place> place = PlaceOf(output);
    if (!place) {
        return Unexpected(place.error());
    }
    Descriptor parent(open(place->parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
    if (parent.Get() < 0) {
        return Unexpected(
            errno == ENOENT
                ? Filled(Tr("acstool", "the folder %1 does not exist"), Quoted(place->parent))
                : Filled(Tr("acstool", "the folder %1 cannot be opened: %2"), Quoted(place->parent),
                         SystemError()));
    }
    RemoveLeftBehind(parent.Get());
    std::random_device dice;
    // Only a name already taken or a lost claim leads to another attempt; other failures return at
    // once. The limit keeps the loop from running forever.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%08x", kPrefix, dice());
        if (MakeStaging(parent.Get(), name)) {
            Expected<Descriptor> staging = OpenFolder(parent.Get(), name);
            if (!staging) {
                // No Staging object exists yet to clean up, so the folder just made is removed by
                // hand.
                RemoveStaging(parent.Get(), name);
                return Unexpected(Filled(Tr("acstool", "the folder %1: %2"),
                                         Quoted(place->parent + "/" + name), staging.error()));
            }
            if (!Claim(parent.Get(), name, staging->Get())) {
                RemoveStaging(parent.Get(), name);
                continue;
            }
            // The constructor is private, which std::make_unique cannot reach.
            return std::unique_ptr<Staging>(
                new Staging(output, place->name, std::move(parent), name, std::move(*staging)));
        }
        // Reads the errno of the failed attempt, so MakeStaging must not disturb it on its way
        // out.
        if (errno != EEXIST) {
            return Unexpected(
                Filled(Tr("acstool", "no temporary folder can be made in the folder %1: %2"),
                       Quoted(place->parent), SystemError()));
        }
    }
    return Unexpected(Filled(Tr("acstool", "no temporary folder can be made in the folder %1"),
                             Quoted(place->parent)));
}

Staging::Staging(std::string output, std::string name, Descriptor parent, std::string stagingName,
                 Descriptor staging)
    : output_(std::move(output)), name_(std::move(name)), parent_(std::move(parent)),
      stagingName_(std::move(stagingName)), staging_(std::move(staging)) {
    const Expected<Place> place = PlaceOf(output_);
    // "out/cat.png" is built at "out/.acstool-0123abcd/cat.png". The last part stays the same, so
    // the placing steps can use name_ on both sides.
    stagedPath_ = place->parent + "/" + stagingName_ + "/" + name_;
}

Staging::~Staging() {
    // Removed while its lock is held, so that no other acstool takes it for left behind.
    RemoveStaging(parent_.Get(), stagingName_);
}

Expected<void> Staging::CheckFolderPlace(bool replace) const {
    // There are three outcomes: an error, an empty value when nothing has the name, and otherwise
    // the file type bits compared below.
    const auto kind = KindOf(parent_.Get(), name_);
    if (!kind) {
        return Unexpected(kind.error());
    }
    if (!*kind) {
        return {};
    }
    if (**kind == S_IFLNK) {
        return Unexpected(
            Filled(Tr("acstool", "%1 is a link: acstool does not write through links, "
                                 "name the folder itself"),
                   Quoted(output_)));
    }
    if (**kind != S_IFDIR) {
        return Unexpected(Filled(Tr("acstool", "%1 is not a folder"), Quoted(output_)));
    }
    const Expected<Descriptor> folder = OpenFolder(parent_.Get(), name_);
    if (!folder) {
        return Unexpected(
            Filled(Tr("acstool", "the folder %1: %2"), Quoted(output_), folder.error()));
    }
    const Expected<bool> holds = HoldsAnything(folder->Get());
    if (!holds) {
        return Unexpected(
            Filled(Tr("acstool", "the folder %1: %2"), Quoted(output_), holds.error()));
    }
    if (*holds && !replace) {
        return Unexpected(
            Filled(Tr("acstool", "The folder %1 is not empty: acstool writes only into a new "
                                 "or empty folder"),
                   Quoted(output_)));
    }
    return {};
}

Expected<void> Staging::WriteInto(int folder, const std::string& name, const QByteArray& bytes) {
    // The lock needs a name to last until the function returns; an unnamed one would be released
    // before WriteEntry starts.
    const std::unique_lock<std::mutex> writing = HoldWriting();
    return WriteEntry(folder, name, bytes);
}

// The umask narrows the mode given here. A second call fails, since the folder then already
// exists.
Expected<Descriptor> Staging::MakeFolder() const {
    // Private already inside the staging folder: it gets the permissions it will keep.
    if (mkdirat(staging_.Get(), name_.c_str(), 0777) != 0) {
        return Unexpected(
            Filled(Tr("acstool", "the temporary folder cannot be made: %1"), SystemError()));
    }
    return OpenFolder(staging_.Get(), name_);
}

Expected<void> Staging::PlaceFolder(bool replace) {
    if (auto allowed = CheckFolderPlace(replace); !allowed) {
        return allowed;
    }
    // The check above says only that placing is allowed, not whether a folder is there, and that
    // decides between moving the folder whole and moving its content.
    const auto kind = KindOf(parent_.Get(), name_);
    if (!kind) {
        return Unexpected(kind.error());
    }
    if (!*kind) {
        if (auto moved = MoveToNewName(staging_.Get(), parent_.Get(), name_); !moved) {
            return Unexpected(Filled(Tr("acstool", "the folder %1 cannot be made: %2"),
                                     Quoted(output_), moved.error()));
        }
        return {};
    }
    // The existing folder stays and receives the content, so both sides are opened. If both fail,
    // the error of the staged one is reported.
    Expected<Descriptor> staged = OpenFolder(staging_.Get(), name_);
    Expected<Descriptor> target = OpenFolder(parent_.Get(), name_);
    if (!staged || !target) {
        return Unexpected(Filled(Tr("acstool", "the folder %1: %2"), Quoted(output_),
                                 staged ? target.error() : staged.error()));
    }
    return MoveInto(staged->Get(), target->Get(), output_, replace);
}

Expected<void> Staging::PlaceFile() {
    const auto kind = KindOf(parent_.Get(), name_);
    if (!kind) {
        return Unexpected(kind.error());
    }
    // Refused before the rename, which would replace a link itself and not the file it points to.
    if (*kind && **kind != S_IFREG) {
        return Unexpected(
            **kind == S_IFDIR
                ? Filled(Tr("acstool", "%1 is a folder; no file is written in its place"),
                         Quoted(output_))
            : **kind == S_IFLNK
                ? Filled(Tr("acstool", "%1 is a link: acstool does not write through links; no "
                                       "file is written in its place"),
                         Quoted(output_))
                : Filled(Tr("acstool", "%1 is not a regular file; no file is written in its "
                                       "place"),
                         Quoted(output_)));
    }
    // The new file takes over the read, write and execute bits of the old one: mode 0100640 gives
    // 0640. Set-user-ID, set-group-ID and sticky bits are masked out, and the owner is not copied.
    if (*kind) {
        struct stat status = {};
        if (fstatat(parent_.Get(), name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            fchmodat(staging_.Get(), name_.c_str(), status.st_mode & 0777, 0) != 0) {
            return Unexpected(Filled(Tr("acstool", "the file %1 cannot be written: %2"),
                                     Quoted(output_), SystemError()));
        }
    }
    // Written out before it takes the old file's place, so that a full disk shows here.
    Descriptor staged(openat(staging_.Get(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (staged.Get() < 0 || fsync(staged.Get()) != 0) {
        return Unexpected(Filled(Tr("acstool", "the file %1 cannot be written: %2"),
                                 Quoted(output_), SystemError()));
    }
    // Staging lies inside the parent folder, so this is a rename within one file system, which is
    // atomic: others see the old file or the new one, never a part.
    if (renameat(staging_.Get(), name_.c_str(), parent_.Get(), name_.c_str()) != 0) {
        return Unexpected(Filled(Tr("acstool", "the file %1 cannot be written: %2"),
                                 Quoted(output_), SystemError()));
    }
    // Flushes the folder entry, so that the new name can outlast a crash. The file is already in
    // place, and the result does not change the answer.
    fsync(parent_.Get());
    return {};
}

} // namespace tools
