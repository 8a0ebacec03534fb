// SPDX-License-Identifier: GPL-3.0-or-later
// Typed, range-checked reads of one JSON object of the manifest. Each failure throws
// ManifestError with the path of the offending value and what is wrong with it; every key read
// or looked for is noted (ManifestKeys), so that the keys nobody asked for can be told of.
#pragma once

#include "JsonTree.h"
#include "ManifestError.h"
#include "ManifestKeys.h"

#include <optional>
#include <string>

namespace charfile {

// A list of the manifest, its length checked.
struct ManifestList {
    JsonTree::Node node;
    int count;

    int size() const { return count; }
};

class ManifestObject {
public:
    // The manifest itself: the root of the tree that `keys` notes the reading of.
    explicit ManifestObject(ManifestKeys& keys);

    ManifestPath Path() const { return record_->Path(); }
    // The same object, an element of an array, shown in paths by `name` from now on.
    ManifestObject Named(const std::string& name) const;
    bool Has(const char* key) const;

    int Integer(const char* key, int low, int high) const;
    std::optional<int> OptionalInteger(const char* key, int low, int high) const;
    // A name or text, its invisible characters written out as they are shown (ShownText.h).
    std::string String(const char* key, int minLength, int maxLength) const;
    std::optional<std::string> OptionalString(const char* key, int minLength, int maxLength) const;
    // An entry name of the archive, checked to be safe.
    std::string EntryName(const char* key) const;
    std::optional<std::string> OptionalEntryName(const char* key) const;
    ManifestList Array(const char* key, int minCount, int maxCount) const;
    std::optional<ManifestList> OptionalArray(const char* key, int minCount, int maxCount) const;
    std::optional<ManifestObject> OptionalObject(const char* key) const;
    // Element `index` of the list under `key`, which must be an object.
    ManifestObject ObjectAt(const ManifestList& list, int index, const char* key) const;
    // Element `index` of the list under `key`, which must be a string; shown as String is.
    std::string StringAt(const ManifestList& list, int index, const char* key) const;

    // A failure of the object as a whole, and of the value under `key`.
    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void Fail(const char* key, const std::string& problem) const;

private:
    ManifestObject(ManifestKeys::Record& record, ManifestKeys& keys)
        : record_(&record), keys_(&keys) {}

    const JsonTree& Tree() const { return keys_->Tree(); }
    std::optional<JsonTree::Node> Value(const char* key) const;
    JsonTree::Node Required(const char* key) const;
    int CheckedInteger(const char* key, JsonTree::Node value, int low, int high) const;
    std::string CheckedString(const char* key, JsonTree::Node value, int minLength,
                              int maxLength) const;
    std::string CheckedEntryName(const char* key, JsonTree::Node value) const;
    ManifestList CheckedArray(const char* key, JsonTree::Node value, int minCount,
                              int maxCount) const;

    ManifestKeys::Record* record_;
    ManifestKeys* keys_;
};

} // namespace charfile
