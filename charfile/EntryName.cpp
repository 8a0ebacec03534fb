#include "charfile/EntryName.h"

#include "Error.h"

#include <QString>
#include <QStringDecoder>

#include <string_view>

namespace charfile {
namespace {

// Valid UTF-8 decodes and encodes back to the same bytes; anything else comes back changed.
bool IsUtf8(const std::string& name) {
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decode(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    return !decode.hasError() && text.toStdString() == name;
}

} // namespace

std::string UnsafeEntryNameReason(const std::string& name) {
    if (name.empty()) {
        return "пустое имя";
    }
    if (name.find('\0') != std::string::npos) {
        return "в имени есть нулевой символ";
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return "в имени есть управляющий символ";
        }
    }
    if (!IsUtf8(name)) {
        return "имя не в кодировке UTF-8";
    }
    if (name.find('\\') != std::string::npos) {
        return "в имени есть обратная косая черта";
    }
    if (name.front() == '/') {
        return "имя абсолютное";
    }
    std::string_view rest(name);
    // A folder's name ends with its one slash.
    if (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }
    for (;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty()) {
            return "в имени две косые черты подряд";
        }
        if (part == "..") {
            return "в имени есть переход вверх «..»";
        }
        if (part == ".") {
            return "в имени есть часть «.»";
        }
        if (slash == std::string_view::npos) {
            return {};
        }
        rest.remove_prefix(slash + 1);
    }
}

std::string EntryPaths::Claim(const std::string& name) {
    const bool folder = name.ends_with('/');
    const std::string path = folder ? name.substr(0, name.size() - 1) : name;
    for (std::size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const auto [held, added] =
            paths_.emplace(path.substr(0, slash), Holder{Kind::Parent, name});
        if (!added && held->second.kind == Kind::File) {
            return "запись " + Quoted(name) + " лежит в папке " + Quoted(held->first) +
                   ", а на её месте файл";
        }
    }
    const auto [held, added] =
        paths_.emplace(path, Holder{folder ? Kind::Folder : Kind::File, name});
    Holder& before = held->second;
    if (added || (folder && before.kind == Kind::Parent)) {
        before = {folder ? Kind::Folder : Kind::File, name};
        return {};
    }
    if (before.kind == Kind::Parent) {
        return "запись " + Quoted(before.name) + " лежит в папке " + Quoted(path) +
               ", а на её месте файл";
    }
    return "записи " + Quoted(before.name) + " и " + Quoted(name) + " ложатся на один путь " +
           Quoted(path);
}

} // namespace charfile
