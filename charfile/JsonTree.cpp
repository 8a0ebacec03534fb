// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonTree.h"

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

// A string's text from past its opening quote, up to and past its closing quote: where it ends,
// whether it holds escapes, and, with `out`, its decoded text appended there. A failure is the
// problem and where it shows.
struct StringScan {
    const char* end = nullptr;
    bool escaped = false;
    std::optional<JsonFailure> failure;
};

StringScan ScanString(const char* begin, const char* at, const char* end, std::string* out) {
    StringScan scan;
    const auto fail = [&](JsonProblem problem, const char* where) {
        scan.failure = JsonFailure{problem, where - begin};
        return scan;
    };
    const char* plain = at;
    const auto flush = [&](const char* upTo) {
        if (out != nullptr) {
            out->append(plain, static_cast<std::size_t>(upTo - plain));
        }
    };
    while (at < end) {
        const char c = *at;
        if (c == '"') {
            flush(at);
            scan.end = at + 1;
            return scan;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            const int length = Utf8Length(at, end);
            if (length == 0) {
                return fail(JsonProblem::IllegalString, at);
            }
            at += length;
            continue;
        }
        if (c != '\\') {
            ++at;
            continue;
        }
        flush(at);
        scan.escaped = true;
        const char* escape = at;
        if (at + 1 >= end) {
            return fail(JsonProblem::UnterminatedString, at);
        }
        const char kind = at[1];
        at += 2;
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
                    const int digit = from + i < end ? HexDigit(from[i]) : -1;
                    if (digit < 0) {
                        return -1;
                    }
                    value = value * 16 + digit;
                }
                return value;
            };
            const int first = hex(at);
            if (first < 0) {
                return fail(JsonProblem::IllegalString, escape);
            }
            at += 4;
            code = static_cast<char32_t>(first);
            if (code >= 0xDC00 && code <= 0xDFFF) {
                return fail(JsonProblem::IllegalString, escape);
            }
            if (code >= 0xD800 && code <= 0xDBFF) {
                const int second =
                    end - at >= 6 && at[0] == '\\' && at[1] == 'u' ? hex(at + 2) : -1;
                if (second < 0xDC00 || second > 0xDFFF) {
                    return fail(JsonProblem::IllegalString, escape);
                }
                at += 6;
                code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(second) - 0xDC00);
            }
            break;
        }
        default:
            return fail(JsonProblem::IllegalString, escape);
        }
        if (out != nullptr) {
            AppendUtf8(*out, code);
        }
        plain = at;
    }
    return fail(JsonProblem::UnterminatedString, end);
}

} // namespace

class JsonTree::Parser {
public:
    Parser(const QByteArray& json, JsonTree& tree)
        : begin_(json.constData()), at_(begin_), end_(begin_ + json.size()), tree_(tree) {}

    void Document() {
        if (end_ - at_ >= 3 && std::memcmp(at_, "\xEF\xBB\xBF", 3) == 0) {
            at_ += 3;
        }
        SkipSpace();
        Value(JsonProblem::IllegalValue);
        SkipSpace();
        if (at_ != end_) {
            Fail(JsonProblem::GarbageAtEnd);
        }
    }

private:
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

    void SkipSpace() {
        while (at_ < end_ && IsSpace(*at_)) {
            ++at_;
        }
    }

    Node Add(Kind kind) {
        tree_.nodes_.push_back({kind});
        return static_cast<Node>(tree_.nodes_.size() - 1);
    }

    // `atEnd`: the problem when the text ends where a value should be.
    Node Value(JsonProblem atEnd) {
        if (at_ == end_) {
            Fail(atEnd);
        }
        switch (*at_) {
        case '{':
            return Object();
        case '[':
            return Array();
        case '"':
            return String();
        case 't':
            return Literal("true", Kind::Boolean, 1);
        case 'f':
            return Literal("false", Kind::Boolean, 0);
        case 'n':
            return Literal("null", Kind::Null, 0);
        default:
            if (*at_ == '-' || IsDigit(*at_)) {
                return Number();
            }
            Fail(JsonProblem::IllegalValue);
        }
    }

