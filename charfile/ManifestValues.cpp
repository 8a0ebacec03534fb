// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManifestValues.h"

#include "charfile/EntryName.h"

#include "translation/Tr.h"

#include <QByteArray>

#include <cmath>

namespace charfile {
namespace {

using translation::Filled;
using translation::Tr;

using Kind = JsonTree::Kind;

// The length of UTF-8 text in UTF-16 code units, as a text of the user interface counts it.
int Utf16Length(std::string_view utf8) {
    int length = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) are skipped, so each character counts once by its lead
        // byte. A lead byte from 0xF0 up starts a four-byte character, a surrogate pair in UTF-16,
        // and counts once more: two bytes of "é" give 1, four of an emoji give 2.
        length += (byte & 0xC0) != 0x80;
        length += byte >= 0xF0;
    }
    return length;
}

} // namespace

// The root has no parent and no key. Copies of a ManifestObject share one record, so a key asked
// through any of them is noted for all.
ManifestObject::ManifestObject(ManifestKeys& keys)
    : record_(&keys.Add(keys.Tree().Root(), nullptr, "")), keys_(&keys) {}

// The name goes into the shared record, so this object, and not just the returned copy, is shown
// by it from now on.
ManifestObject ManifestObject::Named(const std::string& name) const {
    record_->name = name;
    return *this;
}

// Asking is enough to make the key a known one, even if its value is never read.
bool ManifestObject::Has(const char* key) const {
    return Value(key).has_value();
}

std::optional<JsonTree::Node> ManifestObject::Value(const char* key) const {
    return keys_->Ask(*record_, key);
}

void ManifestObject::Fail(const std::string& problem) const {
    throw ManifestError(Path(), problem);
}

void ManifestObject::Fail(const char* key, const std::string& problem) const {
    throw ManifestError(Path().Key(key), problem);
}

// The hint is sought among keys the object holds and no one has asked yet, so what was read before
// is never offered. `Fail` throws, so the value is there when it is returned.
JsonTree::Node ManifestObject::Required(const char* key) const {
    const std::optional<JsonTree::Node> value = Value(key);
    if (!value) {
        const std::string misspelt = keys_->Nearest(*record_, key, false);
        Fail(misspelt.empty()
                 ? Filled(Tr("charfile", "the required key %1 is missing"), Quoted(key))
                 : Filled(Tr("charfile", "the required key %1 is missing (is %2 it, misspelt?)"),
                          Quoted(key), Quoted(misspelt)));
    }
    return *value;
}

int ManifestObject::CheckedInteger(const char* key, JsonTree::Node value, int low, int high) const {
    const bool isNumber = Tree().KindOf(value) == Kind::Number;
    const double number = isNumber ? Tree().Number(value) : 0;
    // JSON has one kind of number, so 3.0 and 3e2 pass as 3 and 300, while 2.5 does not. Infinity
    // equals its own floor and needs the separate test.
    if (!isNumber || !std::isfinite(number) || number != std::floor(number)) {
        Fail(key, Filled(Tr("charfile", "must be a whole number from %1 to %2"), low, high));
    }
    // Compared as a double, before the cast: converting a number outside the range of int would be
    // undefined.
    if (number < low || number > high) {
        Fail(key, Filled(Tr("charfile", "must be from %1 to %2, not %3"), low, high,
                         QByteArray::number(number, 'g', 12).toStdString()));
    }
    return static_cast<int>(number);
}

// The length is that of the text as given, in UTF-16 units and not bytes.
std::string ManifestObject::CheckedString(const char* key, JsonTree::Node value, int minLength,
                                          int maxLength) const {
    if (Tree().KindOf(value) != Kind::String) {
        Fail(key, Filled(Tr("charfile", "must be a string")));
    }
    const std::string_view text = Tree().String(value);
    const int length = Utf16Length(text);
    if (length < minLength || length > maxLength) {
        Fail(key, Filled(Tr("charfile", "must be %1 to %2 characters long, not %3"), minLength,
                         maxLength, length));
    }
    for (const char c : text) {
        // Where char is signed, the bytes of non-ASCII characters are negative; without the cast
        // they would all fall below 0x20 and be refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            Fail(key, Filled(Tr("charfile", "must not hold control characters")));
        }
    }
    return std::string(text);
}

