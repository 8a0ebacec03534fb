// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManifestKeys.h"

#include "Error.h"
#include "ManifestError.h"

#include "translation/Tr.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace charfile {
namespace {

using translation::Filled;
using translation::Tr;

// Hands out an object's values by key and remembers which keys were asked for, so that the rest
// can be reported as unknown. Add makes a record for an object and refuses repeated keys; Ask
// looks up a member and links the key into that record's list within `asked_`, which all records
// share. Warnings compares members with those lists and lets Nearest suggest a key, so it must
// come after the last Ask, or keys still to be read would count as unknown.
std::string Lower(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// The edits (a letter put in, taken out or changed) that turn `a` into `b`.
std::size_t Distance(const std::string& a, const std::string& b) {
    // One row of the edit table is enough: after round i, row[j] is the distance from the first i
    // letters of `a` to the first j of `b`.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, as the next column needs the previous round's value
            // as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Near enough to be a slip of the keyboard: letter case aside, two edits for a word of four
// letters or more, one for a shorter one.
bool Near(const std::string& typed, const std::string& meant) {
    // Two swapped letters count as two changes: "nmae" is near "name", but "hti" is not near
    // "hit", which has only three letters.
    return Distance(Lower(typed), Lower(meant)) <= (meant.size() >= 4 ? 2u : 1u);
}

} // namespace

// Built only when wanted, by climbing to the root, whose path is empty. Parents are held by
// pointer, so a record must stay in place while its children are in use. A negative index means
// the object is the value of `key` itself, not an element under it.
ManifestPath ManifestKeys::Record::Path() const {
    if (parent == nullptr) {
        return {};
    }
    const ManifestPath held = parent->Path().Key(key);
    return index >= 0 ? held.Index(index).Named(name) : held;
}

bool ManifestKeys::WasAsked(const Record& record, std::string_view key) const {
    for (int at = record.firstAsked; at >= 0; at = asked_[static_cast<std::size_t>(at)].next) {
        if (key == asked_[static_cast<std::size_t>(at)].key) {
            return true;
        }
    }
    return false;
}

std::optional<JsonTree::Node> ManifestKeys::Ask(Record& record, const char* key) {
    const std::optional<int> member = tree_.Find(record.object, key);
    // A key is noted once, however often it is asked for. Counted twice, "name" would bring `held`
    // to 2 in an object of "name" and an unknown key, and Warnings would pass over it. Absent keys
    // are noted as well, as they may be what a misspelled one meant.
    if (!WasAsked(record, key)) {
        const int added = static_cast<int>(asked_.size());
        asked_.push_back({key, -1});
        // Lists of several records interleave in `asked_`: if one record adds entries 0 and 2 and
        // another adds 1, the first one's list runs 0, 2, and -1 ends it.
        if (record.lastAsked >= 0) {
            asked_[static_cast<std::size_t>(record.lastAsked)].next = added;
        } else {
            record.firstAsked = added;
        }
        record.lastAsked = added;
        record.held += member.has_value();
    }
    if (!member) {
        return std::nullopt;
    }
    return tree_.Value(record.object, *member);
}

// With `amongAsked`, `key` comes from the text and the candidates are the keys asked for; without
// it, they are the object's members not asked for so far. The result is empty when nothing is
// near, and the first candidate wins a tie.
std::string ManifestKeys::Nearest(const Record& record, std::string_view key,
                                  bool amongAsked) const {
    std::string nearest;
    std::size_t best = SIZE_MAX;
    const std::string typed(key);
    const auto consider = [&](std::string_view held) {
        // No key that differs in length by more than Near allows is near.
        if (held.size() > typed.size() + 2 || held.size() + 2 < typed.size()) {
            return;
        }
        const std::string candidate(held);
        // The key itself is no suggestion, but one that differs only in letter case is, at
        // distance 0.
        if (candidate != typed && Near(typed, candidate) &&
            Distance(Lower(typed), Lower(candidate)) < best) {
            best = Distance(Lower(typed), Lower(candidate));
            nearest = candidate;
        }
    };
    if (amongAsked) {
        for (int at = record.firstAsked; at >= 0; at = asked_[static_cast<std::size_t>(at)].next) {
            consider(asked_[static_cast<std::size_t>(at)].key);
        }
        return nearest;
    }
    for (int member = 0; member < tree_.Count(record.object); ++member) {
        const std::string_view held = tree_.Key(record.object, member);
        if (!WasAsked(record, held)) {
            consider(held);
        }
    }
    return nearest;
}

ManifestKeys::Record& ManifestKeys::Add(JsonTree::Node object, const Record* parent,
                                        const char* key, int index) {
    records_.push_back({object, parent, key, index, {}, -1, -1, 0});
    // With repeats refused here, an asked key stands for one member at most, which lets Warnings
    // compare `held` with the member count.
    RefuseKeysGivenTwice(records_.back());
    return records_.back();
}

void ManifestKeys::RefuseKeysGivenTwice(const Record& record) {
    const JsonTree::Node object = record.object;
    // The keys sorted, and of one key in the members' order: each that follows one of the same
    // key is given again.
    keys_.clear();
    for (int member = 0; member < tree_.Count(object); ++member) {
        keys_.push_back({tree_.Key(object, member), member});
    }
    std::sort(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : a.second < b.second;
    });
    std::optional<int> again;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        // The sort loses the text's order, so the lowest repeated member is kept: for a, b, b, a
        // the repeats are members 3 and 2, and 2 is reported.
        if (keys_[i].first == keys_[i - 1].first && (!again || keys_[i].second < *again)) {
            again = keys_[i].second;
        }
    }
    if (again) {
        throw ManifestError(record.Path().Key(std::string(tree_.Key(object, *again))),
                            Filled(Tr("charfile", "the key is given more than once")), true);
    }
}