    Node Literal(std::string_view word, Kind kind, std::uint32_t value) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() ||
            std::memcmp(at_, word.data(), word.size()) != 0) {
            Fail(JsonProblem::IllegalValue);
        }
        at_ += word.size();
        const Node node = Add(kind);
        tree_.nodes_[node].first = value;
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
        const bool wholeIsZero = at_ - whole == 1 && *whole == '0';
        if (at_ < end_ && *at_ == '.') {
            ++at_;
            if (!digits()) {
                Fail(JsonProblem::IllegalNumber);
            }
        }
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
        }
        double value = 0;
        const auto [stop, error] = std::from_chars(start, at_, value);
        if (error == std::errc::result_out_of_range) {
            // Too small to be told from 0, or too large for a double.
            if (!exponentDown && !wholeIsZero) {
                at_ = start;
                Fail(JsonProblem::IllegalNumber);
            }
            value = 0;
        } else if (error != std::errc() || stop != at_) {
            at_ = start;
            Fail(JsonProblem::IllegalNumber);
        }
        const Node node = Add(Kind::Number);
        tree_.nodes_[node].first = static_cast<std::uint32_t>(tree_.numbers_.size());
        tree_.numbers_.push_back(value == 0 ? 0.0 : value);
        return node;
    }

    Node String() {
        const char* text = at_ + 1;
        StringScan scan = ScanString(begin_, text, end_, nullptr);
        if (scan.failure) {
            at_ = begin_ + scan.failure->offset;
            Fail(scan.failure->problem);
        }
        const Node node = Add(Kind::String);
        Item& item = tree_.nodes_[node];
        if (scan.escaped) {
            const std::size_t from = tree_.decoded_.size();
            ScanString(begin_, text, end_, &tree_.decoded_);
            item.decoded = true;
            item.first = static_cast<std::uint32_t>(from);
            item.count = static_cast<std::uint32_t>(tree_.decoded_.size() - from);
        } else {
            item.first = static_cast<std::uint32_t>(text - begin_);
            item.count = static_cast<std::uint32_t>(scan.end - 1 - text);
        }
        at_ = scan.end;
        return node;
    }

    Node Array() {
        const Node node = Add(Kind::Array);
        const std::size_t mark = scratch_.size();
        ++at_;
        SkipSpace();
        if (at_ < end_ && *at_ == ']') {
            ++at_;
        } else {
            do {
                scratch_.push_back(Value(JsonProblem::UnterminatedArray));
            } while (AnotherFollows(']', JsonProblem::UnterminatedArray));
        }
        Close(node, mark, scratch_.size() - mark);
        return node;
    }

    Node Object() {
        const Node node = Add(Kind::Object);
        const std::size_t mark = scratch_.size();
        ++at_;
        SkipSpace();
        if (at_ < end_ && *at_ == '}') {
            ++at_;
        } else {
            do {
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
                scratch_.push_back(Value(JsonProblem::UnterminatedObject));
            } while (AnotherFollows('}', JsonProblem::UnterminatedObject));
        }
        Close(node, mark, (scratch_.size() - mark) / 2);
        return node;
    }

    // After an element or a member: true past the comma before another, false past the
    // container's closing bracket.
    bool AnotherFollows(char close, JsonProblem unterminated) {
        SkipSpace();
        if (at_ == end_) {
            Fail(unterminated);
        }
        if (*at_ == close) {
            ++at_;
            return false;
        }
        if (*at_ != ',') {
            Fail(JsonProblem::MissingComma);
        }
        ++at_;
        SkipSpace();
        return true;
    }

    // The children gathered since `mark` become the container's run.
    void Close(Node node, std::size_t mark, std::size_t count) {
        Item& item = tree_.nodes_[node];
        item.first = static_cast<std::uint32_t>(tree_.children_.size());
        item.count = static_cast<std::uint32_t>(count);
        tree_.children_.insert(tree_.children_.end(),
                               scratch_.begin() + static_cast<std::ptrdiff_t>(mark),
                               scratch_.end());
        scratch_.resize(mark);
    }

    const char* begin_;
    const char* at_;
    const char* end_;
    JsonTree& tree_;
    std::vector<Node> scratch_;
};

Expected<JsonTree, JsonFailure> JsonTree::Parse(const QByteArray& json) {
    JsonTree tree;
    tree.text_ = json.constData();
    // Most values of a manifest are a few bytes of text each.
    tree.nodes_.reserve(static_cast<std::size_t>(json.size() / 8));
    tree.children_.reserve(static_cast<std::size_t>(json.size() / 8));
    try {
        Parser(json, tree).Document();
    } catch (const JsonFailure& failure) {
        return Unexpected(failure);
    }
    return tree;
}

std::optional<std::string> JsonTree::DecodedString(std::string_view quoted) {
    if (quoted.size() < 2 || quoted.front() != '"') {
        return std::nullopt;
    }
    std::string text;
    const char* end = quoted.data() + quoted.size();
    const StringScan scan = ScanString(quoted.data(), quoted.data() + 1, end, &text);
    if (scan.failure || scan.end != end) {
        return std::nullopt;
    }
    return text;
}

std::string_view JsonTree::String(Node node) const {
    const Item& item = nodes_[node];
    const char* base = item.decoded ? decoded_.data() : text_;
    return {base + item.first, item.count};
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
