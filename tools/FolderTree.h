// SPDX-License-Identifier: GPL-3.0-or-later
// Files and folders below an open folder, reached part by part through descriptors and never
// through a link: how acstool writes what it unpacks and moves it into place. A link found in
// the way is refused, not followed; a file is made only where nothing is.
#pragma once

#include "expected/Expected.h"

#include <QByteArray>

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tools {

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : descriptor_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;

    int Get() const { return descriptor_; }
    int Release();

private:
    int descriptor_;
};

// The kind of `name` in `at` (S_IFDIR, S_IFLNK, ...), a link not followed; none when nothing is
// there.
Expected<std::optional<mode_t>> KindOf(int at, const std::string& name);
// The folder `name` in `at`, opened only when it is a folder and not a link to one.
Expected<Descriptor> OpenFolder(int at, const std::string& name);
// The names in an open folder, "." and ".." left out.
Expected<std::vector<std::string>> Names(int folder);
// Whether the folder holds anything at all: hidden entries, links and broken links count.
Expected<bool> HoldsAnything(int folder);
// Makes the entry `name` below `root`, with its folders: a file holding `bytes`, or, for a name
// ending in '/', a folder. `name` is a safe entry name. A file already there is not replaced.
Expected<void> WriteEntry(int root, const std::string& name, const QByteArray& bytes);
// Moves everything in the folder `from` into the folder `to`, whose path `shown` names it in
// messages: a folder that is not in `to` yet moves whole, one that is merges, and a file replaces
// a file or link of its name only when `replace`. Every clash is found before anything moves.
Expected<void> MoveInto(int from, int to, const std::string& shown, bool replace);
// Moves `name` in `from` to `to` under the same name, where nothing may be.
Expected<void> MoveToNewName(int from, int to, const std::string& name);
// Removes `name` in `at` and, for a folder, all it holds; a link is removed, not followed.
void RemoveTree(int at, const std::string& name);

} // namespace tools
