/*
 * Reads typed values out of one JSON object and throws a ManifestError with the value's path when
 * one is missing, of the wrong kind or out of bounds. Required and optional readers end in the
 * same Checked functions, so a value meets the same rules either way. Each lookup by key goes
 * through Has or Value, which mark the key as asked and so keep it out of the warnings. Child
 * objects get their own record in the shared ManifestKeys, with this one as parent, and their
 * paths follow from that.
 */
#include "ManifestValues.h"

#include "charfile/EntryName.h"

#include "translation/Tr.h"

#include <cmath>

namespace charfile {
namespace {

using translation::Filled;
using translation::Tr;

} // namespace

// Makes the root: a record without a parent has the empty path. `keys` must outlive this object
// and those made from it.
ManifestObject::ManifestObject(QJsonObject object, ManifestKeys& keys)
    : record_(&keys.Add(std::move(object), nullptr, {})), keys_(&keys) {}

// Writes to the shared record although it is const, so the object it is called on shows the new
// name too, not just the copy returned.
ManifestObject ManifestObject::Named(const std::string& name) const {
    record_->name = name;
    return *this;
}

// A key set to null counts as present, so an optional value written as null is refused for its
// kind and not taken as absent.
bool ManifestObject::Has(const char* key) const {
    record_->Ask(key);
    return record_->object.contains(QLatin1String(key));
}

QJsonValue ManifestObject::Value(const char* key) const {
    record_->Ask(key);
    return record_->object.value(QLatin1String(key));
}

void ManifestObject::Fail(const std::string& problem) const {
    throw ManifestError(Path(), problem);
}

void ManifestObject::Fail(const char* key, const std::string& problem) const {
    throw ManifestError(Path().Key(key), problem);
}

QJsonValue ManifestObject::Required(const char* key) const {
    const QJsonValue value = Value(key);
    if (value.isUndefined()) {
        // Looks among the keys the object holds that nothing has asked for yet. With "widht" there
        // and no "width", two changed letters are near enough, and the message offers "widht".
        const std::string misspelt = record_->Nearest(key, false);
        Fail(misspelt.empty()
                 ? Filled(Tr("charfile", "the required key %1 is missing"), Quoted(key))
                 : Filled(Tr("charfile", "the required key %1 is missing (is %2 it, misspelt?)"),
                          Quoted(key), Quoted(misspelt)));
    }
    return value;
}

int ManifestObject::CheckedInteger(const char* key, const QJsonValue& value, int low,
                                   int high) const {
    const double number = value.toDouble();
    if (!value.isDouble() || !std::isfinite(number) || number != std::floor(number)) {
        Fail(key, Filled(Tr("charfile", "must be a whole number from %1 to %2"), low, high));
    }
    if (number < low || number > high) {
        // With 12 digits, 5000000 is shown like that; with 6 it would read 5e+06.
        Fail(key, Filled(Tr("charfile", "must be from %1 to %2, not %3"), low, high,
                         QByteArray::number(number, 'g', 12).toStdString()));
    }
    // The number lies between two ints by now. Converting a double too large for an int would be
    // undefined behaviour, so the range check must come first.
    return static_cast<int>(number);
}

std::string ManifestObject::CheckedString(const char* key, const QJsonValue& value, int minLength,
                                          int maxLength) const {
    if (!value.isString()) {
        Fail(key, Filled(Tr("charfile", "must be a string")));
    }
    const QString text = value.toString();
    // QString counts UTF-16 units, so a character outside the basic plane, such as an emoji,
    // counts as two.
    if (text.size() < minLength || text.size() > maxLength) {
        Fail(key, Filled(Tr("charfile", "must be %1 to %2 characters long, not %3"), minLength,
                         maxLength, text.size()));
    }
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            Fail(key, Filled(Tr("charfile", "must not hold control characters")));
        }
    }
    return text.toStdString();
}

QJsonArray ManifestObject::CheckedArray(const char* key, const QJsonValue& value, int minCount,
                                        int maxCount) const {
    if (!value.isArray()) {
        Fail(key, Filled(Tr("charfile", "must be a list")));
    }
    QJsonArray array = value.toArray();
    if (array.size() < minCount || array.size() > maxCount) {
        Fail(key, Filled(Tr("charfile", "must hold %1 to %2 elements, not %3"), minCount, maxCount,
                         array.size()));
    }
    return array;
}

int ManifestObject::Integer(const char* key, int low, int high) const {
    return CheckedInteger(key, Required(key), low, high);
}

std::optional<int> ManifestObject::OptionalInteger(const char* key, int low, int high) const {
    if (!Has(key)) {
        return std::nullopt;
    }
    return CheckedInteger(key, Value(key), low, high);
}

std::string ManifestObject::String(const char* key, int minLength, int maxLength) const {
    // Shown is applied after the checks, so the length limits hold for the text as it was written.
    // Names to be compared all take this form, here and in OptionalString and StringAt.
    return Shown(CheckedString(key, Required(key), minLength, maxLength));
}

std::optional<std::string> ManifestObject::OptionalString(const char* key, int minLength,
                                                          int maxLength) const {
    if (!Has(key)) {
        return std::nullopt;
    }
    return Shown(CheckedString(key, Value(key), minLength, maxLength));
}

std::optional<std::string> ManifestObject::OptionalEntryName(const char* key) const {
    if (!Has(key)) {
        return std::nullopt;
    }
    // Taken as it is spelt: it is looked up in the archive.
    std::string name = CheckedString(key, Value(key), 0, 1024);
    if (const std::string reason = UnsafeEntryNameReason(name); !reason.empty()) {
        Fail(key, Filled(Tr("charfile", "%1 cannot name a file: %2"), Quoted(name), reason));
    }
    return name;
}

std::string ManifestObject::EntryName(const char* key) const {
    // Called only for its refusal of a missing key. Once it returns, the key is there, so the
    // optional below holds a value.
    Required(key);
    return *OptionalEntryName(key);
}

QJsonArray ManifestObject::Array(const char* key, int minCount, int maxCount) const {
    return CheckedArray(key, Required(key), minCount, maxCount);
}

std::optional<QJsonArray> ManifestObject::OptionalArray(const char* key, int minCount,
                                                        int maxCount) const {
    if (!Has(key)) {
        return std::nullopt;
    }
    return CheckedArray(key, Value(key), minCount, maxCount);
}

std::optional<ManifestObject> ManifestObject::OptionalObject(const char* key) const {
    if (!Has(key)) {
        return std::nullopt;
    }
    const QJsonValue value = Value(key);
    if (!value.isObject()) {
        Fail(key, Filled(Tr("charfile", "must be an object")));
    }
    return ManifestObject(keys_->Add(value.toObject(), record_, key), *keys_);
}

// `array` must be the list under `key` in this object, as the path is made from `key` and `index`
// alone. An index past the end gives an undefined value, which is refused like any other that is
// not an object.
ManifestObject ManifestObject::ObjectAt(const QJsonArray& array, int index, const char* key) const {
    const QJsonValue value = array.at(index);
    if (!value.isObject()) {
        throw ManifestError(Path().Key(key).Index(index),
                            Filled(Tr("charfile", "must be an object")));
    }
    return ManifestObject(keys_->Add(value.toObject(), record_, key, index), *keys_);
}

std::string ManifestObject::StringAt(const QJsonArray& array, int index, const char* key) const {
    const QJsonValue value = array.at(index);
    if (!value.isString()) {
        throw ManifestError(Path().Key(key).Index(index),
                            Filled(Tr("charfile", "must be a string")));
    }
    return Shown(value.toString().toStdString());
}

} // namespace charfile
