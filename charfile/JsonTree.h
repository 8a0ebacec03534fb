// SPDX-License-Identifier: GPL-3.0-or-later
// A JSON text read into one compact tree: its values in a flat list, each with the place where
// it starts in the text, a container's children in one run of another, and strings without
// escapes left where they stand in the text. The manifest is read from it in one pass, and its
// messages placed by it, without a document of Qt's and its many small containers, and without
// a second scan of the text. The grammar is JSON's, strictly, but for control characters in
// strings, which are kept so that the reader can refuse them with the key they stand under.
#pragma once

#include "expected/Expected.h"

#include <QByteArray>

#include <array>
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
    // Past one of the limits the parse was given.
    TooLarge,
    TooDeep,
    TooManyContainers,
};

// Why a text is not JSON, or not within the limits, and the offset of the byte where that shows.
struct JsonFailure {
    JsonProblem problem;
    qsizetype offset;
};

// How much a parse takes on: bytes of text, arrays and objects open at once, and in all.
struct JsonLimits {
    qsizetype bytes;
    int depth;
    int containers;
};

class JsonTree {
public:
    using Node = std::uint32_t;
    enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };

    // The tree of `json`, which must outlive it and stay unchanged. Safe on any text: containers
    // are followed on a list of their own, not by recursion, and each limit is counted as the
    // parse meets it, so that a text past one is refused there, before more of it is built.
    static Expected<JsonTree, JsonFailure> Parse(const QByteArray& json, const JsonLimits& limits);

    Node Root() const { return 0; }
    Kind KindOf(Node node) const { return static_cast<Kind>(nodes_[node].head & kKindMask); }
    // Where the value starts in the text: its first character, a string's opening quote.
    qsizetype Offset(Node node) const { return nodes_[node].head >> kOffsetShift; }
    double Number(Node node) const;
    // The text of a string, in UTF-8.
    std::string_view String(Node node) const;
    // The elements of an array, the members of an object.
    int Count(Node node) const { return static_cast<int>(nodes_[node].data[1]); }
    Node Element(Node array, int index) const {
        return children_[nodes_[array].data[0] + static_cast<std::uint32_t>(index)];
    }
    Node KeyNode(Node object, int member) const {
        return children_[nodes_[object].data[0] + static_cast<std::uint32_t>(member)];
    }
    std::string_view Key(Node object, int member) const { return String(KeyNode(object, member)); }
    Node Value(Node object, int member) const { return KeyNode(object, member) + 1; }
    // The member of `object` named `key`; of a key given more than once, the last.
    std::optional<int> Find(Node object, std::string_view key) const;

private:
    class Parser;

    static constexpr std::uint32_t kKindMask = 0x7;
    static constexpr std::uint32_t kDecoded = 0x8;
    static constexpr int kOffsetShift = 4;

    struct Item {
        // The offset where the value starts, above its kind and, for a string, whether its text
        // is decoded into `decoded_` rather than the text's own.
        std::uint32_t head;
        // Strings: where the text starts and its length; containers: where their children start
        // in `children_` and how many there are; numbers: the bits of the value.
        std::array<std::uint32_t, 2> data;
    };

    const char* text_ = nullptr;
    std::vector<Item> nodes_;
    // Arrays: an element's node each; objects: a member's key node each, its value the node
    // after it.
    std::vector<Node> children_;
    std::string decoded_;
};

} // namespace charfile
