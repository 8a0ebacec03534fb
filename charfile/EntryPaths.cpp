// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryPaths.h"

#include "Error.h"

#include "translation/Tr.h"

namespace charfile {
namespace {

using translation::Filled;
using translation::Tr;

std::string InsideFile(std::string_view name, std::string_view file) {
    return Filled(Tr("charfile", "the entry %1 lies in the folder %2, where a file is"),
                  Quoted(name), Quoted(file));
}

} // namespace

// Most names add their own path and share their folders with others.
EntryPaths::EntryPaths(std::size_t names) : index_(names + 16) {
    holders_.reserve(names + 16);
}

EntryPaths::Holder* EntryPaths::Hold(const Holder& holder, std::uint64_t hash) {
    const std::uint32_t held =
        index_.Add(holder.path, hash, static_cast<std::uint32_t>(holders_.size()),
                   [this](std::uint32_t at) { return holders_[at].path; });
    if (held == NameIndex::kNone) {
        holders_.push_back(holder);
        return nullptr;
    }
    return &holders_[held];
}

// Each folder's hash is the one before it carried on, so a name is hashed once in all, and its
// folders are held from the deepest up only while they are new: one held already was held with
// every folder above it, none of them a file (the name that would make one so is refused). So a
// name costs its length, however deep.
std::string EntryPaths::Claim(std::string_view name) {
    const bool folder = name.ends_with('/');
    const std::string_view path = folder ? name.substr(0, name.size() - 1) : name;
    folders_.clear();
    std::uint64_t hash = NameIndex::kStart;
    std::size_t from = 0;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', slash + 1)) {
        hash = NameIndex::Extended(hash, path.substr(from, slash - from));
        folders_.push_back({slash, hash});
        from = slash;
    }
    for (auto up = folders_.rbegin(); up != folders_.rend(); ++up) {
        const Holder* held = Hold({Kind::Parent, path.substr(0, up->end), name}, up->hash);
        if (held == nullptr) {
            continue;
        }
        if (held->kind == Kind::File) {
            return InsideFile(name, held->path);
        }
        break;
    }
    const Kind kind = folder ? Kind::Folder : Kind::File;
    Holder* before = Hold({kind, path, name}, NameIndex::Extended(hash, path.substr(from)));
    if (before == nullptr) {
        return {};
    }
    if (folder && before->kind == Kind::Parent) {
        *before = {kind, path, name};
        return {};
    }
    if (before->kind == Kind::Parent) {
        return InsideFile(before->name, path);
    }
    return Filled(Tr("charfile", "the entries %1 and %2 fall on the same path %3"),
                  Quoted(before->name), Quoted(name), Quoted(path));
}

} // namespace charfile
