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

EntryPaths::Holder* EntryPaths::Hold(const Holder& holder) {
    const std::uint32_t held = index_.Add(holder.path, static_cast<std::uint32_t>(holders_.size()),
                                          [this](std::uint32_t at) { return holders_[at].path; });
    if (held == NameIndex::kNone) {
        holders_.push_back(holder);
        return nullptr;
    }
    return &holders_[held];
}

std::string EntryPaths::Claim(std::string_view name) {
    const bool folder = name.ends_with('/');
    const std::string_view path = folder ? name.substr(0, name.size() - 1) : name;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', slash + 1)) {
        const Holder* held = Hold({Kind::Parent, path.substr(0, slash), name});
        if (held != nullptr && held->kind == Kind::File) {
            return InsideFile(name, held->path);
        }
    }
    const Kind kind = folder ? Kind::Folder : Kind::File;
    Holder* before = Hold({kind, path, name});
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
