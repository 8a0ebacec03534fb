// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonTree.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

namespace charfile {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The bytes of the UTF-8 character that starts at `at`, or 0 when it is not one: no overlong
// forms, no surrogates, nothing past U+10FFFF.
int Utf8Length(const char* at, const char* end) {
    const auto byte = [&](int i) { return at + i < end ? static_cast<unsigned char>(at[i]) : 0u; };
    const auto continues = [](unsigned b, unsigned low = 0x80, unsigned high = 0xBF) {
        return b >= low && b <= high;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continues(byte(1)) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return continues(byte(1), low, high) && continues(byte(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return continues(byte(1), low, high) && continues(byte(2)) && continues(byte(3)) ? 4 : 0;
    }
    return 0;
}

constexpr std::uint64_t kEachByte = 0x0101010101010101;
constexpr std::uint64_t kSpaces = kEachByte * ' ';

// Eight bytes of the text at once.
std::uint64_t Word(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Whether any byte of `word` is `byte`.
bool Holds(std::uint64_t word, char byte) {
    const std::uint64_t differs = word ^ (kEachByte * static_cast<unsigned char>(byte));
    return ((differs - kEachByte) & ~differs & (kEachByte * 0x80)) != 0;
}

// Whether a string's eight bytes hold anything but plain ASCII text: its end, an escape, or a
// byte of a longer UTF-8 character.
bool NotPlain(std::uint64_t word) {
    return Holds(word, '"') || Holds(word, '\\') || (word & (kEachByte * 0x80)) != 0;
}

} // namespace

class JsonTree::Parser {
public:
    Parser(const QByteArray& json, const JsonLimits& limits, JsonTree& tree)
        : begin_(json.constData()), at_(begin_), end_(begin_ + json.size()), limits_(limits),
          tree_(tree) {}

    void Document() {
        if (end_ - at_ >= 3 && std::memcmp(at_, "\xEF\xBB\xBF", 3) == 0) {
            at_ += 3;
        }
        SkipSpace();
        for (;;) {
            const Node value = Begin();
            if (value != kOpened && Finish(value)) {
                return;
            }
        }
    }

private:
    // What Begin gives for a container that opened and holds something: its children follow.
    static constexpr Node kOpened = UINT32_MAX;

    struct Open {
        Node node;
        // Where its children start in `scratch_`: an array's elements, an object's keys.
        std::size_t mark;
        bool object;
    };

    // A failure where the text ends is placed at its last character that is not space, which is
    // the one left waiting for what should follow it.
    [[noreturn]] void Fail(JsonProblem problem) const {
        const char* at = at_;
        if (at == end_) {
            while (at > begin_ && (at == end_ || IsSpace(*at))) {
                --at;
            }
        }
        throw JsonFailure{problem, at - begin_};
    }

    [[noreturn]] void FailAt(const char* at, JsonProblem problem) {
        at_ = at;
        Fail(problem);
    }

    // What is missing when the text ends where a value should be.
    JsonProblem Unterminated() const {
        if (open_.empty()) {
            return JsonProblem::IllegalValue;
        }
        return open_.back().object ? JsonProblem::UnterminatedObject
                                   : JsonProblem::UnterminatedArray;
    }

    void SkipSpace() {
        for (;;) {
            // Indentation, eight spaces at a time.
            while (end_ - at_ >= 8 && Word(at_) == kSpaces) {
                at_ += 8;
            }
            if (at_ == end_ || !IsSpace(*at_)) {
                return;
            }
            ++at_;
        }
    }

    Node Add(Kind kind, const char* at) {
        const auto offset = static_cast<std::uint32_t>(at - begin_);
        // Made in place, field by field: a whole item made aside and copied in costs a stall.
        Item& item = tree_.nodes_.emplace_back();
        item.head = offset << kOffsetShift | static_cast<std::uint32_t>(kind);
        return static_cast<Node>(tree_.nodes_.size() - 1);
    }

    // The value that starts here, or kOpened.
    Node Begin() {
        if (at_ == end_) {
            Fail(Unterminated());
        }
        switch (*at_) {
        case '{':
            return OpenContainer(true);
        case '[':
            return OpenContainer(false);
        case '"':
            return String();
        case 't':
            return Literal("true", Kind::Boolean);
        case 'f':
            return Literal("false", Kind::Boolean);
        case 'n':
            return Literal("null", Kind::Null);
        default:
            if (*at_ == '-' || IsDigit(*at_)) {
                return Number();
            }
            Fail(JsonProblem::IllegalValue);
        }
    }

    // After a value: it joins the container it stands in, and each container that it closes is
    // a value in turn. True once the text's one value is whole.
    bool Finish(Node value) {
        for (;;) {
            if (open_.empty()) {
                SkipSpace();
                if (at_ != end_) {
                    Fail(JsonProblem::GarbageAtEnd);
                }
                return true;
            }
            const bool object = open_.back().object;
            if (!object) {
                scratch_.push_back(value);
            }
            SkipSpace();
            if (at_ == end_) {
                Fail(Unterminated());
            }
            if (*at_ == ',') {
                ++at_;
                SkipSpace();
                if (object) {
                    Key();
                }
                return false;
            }
            if (*at_ != (object ? '}' : ']')) {
                Fail(JsonProblem::MissingComma);
            }
            ++at_;
            value = Close();
        }
    }

    Node OpenContainer(bool object) {
        if (static_cast<qsizetype>(open_.size()) >= limits_.depth) {
            Fail(JsonProblem::TooDeep);
        }
        if (containers_ >= limits_.containers) {
            Fail(JsonProblem::TooManyContainers);
        }
        ++containers_;
        const Node node = Add(object ? Kind::Object : Kind::Array, at_);
        ++at_;
        SkipSpace();
        if (at_ < end_ && *at_ == (object ? '}' : ']')) {
            ++at_;
            return node;
        }
        open_.push_back({node, scratch_.size(), object});
        if (object) {
            Key();
        }
        return kOpened;
    }

    // A member's key and its colon, up to where its value starts.
    void Key() {
        if (at_ == end_) {
            Fail(JsonProblem::UnterminatedObject);
        }
        if (*at_ != '"') {
            Fail(JsonProblem::IllegalValue);
        }
        scratch_.push_back(String());
        SkipSpace();
        if (at_ == end_) {
            Fail(JsonProblem::UnterminatedObject);
        }
        if (*at_ != ':') {
            Fail(JsonProblem::MissingColon);
        }
        ++at_;
        SkipSpace();
    }

    // The innermost open container's children gathered since it opened become its run.
    Node Close() {
        const Open open = open_.back();
        open_.pop_back();
        const std::size_t count = scratch_.size() - open.mark;
        tree_.nodes_[open.node].data = {static_cast<std::uint32_t>(tree_.children_.size()),
                                        static_cast<std::uint32_t>(count)};
        tree_.children_.insert(tree_.children_.end(),
                               scratch_.begin() + static_cast<std::ptrdiff_t>(open.mark),
                               scratch_.end());
        scratch_.resize(open.mark);
        return open.node;
    }

    Node Literal(std::string_view word, Kind kind) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() ||
            std::memcmp(at_, word.data(), word.size()) != 0) {
            Fail(JsonProblem::IllegalValue);
        }
        const Node node = Add(kind, at_);
        at_ += word.size();
        return node;
    }

    Node Number() {
        const char* start = at_;
        const auto digits = [&] {
            const char* from = at_;
            while (at_ < end_ && IsDigit(*at_)) {
                ++at_;
            }
            return at_ > from;
        };
        if (*at_ == '-') {
            ++at_;
        }
        const char* whole = at_;
        if (at_ < end_ && *at_ == '0') {
            ++at_;
            if (at_ < end_ && IsDigit(*at_)) {
                Fail(JsonProblem::IllegalNumber);
            }
        } else if (!digits()) {
            Fail(JsonProblem::IllegalNumber);
        }
        const char* wholeEnd = at_;
        bool fraction = false;
        if (at_ < end_ && *at_ == '.') {
            ++at_;
            if (!digits()) {
                Fail(JsonProblem::IllegalNumber);
            }
            fraction = true;
        }
        bool exponent = false;
        bool exponentDown = false;
        if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ < end_ && (*at_ == '+' || *at_ == '-')) {
                exponentDown = *at_ == '-';
                ++at_;
            }
            if (!digits()) {
                Fail(JsonProblem::IllegalNumber);
            }
            exponent = true;
        }
        double value = 0;
        if (!fraction && !exponent && wholeEnd - whole <= 15) {
            // A whole number of up to 15 digits is a double exactly, without a conversion.
            std::uint64_t whole10 = 0;
            for (const char* digit = whole; digit < wholeEnd; ++digit) {
                whole10 = whole10 * 10 + static_cast<std::uint64_t>(*digit - '0');
            }
            value = static_cast<double>(whole10);
            value = *start == '-' ? -value : value;
        } else {
            const auto [stop, error] = std::from_chars(start, at_, value);
            const bool wholeIsZero = wholeEnd - whole == 1 && *whole == '0';
            if (error == std::errc::result_out_of_range) {
                // Too small to be told from 0, or too large for a double.
                if (!exponentDown && !wholeIsZero) {
                    FailAt(start, JsonProblem::IllegalNumber);
                }
                value = 0;
            } else if (error != std::errc() || stop != at_) {
                FailAt(start, JsonProblem::IllegalNumber);
            }
        }
        const Node node = Add(Kind::Number, start);
        // Minus zero is zero.
        tree_.nodes_[node].data =
            std::bit_cast<std::array<std::uint32_t, 2>>(value == 0 ? 0.0 : value);
        return node;
    }

    // The string that starts here, its text left where it stands in the text unless it holds
    // escapes; then it is decoded, as it is read, into the tree's own.
    Node String() {
        const char* quote = at_;
        const Node node = Add(Kind::String, quote);
        std::string& decoded = tree_.decoded_;
        const std::size_t from = decoded.size();
        bool escaped = false;
        const char* at = quote + 1;
        // Where the text not yet copied into `decoded` starts.
        const char* plain = at;
        for (;;) {
            while (end_ - at >= 8 && !NotPlain(Word(at))) {
                at += 8;
            }
            if (at == end_) {
                FailAt(end_, JsonProblem::UnterminatedString);
            }
            const char c = *at;
            if (c == '"') {
                break;
            }
            if (static_cast<unsigned char>(c) >= 0x80) {
                const int length = Utf8Length(at, end_);
                if (length == 0) {
                    FailAt(at, JsonProblem::IllegalString);
                }
                at += length;
                continue;
            }
            if (c != '\\') {
                ++at;
                continue;
            }
            escaped = true;
            decoded.append(plain, static_cast<std::size_t>(at - plain));
            at = Escape(at);
            plain = at;
        }
        Item& item = tree_.nodes_[node];
        if (escaped) {
            decoded.append(plain, static_cast<std::size_t>(at - plain));
            item.head |= kDecoded;
            item.data = {static_cast<std::uint32_t>(from),
                         static_cast<std::uint32_t>(decoded.size() - from)};
        } else {
            item.data = {static_cast<std::uint32_t>(quote + 1 - begin_),
                         static_cast<std::uint32_t>(at - quote - 1)};
        }
        at_ = at + 1;
        return node;
    }

    // The escape at `escape` decoded into the tree's text; where the string goes on after it.
    const char* Escape(const char* escape) {
        if (escape + 1 >= end_) {
            FailAt(escape, JsonProblem::UnterminatedString);
        }
        const char kind = escape[1];
        const char* at = escape + 2;
        char32_t code = 0;
        switch (kind) {
        case '"':
        case '\\':
        case '/':
            code = static_cast<char32_t>(kind);
            break;
        case 'b':
            code = '\b';
            break;
        case 'f':
            code = '\f';
            break;
        case 'n':
            code = '\n';
            break;
        case 'r':
            code = '\r';
            break;
        case 't':
            code = '\t';
            break;
        case 'u': {
            const auto hex = [&](const char* from) -> int {
                int value = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = from + i < end_ ? HexDigit(from[i]) : -1;
                    if (digit < 0) {
                        return -1;
                    }
                    value = value * 16 + digit;
                }
                return value;
            };
            const int first = hex(at);
            if (first < 0) {
                FailAt(escape, JsonProblem::IllegalString);
            }
            at += 4;
            code = static_cast<char32_t>(first);
            if (code >= 0xDC00 && code <= 0xDFFF) {
                FailAt(escape, JsonProblem::IllegalString);
            }
            if (code >= 0xD800 && code <= 0xDBFF) {
                const int second =
                    end_ - at >= 6 && at[0] == '\\' && at[1] == 'u' ? hex(at + 2) : -1;
                if (second < 0xDC00 || second > 0xDFFF) {
                    FailAt(escape, JsonProblem::IllegalString);
                }
                at += 6;
                code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(second) - 0xDC00);
            }
            break;
        }
        default:
            FailAt(escape, JsonProblem::IllegalString);
        }
        AppendUtf8(tree_.decoded_, code);
        return at;
    }

    const char* begin_;
    const char* at_;
    const char* end_;
    const JsonLimits limits_;
    JsonTree& tree_;
    // The containers open around where the parse stands, innermost last.
    std::vector<Open> open_;
    int containers_ = 0;
    // The children of the open containers, each container's after those of the one around it.
    std::vector<Node> scratch_;
};

