// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonLocation.h"

#include "JsonTree.h"

#include <optional>

namespace charfile {
namespace {

class Scanner {
public:
    explicit Scanner(const QByteArray& json) : json_(json) {}

    qsizetype SkipSpace(qsizetype at) const {
        while (at < json_.size() &&
               (json_[at] == ' ' || json_[at] == '\t' || json_[at] == '\n' || json_[at] == '\r')) {
            ++at;
        }
        return at;
    }

    char At(qsizetype at) const { return at < json_.size() ? json_[at] : '\0'; }

    // Past the string that opens at `at`.
    qsizetype SkipString(qsizetype at) const {
        for (++at; at < json_.size(); ++at) {
            if (json_[at] == '\\') {
                ++at;
            } else if (json_[at] == '"') {
                return at + 1;
            }
        }
        return at;
    }

    // Past the value that starts at `at`.
    qsizetype SkipValue(qsizetype at) const {
        const char first = At(at);
        if (first == '"') {
            return SkipString(at);
        }
        if (first == '{' || first == '[') {
            int depth = 0;
            while (at < json_.size()) {
                const char c = json_[at];
                if (c == '"') {
                    at = SkipString(at);
                    continue;
                }
                if (c == '{' || c == '[') {
                    ++depth;
                } else if ((c == '}' || c == ']') && --depth == 0) {
                    return at + 1;
                }
                ++at;
            }
            return at;
        }
        while (at < json_.size() && !QByteArrayView(",]} \t\r\n").contains(json_[at])) {
            ++at;
        }
        return at;
    }

    // The key of the string at `at`, its escapes read as the parser reads them.
    std::string Key(qsizetype at, qsizetype end) const {
        const std::string_view quoted(json_.constData() + at, static_cast<std::size_t>(end - at));
        return JsonTree::DecodedString(quoted).value_or(std::string());
    }

    struct Member {
        qsizetype key;
        qsizetype value;
    };

    // The last member named `key` of the object at `at`.
    std::optional<Member> Find(qsizetype at, const std::string& key) const {
        std::optional<Member> found;
        if (At(at) != '{') {
            return found;
        }
        at = SkipSpace(at + 1);
        while (At(at) == '"') {
            const qsizetype keyAt = at;
            const qsizetype keyEnd = SkipString(at);
            at = SkipSpace(keyEnd);
            if (At(at) != ':') {
                return found;
            }
            const qsizetype valueAt = SkipSpace(at + 1);
            if (Key(keyAt, keyEnd) == key) {
                found = Member{keyAt, valueAt};
            }
            at = SkipSpace(SkipValue(valueAt));
            if (At(at) != ',') {
                break;
            }
            at = SkipSpace(at + 1);
        }
        return found;
    }

    // Element `index` of the array at `at`.
    std::optional<qsizetype> Element(qsizetype at, int index) const {
        if (At(at) != '[') {
            return std::nullopt;
        }
        at = SkipSpace(at + 1);
        for (int i = 0; At(at) != ']' && at < json_.size(); ++i) {
            if (i == index) {
                return at;
            }
            at = SkipSpace(SkipValue(at));
            if (At(at) != ',') {
                break;
            }
            at = SkipSpace(at + 1);
        }
        return std::nullopt;
    }

private:
    const QByteArray& json_;
};

} // namespace

qsizetype OffsetOf(const QByteArray& json, const ManifestPath& path, bool atKey) {
    const Scanner scanner(json);
    qsizetype at = scanner.SkipSpace(json.startsWith("\xEF\xBB\xBF") ? 3 : 0);
    const std::vector<PathStep>& steps = path.Steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const PathStep& step = steps[i];
        if (step.index >= 0) {
            const std::optional<qsizetype> element = scanner.Element(at, step.index);
            if (!element) {
                break;
            }
            at = *element;
            continue;
        }
        const auto member = scanner.Find(at, step.key);
        if (!member) {
            break;
        }
        at = atKey && i + 1 == steps.size() ? member->key : member->value;
    }
    return at;
}

TextPlace PlaceOf(const QByteArray& json, qsizetype offset) {
    TextPlace place;
    for (qsizetype i = json.startsWith("\xEF\xBB\xBF") ? 3 : 0; i < offset && i < json.size();
         ++i) {
        const auto c = static_cast<unsigned char>(json[i]);
        if (c == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++place.column;
        }
    }
    return place;
}

} // namespace charfile
