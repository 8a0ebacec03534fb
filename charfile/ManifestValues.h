// Typed, range-checked reads of one JSON object of the manifest. Each failure throws
// CharacterFileError naming where in the manifest it is and what is wrong.
#pragma once

#include "Error.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <string>

namespace charfile {

class ManifestObject {
public:
    // `where` names the object in messages: «кадр 3 анимации "Wave"».
    ManifestObject(QJsonObject object, std::string where);

    const std::string& Where() const { return where_; }
    ManifestObject Named(std::string where) const { return ManifestObject(object_, where); }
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
    std::optional<ManifestObject> OptionalObject(const char* key, const std::string& where) const;
    // Element `index` of the array under `key`, which must be an object.
    ManifestObject ObjectAt(const QJsonArray& array, int index, const char* key,
                            const std::string& where) const;
    // Element `index` of the array under `key`, which must be a string; shown as String is.
    std::string StringAt(const QJsonArray& array, int index, const char* key) const;

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    QJsonValue Required(const char* key) const;
    [[noreturn]] void WrongType(const char* key, const char* type) const;
    int CheckedInteger(const char* key, const QJsonValue& value, int low, int high) const;
    std::string CheckedString(const char* key, const QJsonValue& value, int minLength,
                              int maxLength) const;
    QJsonArray CheckedArray(const char* key, const QJsonValue& value, int minCount,
                            int maxCount) const;

    QJsonObject object_;
    std::string where_;
};

} // namespace charfile