std::string ManifestObject::CheckedEntryName(const char* key, JsonTree::Node value) const {
    // Taken as it is spelt: it is looked up in the archive.
    std::string name = CheckedString(key, value, 0, 1024);
    // The minimum length above is 0, so an empty name is judged here too.
    if (const std::string reason = UnsafeEntryNameReason(name); !reason.empty()) {
        Fail(key, Filled(Tr("charfile", "%1 cannot name a file: %2"), Quoted(name), reason));
    }
    return name;
}

// Checks the list but not its elements; ObjectAt and StringAt check the kind of each as it is
// taken.
ManifestList ManifestObject::CheckedArray(const char* key, JsonTree::Node value, int minCount,
                                          int maxCount) const {
    if (Tree().KindOf(value) != Kind::Array) {
        Fail(key, Filled(Tr("charfile", "must be a list")));
    }
    const int count = Tree().Count(value);
    if (count < minCount || count > maxCount) {
        Fail(key, Filled(Tr("charfile", "must hold %1 to %2 elements, not %3"), minCount, maxCount,
                         count));
    }
    return {value, count};
}

int ManifestObject::Integer(const char* key, int low, int high) const {
    return CheckedInteger(key, Required(key), low, high);
}

// Optional means the key may be absent. A value that is present but does not fit is refused, not
// passed over; the other optional readers do the same.
std::optional<int> ManifestObject::OptionalInteger(const char* key, int low, int high) const {
    const std::optional<JsonTree::Node> value = Value(key);
    if (!value) {
        return std::nullopt;
    }
    return CheckedInteger(key, *value, low, high);
}

// The length limits apply before `Shown`. Names and the references to them both pass through it,
// so they can be compared as they are.
std::string ManifestObject::String(const char* key, int minLength, int maxLength) const {
    return Shown(CheckedString(key, Required(key), minLength, maxLength));
}

std::optional<std::string> ManifestObject::OptionalString(const char* key, int minLength,
                                                          int maxLength) const {
    const std::optional<JsonTree::Node> value = Value(key);
    if (!value) {
        return std::nullopt;
    }
    return Shown(CheckedString(key, *value, minLength, maxLength));
}

std::optional<std::string> ManifestObject::OptionalEntryName(const char* key) const {
    const std::optional<JsonTree::Node> value = Value(key);
    if (!value) {
        return std::nullopt;
    }
    return CheckedEntryName(key, *value);
}

std::string ManifestObject::EntryName(const char* key) const {
    return CheckedEntryName(key, Required(key));
}

ManifestList ManifestObject::Array(const char* key, int minCount, int maxCount) const {
    return CheckedArray(key, Required(key), minCount, maxCount);
}

std::optional<ManifestList> ManifestObject::OptionalArray(const char* key, int minCount,
                                                          int maxCount) const {
    const std::optional<JsonTree::Node> value = Value(key);
    if (!value) {
        return std::nullopt;
    }
    return CheckedArray(key, *value, minCount, maxCount);
}

// The new record has this object's record as its parent, and shares the same `keys_`, so that what
// is asked at any depth is gathered in one place.
std::optional<ManifestObject> ManifestObject::OptionalObject(const char* key) const {
    const std::optional<JsonTree::Node> value = Value(key);
    if (!value) {
        return std::nullopt;
    }
    if (Tree().KindOf(*value) != Kind::Object) {
        Fail(key, Filled(Tr("charfile", "must be an object")));
    }
    return ManifestObject(keys_->Add(*value, record_, key), *keys_);
}

// `key` is not looked up again; it only tells where the list stands. `index` has to be below the
// list's count, which callers keep to by looping over its size.
ManifestObject ManifestObject::ObjectAt(const ManifestList& list, int index,
                                        const char* key) const {
    const JsonTree::Node value = Tree().Element(list.node, index);
    if (Tree().KindOf(value) != Kind::Object) {
        throw ManifestError(Path().Key(key).Index(index),
                            Filled(Tr("charfile", "must be an object")));
    }
    return ManifestObject(keys_->Add(value, record_, key, index), *keys_);
}

// Unlike `String`, sets no limit on length and lets control characters by: the text is meant to be
// matched against known names.
std::string ManifestObject::StringAt(const ManifestList& list, int index, const char* key) const {
    const JsonTree::Node value = Tree().Element(list.node, index);
    if (Tree().KindOf(value) != Kind::String) {
        throw ManifestError(Path().Key(key).Index(index),
                            Filled(Tr("charfile", "must be a string")));
    }
    return Shown(Tree().String(value));
}

} // namespace charfile
