// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the reader asks each object of the manifest for, kept as it reads: a key that no
// reading asked for is unknown to this version of the format. Such keys are ignored, so that
// later versions can add keys, but told of, with the known key nearest in spelling, since a
// misspelt key ("sates") is ignored as silently.
#pragma once

#include "JsonTree.h"
#include "ManifestPath.h"

#include <QByteArray>

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace charfile {

class ManifestKeys {
public:
    // An object as read: where it is and what was asked of it.
    struct Record {
        JsonTree::Node object;
        // The object that holds it and the key there; none for the manifest itself. An element
        // of the array under that key has its index, and the name it is shown by, if any.
        const Record* parent = nullptr;
        const char* key = "";
        int index = -1;
        std::string name;
        // The keys asked, each once, in the order asked: a chain through `asked_`.
        int firstAsked = -1;
        int lastAsked = -1;
        // How many of the keys asked the object holds.
        int held = 0;

        ManifestPath Path() const;
    };

    explicit ManifestKeys(const JsonTree& tree) : tree_(tree) {}

    const JsonTree& Tree() const { return tree_; }
    // The object to be read, refused (ManifestError) when it gives a key more than once: readers
    // of JSON differ on which of them counts.
    Record& Add(JsonTree::Node object, const Record* parent, const char* key, int index = -1);
    // The value under `key` in the record's object, noting the key as asked.
    std::optional<JsonTree::Node> Ask(Record& record, const char* key);
    // The key of the record's object nearest in spelling to `key`, among those asked
    // (`amongAsked`) or those it holds and no one asked, or empty when none is near.
    std::string Nearest(const Record& record, std::string_view key, bool amongAsked) const;
    // A warning for each key of an object read that no reading asked for, the first of them
    // located in `json` and in the order they stand there; at most `most`, then how many more.
    std::vector<std::string> Warnings(const QByteArray& json, const std::string& manifestName,
                                      std::size_t most) const;

private:
    struct Asked {
        const char* key;
        int next;
    };

    bool WasAsked(const Record& record, std::string_view key) const;
    // Throws ManifestError at a key that the record's object gives more than once: of the keys
    // given again, the one given again first, at the last place it stands.
    void RefuseKeysGivenTwice(const Record& record);

    const JsonTree& tree_;
    // The keys asked of every record, in one list rather than a list each: most objects are
    // frames and layers, asked a few keys each.
    std::vector<Asked> asked_;
    // Addresses stay put as records are added.
    std::deque<Record> records_;
    // An object's keys with their members, sorted; kept for the next object.
    std::vector<std::pair<std::string_view, int>> keys_;
};

} // namespace charfile
