// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/WindowDefinition.h"

#include "toolkit/Exception.h"
#include "toolkit/QStringText.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

namespace {

// Definitions are small; anything larger is not one.
constexpr qint64 kMaxDefinitionBytes = 1 << 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsIdentifier(const std::string& text) {
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) {
        return false;
    }
    for (const char c : text) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            return false;
        }
    }
    return true;
}

class LineReader {
public:
    LineReader(const std::string& source, int line) : source_(source), line_(line) {}

    std::vector<DefinitionToken> Tokens(std::string_view text) const {
        std::vector<DefinitionToken> tokens;
        std::size_t at = 0;
        while (true) {
            while (at < text.size() && IsBlank(text[at])) {
                ++at;
            }
            if (at == text.size()) {
                return tokens;
            }
            tokens.push_back(text[at] == '"' ? QuotedString(text, at) : BareWord(text, at));
        }
    }

    [[noreturn]] void Fail(const std::string& what) const { FailDefinition(source_, line_, what); }

private:
    DefinitionToken QuotedString(std::string_view text, std::size_t& at) const {
        std::string value;
        for (++at; at < text.size() && text[at] != '"'; ++at) {
            if (text[at] != '\\') {
                value.push_back(text[at]);
                continue;
            }
            if (++at == text.size()) {
                break;
            }
            switch (text[at]) {
            case '"':
            case '\\':
                value.push_back(text[at]);
                break;
            case 'n':
                value.push_back('\n');
                break;
            case 't':
                value.push_back('\t');
                break;
            default:
                Fail(std::string("неизвестная escape-последовательность \\") + text[at]);
            }
        }
        if (at >= text.size()) {
            Fail("строка в кавычках не закрыта");
        }
        ++at;
        if (at < text.size() && !IsBlank(text[at])) {
            Fail("после закрывающей кавычки нужен пробел");
        }
        return {DefinitionToken::Kind::String, std::move(value)};
    }

    DefinitionToken BareWord(std::string_view text, std::size_t& at) const {
        const std::size_t start = at;
        while (at < text.size() && !IsBlank(text[at])) {
            if (text[at] == '"') {
                Fail("кавычка внутри слова");
            }
            ++at;
        }
        return {DefinitionToken::Kind::Word, std::string(text.substr(start, at - start))};
    }

    const std::string& source_;
    int line_;
};

bool IsWord(const DefinitionToken& token, std::string_view text) {
    return token.kind == DefinitionToken::Kind::Word && token.text == text;
}

BlockDefinition ReadHeader(const LineReader& reader, const std::vector<DefinitionToken>& tokens,
                           int line) {
    if (tokens.size() != 4 || !IsWord(tokens[2], ":") ||
        tokens[1].kind != DefinitionToken::Kind::Word ||
        tokens[3].kind != DefinitionToken::Kind::Word) {
        reader.Fail("ожидается «" + tokens[0].text + " ИМЯ : ВИД»");
    }
    if (!IsIdentifier(tokens[1].text) || !IsIdentifier(tokens[3].text)) {
        reader.Fail("имя и вид должны быть идентификаторами");
    }
    BlockDefinition block;
    block.line = line;
    block.name = tokens[1].text;
    block.kind = tokens[3].text;
    return block;
}

EventBinding ReadEvent(const LineReader& reader, const std::vector<DefinitionToken>& tokens,
                       int line) {
    if (tokens.size() != 4 || !IsWord(tokens[2], "->") ||
        tokens[1].kind != DefinitionToken::Kind::Word || !IsIdentifier(tokens[3].text) ||
        tokens[3].kind != DefinitionToken::Kind::Word) {
        reader.Fail("ожидается «on СОБЫТИЕ -> ОБРАБОТЧИК»");
    }
    return {line, tokens[1].text, tokens[3].text};
}

} // namespace

void FailDefinition(const std::string& source, int line, const std::string& what) {
    throw EReadError("Описание окна " + source + ", строка " + std::to_string(line) + ": " + what);
}

void Setting::Fail(const std::string& what) const {
    FailDefinition(source_, line_, "«" + key_ + "»: " + what);
}

