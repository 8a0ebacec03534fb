// The keys the reader asks each object of the manifest for, kept as it reads: a key that no
// reading asked for is unknown to this version of the format. Such keys are ignored, so that
// later versions can add keys, but told of, with the known key nearest in spelling, since a
// misspelt key ("sates") is ignored as silently.
#pragma once

#include "ManifestPath.h"

#include <QByteArray>
#include <QJsonObject>

#include <deque>
#include <string>
#include <vector>

namespace charfile {

class ManifestKeys {
public:
    // An object as read: where it is and what was asked of it.
    struct Record {
        QJsonObject object;
        // The object that holds it and the key there; none for the manifest itself. An element
        // of the array under that key has its index, and the name it is shown by, if any.
        const Record* parent = nullptr;
        std::string key;
        int index = -1;
        std::string name;
        std::vector<const char*> asked;

        ManifestPath Path() const;
        void Ask(const char* key);
        // The key of the object nearest in spelling to `key`, among those asked (`asked`) or
        // those it holds (not asked), or empty when none is near.
        std::string Nearest(const std::string& key, bool amongAsked) const;
    };

    Record& Add(QJsonObject object, const Record* parent, const std::string& key, int index = -1);
    // A warning for each key of an object read that no reading asked for, the first of them
    // located in `json` and in the order they stand there; at most `most`, then how many more.
    std::vector<std::string> Warnings(const QByteArray& json, const std::string& manifestName,
                                      std::size_t most) const;

private:
    // Addresses stay put as records are added.
    std::deque<Record> records_;
};

} // namespace charfile
