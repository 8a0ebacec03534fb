#include "ManifestValues.h"

#include "Error.h"
#include "charfile/EntryName.h"

#include <cmath>

namespace charfile {
namespace {

std::string Range(int low, int high) {
    return "от " + std::to_string(low) + " до " + std::to_string(high);
}

std::string Key(const char* key) {
    return "ключ " + Quoted(key);
}

} // namespace

ManifestObject::ManifestObject(QJsonObject object, std::string where)
    : object_(std::move(object)), where_(std::move(where)) {}

bool ManifestObject::Has(const char* key) const {
    return object_.contains(QLatin1String(key));
}

void ManifestObject::Fail(const std::string& problem) const {
    throw CharacterFileError(where_ + ": " + problem);
}

void ManifestObject::WrongType(const char* key, const char* type) const {
    Fail(Key(key) + " должен быть " + type);
}

QJsonValue ManifestObject::Required(const char* key) const {
    const QJsonValue value = object_.value(QLatin1String(key));
    if (value.isUndefined()) {
        Fail("нет обязательного ключа " + Quoted(key));
    }
    return value;
}

int ManifestObject::CheckedInteger(const char* key, const QJsonValue& value, int low,
                                   int high) const {
    if (!value.isDouble()) {
        WrongType(key, "целым числом");
    }
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::floor(number)) {
        WrongType(key, "целым числом");
    }
    if (number < low || number > high) {
        Fail(Key(key) + " должен быть " + Range(low, high) + ", а не " +
             QByteArray::number(number, 'g', 12).toStdString());
    }
    return static_cast<int>(number);
}

std::string ManifestObject::CheckedString(const char* key, const QJsonValue& value, int minLength,
                                          int maxLength) const {
    if (!value.isString()) {
        WrongType(key, "строкой");
    }
    const QString text = value.toString();
    if (text.size() < minLength || text.size() > maxLength) {
        Fail(Key(key) + " должен быть длиной " + Range(minLength, maxLength) + " символов");
    }
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            Fail(Key(key) + " не должен содержать управляющих символов");
        }
    }
    return text.toStdString();
}

QJsonArray ManifestObject::CheckedArray(const char* key, const QJsonValue& value, int minCount,
                                        int maxCount) const {
    if (!value.isArray()) {
        WrongType(key, "списком");
    }
    QJsonArray array = value.toArray();
    if (array.size() < minCount || array.size() > maxCount) {
        Fail("в ключе " + Quoted(key) + " должно быть " + Range(minCount, maxCount) +
             " элементов, а их " + std::to_string(array.size()));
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
    return CheckedInteger(key, object_.value(QLatin1String(key)), low, high);
}

std::string ManifestObject::String(const char* key, int minLength, int maxLength) const {
    return Shown(CheckedString(key, Required(key), minLength, maxLength));
}

std::optional<std::string> ManifestObject::OptionalString(const char* key, int minLength,
                                                          int maxLength) const {
    if (!Has(key)) {
        return std::nullopt;
    }
    return Shown(CheckedString(key, object_.value(QLatin1String(key)), minLength, maxLength));
}

std::optional<std::string> ManifestObject::OptionalEntryName(const char* key) const {
    if (!Has(key)) {
        return std::nullopt;
    }
    // Taken as it is spelt: it is looked up in the archive.
    std::string name = CheckedString(key, object_.value(QLatin1String(key)), 0, 1024);
    if (const std::string reason = UnsafeEntryNameReason(name); !reason.empty()) {
        Fail("недопустимое имя файла " + Quoted(name) + " в ключе " + Quoted(key) + ": " + reason);
    }
    return name;
}

std::string ManifestObject::EntryName(const char* key) const {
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
    return CheckedArray(key, object_.value(QLatin1String(key)), minCount, maxCount);
}

std::optional<ManifestObject> ManifestObject::OptionalObject(const char* key,
                                                             const std::string& where) const {
    if (!Has(key)) {
        return std::nullopt;
    }
    const QJsonValue value = object_.value(QLatin1String(key));
    if (!value.isObject()) {
        WrongType(key, "объектом");
    }
    return ManifestObject(value.toObject(), where);
}

ManifestObject ManifestObject::ObjectAt(const QJsonArray& array, int index, const char* key,
                                        const std::string& where) const {
    const QJsonValue value = array.at(index);
    if (!value.isObject()) {
        Fail("элемент " + std::to_string(index) + " ключа " + Quoted(key) +
             " должен быть объектом");
    }
    return ManifestObject(value.toObject(), where);
}

std::string ManifestObject::StringAt(const QJsonArray& array, int index, const char* key) const {
    const QJsonValue value = array.at(index);
    if (!value.isString()) {
        Fail("элемент " + std::to_string(index) + " ключа " + Quoted(key) + " должен быть строкой");
    }
    return Shown(value.toString().toStdString());
}

} // namespace charfile
