// SPDX-License-Identifier: GPL-3.0-or-later
// A JSON text read into one compact tree: its values in a flat list, a container's children in
// one run of another, and strings without escapes left where they stand in the text. The
// manifest is read from it in one pass, without a document of Qt's and its many small
// containers. The grammar is JSON's, strictly, but for control characters in strings, which are
// kept so that the reader can refuse them with the key they stand under.
#pragma once

#include "expected/Expected.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace charfile {

enum class JsonProblem {
    UnterminatedObject,
    MissingColon,
    UnterminatedArray,
    MissingComma,
    IllegalValue,
    IllegalNumber,
    IllegalString,
    UnterminatedString,
    GarbageAtEnd,
};

// Why a text is not JSON, and the offset of the byte where that shows.
struct JsonFailure {
    JsonProblem problem;
    qsizetype offset;
};

class JsonTree {
public:
    using Node = std::uint32_t;
    enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };

    // The tree of `json`, which must outlive it and stay unchanged. Containers may nest only as
    // deep as the caller has checked (CheckJsonShape): the parse recurses once a level.
    static Expected<JsonTree, JsonFailure> Parse(const QByteArray& json);
    // The text of the JSON string that `quoted` is, quotes and all; none if it is not one.
    static std::optional<std::string> DecodedString(std::string_view quoted);

    Node Root() const { return 0; }
    Kind KindOf(Node node) const { return nodes_[node].kind; }
    double Number(Node node) const { return numbers_[nodes_[node].first]; }
    // The text of a string, in UTF-8.
    std::string_view String(Node node) const;
    // The elements of an array, the members of an object.
    int Count(Node node) const { return static_cast<int>(nodes_[node].count); }
    Node Element(Node array, int index) const {
        return children_[nodes_[array].first + static_cast<std::uint32_t>(index)];
    }
    std::string_view Key(Node object, int member) const {
        return String(children_[nodes_[object].first + 2 * static_cast<std::uint32_t>(member)]);
    }
    Node Value(Node object, int member) const {
        return children_[nodes_[object].first + 2 * static_cast<std::uint32_t>(member) + 1];
    }
    // The member of `object` named `key`; of a key given more than once, the last.
    std::optional<int> Find(Node object, std::string_view key) const;

private:
    class Parser;

    struct Item {
        Kind kind;
        // A string's text is the text's own, or decoded into `decoded_`.
        bool decoded = false;
        // Numbers: the index in `numbers_`; strings: where the text starts; containers: where
        // their children start in `children_`.
        std::uint32_t first = 0;
        // Strings: the text's length; containers: elements or members.
        std::uint32_t count = 0;
    };

    const char* text_ = nullptr;
    std::vector<Item> nodes_;
    // Arrays: an element's node each; objects: a member's key and value nodes each.
    std::vector<Node> children_;
    std::vector<double> numbers_;
    std::string decoded_;
};

} // namespace charfile
