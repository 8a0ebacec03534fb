#include "charfile/EntryName.h"

#include <string_view>

namespace charfile {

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
    if (name.find('\\') != std::string::npos) {
        return "в имени есть обратная косая черта";
    }
    if (name.front() == '/') {
        return "имя абсолютное";
    }
    std::string_view rest(name);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..") {
            return "в имени есть переход вверх «..»";
        }
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    return {};
}

} // namespace charfile