Expected<JsonTree, JsonFailure> JsonTree::Parse(const QByteArray& json, const JsonLimits& limits) {
    // The offsets a node holds above its kind.
    constexpr qsizetype kMostBytes = qsizetype{1} << (32 - kOffsetShift);
    const qsizetype bytes = std::min(limits.bytes, kMostBytes);
    if (json.size() > bytes) {
        return Unexpected(JsonFailure{JsonProblem::TooLarge, bytes});
    }
    JsonTree tree;
    tree.text_ = json.constData();
    // Most values of a manifest are a few bytes of text each.
    tree.nodes_.reserve(static_cast<std::size_t>(json.size() / 8));
    tree.children_.reserve(static_cast<std::size_t>(json.size() / 16));
    try {
        Parser(json, limits, tree).Document();
    } catch (const JsonFailure& failure) {
        return Unexpected(failure);
    }
    return tree;
}

double JsonTree::Number(Node node) const {
    return std::bit_cast<double>(nodes_[node].data);
}

std::string_view JsonTree::String(Node node) const {
    const Item& item = nodes_[node];
    const char* base = (item.head & kDecoded) != 0 ? decoded_.data() : text_;
    return {base + item.data[0], item.data[1]};
}

std::optional<int> JsonTree::Find(Node object, std::string_view key) const {
    for (int member = Count(object) - 1; member >= 0; --member) {
        if (Key(object, member) == key) {
            return member;
        }
    }
    return std::nullopt;
}

} // namespace charfile