void Setting::ExpectCount(int count) const {
    if (Count() != count) {
        Fail("ожидается значений: " + std::to_string(count) + ", дано: " + std::to_string(Count()));
    }
}

const DefinitionToken& Setting::Value(int index, DefinitionToken::Kind kind) const {
    if (index < 0 || index >= Count()) {
        Fail("не хватает значения №" + std::to_string(index + 1));
    }
    const DefinitionToken& token = values_[index];
    if (token.kind != kind) {
        Fail("значение №" + std::to_string(index + 1) +
             (kind == DefinitionToken::Kind::String ? " должно быть строкой в кавычках"
                                                    : " должно быть словом без кавычек"));
    }
    return token;
}

const std::string& Setting::String(int index) const {
    return Value(index, DefinitionToken::Kind::String).text;
}

const std::string& Setting::Word(int index) const {
    return Value(index, DefinitionToken::Kind::Word).text;
}

std::int32_t Setting::Integer(int index) const {
    const std::string& text = Word(index);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        Fail("«" + text + "» не целое число");
    }
    return value;
}

bool Setting::Boolean(int index) const {
    const std::string& text = Word(index);
    if (text != "yes" && text != "no") {
        Fail("ожидается yes или no, а не «" + text + "»");
    }
    return text == "yes";
}

std::uint8_t Setting::Byte(int index) const {
    const std::string& text = Word(index);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != 2 || error != std::errc() || end != text.data() + text.size()) {
        Fail("«" + text + "» не байт из двух шестнадцатеричных цифр");
    }
    return static_cast<std::uint8_t>(value);
}

int Setting::Pixels(int index) const {
    return static_cast<int>(std::lround(Integer(index) * scale_));
}

WindowDefinition ParseWindowDefinition(std::string_view text, const std::string& source) {
    WindowDefinition definition;
    definition.source = source;
    BlockDefinition* current = nullptr;
    std::set<std::string> names;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t end = text.find('\n');
        std::string_view content = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!content.empty() && content.back() == '\r') {
            content.remove_suffix(1);
        }
        const LineReader reader(source, line);
        const std::vector<DefinitionToken> tokens = reader.Tokens(content);
        if (tokens.empty() ||
            (tokens[0].kind == DefinitionToken::Kind::Word && tokens[0].text.starts_with('#'))) {
            continue;
        }
        if (!IsBlank(content.front())) {
            const bool isForm = IsWord(tokens[0], "form");
            if (!isForm && !IsWord(tokens[0], "control")) {
                reader.Fail("ожидается блок form или control, а не «" + tokens[0].text + "»");
            }
            if (isForm != (current == nullptr)) {
                reader.Fail(isForm ? "блок form может быть только один"
                                   : "описание начинается с блока form");
            }
            BlockDefinition block = ReadHeader(reader, tokens, line);
            if (!names.insert(block.name).second) {
                reader.Fail("имя «" + block.name + "» уже занято");
            }
            if (isForm) {
                definition.form = std::move(block);
                current = &definition.form;
            } else {
                definition.controls.push_back(std::move(block));
                current = &definition.controls.back();
            }
            continue;
        }
        if (!current) {
            reader.Fail("настройка вне блока");
        }
        if (tokens[0].kind != DefinitionToken::Kind::Word) {
            reader.Fail("настройка начинается с имени без кавычек");
        }
        if (IsWord(tokens[0], "on")) {
            current->events.push_back(ReadEvent(reader, tokens, line));
        } else {
            current->settings.emplace_back(source, line, tokens[0].text,
                                           std::vector(tokens.begin() + 1, tokens.end()));
        }
    }
    if (!current) {
        FailDefinition(source, std::max(line, 1), "в описании нет блока form");
    }
    return definition;
}

WindowDefinition ReadWindowDefinition(const std::string& path) {
    QFile file(ToQString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw EResNotFound("Описание окна " + path + " не найдено");
    }
    if (file.size() > kMaxDefinitionBytes) {
        throw EReadError("Описание окна " + path + " слишком велико");
    }
    const QByteArray bytes = file.readAll();
    return ParseWindowDefinition(std::string_view(bytes.constData(), bytes.size()), path);
}