std::vector<std::string> ManifestKeys::Warnings(const QByteArray& json,
                                                const std::string& manifestName,
                                                std::size_t most) const {
    struct Unknown {
        const Record* record;
        int member;
    };
    std::vector<Unknown> unknown;
    for (const Record& record : records_) {
        // Most objects hold only keys asked for, each once.
        if (record.held == tree_.Count(record.object)) {
            continue;
        }
        for (int member = 0; member < tree_.Count(record.object); ++member) {
            if (!WasAsked(record, tree_.Key(record.object, member))) {
                // All unknown keys are gathered, even past `most`, so that the last line can count
                // the rest.
                unknown.push_back({&record, member});
            }
        }
    }
    struct Located {
        qsizetype offset;
        std::string message;
    };
    std::vector<Located> located;
    for (std::size_t i = 0; i < unknown.size() && i < most; ++i) {
        const Unknown& u = unknown[i];
        const std::string_view key = tree_.Key(u.record->object, u.member);
        const std::string nearest = Nearest(*u.record, key, true);
        const std::string problem =
            nearest.empty() ? Filled(Tr("charfile", "unknown key, ignored"))
                            : Filled(Tr("charfile", "unknown key, ignored (did you mean %1?)"),
                                     Quoted(nearest));
        // Never thrown: it is made only for its text, the path followed by the problem.
        const ManifestError warning(u.record->Path().Key(std::string(key)), problem, true);
        const qsizetype offset = tree_.Offset(tree_.KeyNode(u.record->object, u.member));
        located.push_back({offset, LocatedAt(json, manifestName, offset, warning.what())});
    }
    // Records stand in the order they were added, which need not be the text's. The sort covers
    // only the messages already chosen.
    std::stable_sort(located.begin(), located.end(),
                     [](const Located& a, const Located& b) { return a.offset < b.offset; });
    std::vector<std::string> warnings;
    for (Located& each : located) {
        warnings.push_back(std::move(each.message));
    }
    // With 25 unknown keys and `most` 20, there are 20 messages and one that counts 5 more.
    if (unknown.size() > most) {
        warnings.push_back(Filled(Tr("charfile", "%1: %2 more unknown keys, ignored"), manifestName,
                                  unknown.size() - most));
    }
    return warnings;
}

} // namespace charfile
