// Typed, range-checked reads of one JSON object of the manifest. Each failure throws
// ManifestError with the path of the offending value and what is wrong with it; every key read
// or looked for is noted (ManifestKeys), so that the keys nobody asked for can be told of.
#pragma once

#include "ManifestError.h"
#include "ManifestKeys.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <string>

namespace charfile {

class ManifestObject {
public:
    // The manifest itself.
    ManifestObject(QJsonObject object, ManifestKeys& keys);

    ManifestPath Path() const { return record_->Path(); }
    // The same object, an element of an array, shown in paths by `name` from now on.
    ManifestObject Named(const std::string& name) const;
    bool Has(const char* key) const;

    int Integer(const char* key, int low, int high) const;
    std::optional<int> OptionalInteger(const char* key, int low, int high) const;
    // A name or text, its invisible characters written out as they are shown (ShownText.h).
    std::string String(const char* key, int minLength, int maxLength) const;
    std::optional<std::string> OptionalString(const char* key, int minLength, int maxLength) const;
    // An entry name of the archive, checked to be safe.
    std::string EntryName(const char* key) const;
    std::optional<std::string> OptionalEntryName(const char* key) const;
    QJsonArray Array(const char* key, int minCount, int maxCount) const;
    std::optional<QJsonArray> OptionalArray(const char* key, int minCount, int maxCount) const;
    std::optional<ManifestObject> OptionalObject(const char* key) const;
    // Element `index` of the array under `key`, which must be an object.
    ManifestObject ObjectAt(const QJsonArray& array, int index, const char* key) const;
    // Element `index` of the array under `key`, which must be a string; shown as String is.
    std::string StringAt(const QJsonArray& array, int index, const char* key) const;

    // A failure of the object as a whole, and of the value under `key`.
    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void Fail(const char* key, const std::string& problem) const;

private:
    explicit ManifestObject(ManifestKeys::Record& record, ManifestKeys& keys)
        : record_(&record), keys_(&keys) {}

    QJsonValue Value(const char* key) const;
    QJsonValue Required(const char* key) const;
    int CheckedInteger(const char* key, const QJsonValue& value, int low, int high) const;
    std::string CheckedString(const char* key, const QJsonValue& value, int minLength,
                              int maxLength) const;
    QJsonArray CheckedArray(const char* key, const QJsonValue& value, int minCount,
                            int maxCount) const;

    ManifestKeys::Record* record_;
    ManifestKeys* keys_;
};

} // namespace charfile
