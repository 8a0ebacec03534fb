// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/WindowDefinition.h"

#include "toolkit/Exception.h"
#include "toolkit/QStringText.h"
#include "translation/Tr.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

using translation::Filled;
using translation::Tr;

namespace {

// Definitions are small; anything larger is not one.
constexpr qint64 kMaxDefinitionBytes = 1 << 20;

// Line ends need no mention here: ParseWindowDefinition cuts them off before a line is split.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsIdentifier(const std::string& text) {
    // The cast matters because isalpha is undefined for the negative values a plain char can have.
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

// Splits one line into words and quoted strings, and knows the source and line number for its
// error messages. It keeps only a reference to the source name, which must outlive it.
class LineReader {
public:
    LineReader(const std::string& source, int line) : source_(source), line_(line) {}

    // Both token readers take `at` by reference and leave it just past what they read, at a blank
    // or the end. For example, caption "Open file" gives the word caption and the string Open
    // file.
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
            // A backslash that ends the line leaves nothing to escape; leaving the loop here
            // avoids a read past the end, and the check below reports the string as not closed.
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
                Fail(Filled(Tr("toolkit", "unknown escape sequence \\%1"),
                            std::string(1, text[at])));
            }
        }
        if (at >= text.size()) {
            Fail(Filled(Tr("toolkit", "the quoted string is not closed")));
        }
        ++at;
        // Refuses "a"b, which would otherwise be read as two values.
        if (at < text.size() && !IsBlank(text[at])) {
            Fail(Filled(Tr("toolkit", "a blank must follow the closing quote")));
        }
        return {DefinitionToken::Kind::String, std::move(value)};
    }

    // A backslash has no special meaning here; escapes work only within quotes.
    DefinitionToken BareWord(std::string_view text, std::size_t& at) const {
        const std::size_t start = at;
        while (at < text.size() && !IsBlank(text[at])) {
            if (text[at] == '"') {
                Fail(Filled(Tr("toolkit", "a quote inside a word")));
            }
            ++at;
        }
        return {DefinitionToken::Kind::Word, std::string(text.substr(start, at - start))};
    }

    const std::string& source_;
    int line_;
};

// The kind is compared too, so a quoted "form" or "on" is not taken for the keyword.
bool IsWord(const DefinitionToken& token, std::string_view text) {
    return token.kind == DefinitionToken::Kind::Word && token.text == text;
}

// Needs at least one token, as the error message quotes the first. The colon must stand between
// blanks: "control Ok : Button" has the four tokens wanted, "control Ok: Button" only three.
BlockDefinition ReadHeader(const LineReader& reader, const std::vector<DefinitionToken>& tokens,
                           int line) {
    if (tokens.size() != 4 || !IsWord(tokens[2], ":") ||
        tokens[1].kind != DefinitionToken::Kind::Word ||
        tokens[3].kind != DefinitionToken::Kind::Word) {
        reader.Fail(Filled(Tr("toolkit", "expected \"%1 NAME : KIND\""), tokens[0].text));
    }
    if (!IsIdentifier(tokens[1].text) || !IsIdentifier(tokens[3].text)) {
        reader.Fail(Filled(Tr("toolkit", "the name and the kind must be identifiers")));
    }
    BlockDefinition block;
    block.line = line;
    block.name = tokens[1].text;
    block.kind = tokens[3].text;
    return block;
}

// Only the handler must be an identifier; the event may be any unquoted word. "on click ->
// OkClick" gives the event click and the handler OkClick.
EventBinding ReadEvent(const LineReader& reader, const std::vector<DefinitionToken>& tokens,
                       int line) {
    if (tokens.size() != 4 || !IsWord(tokens[2], "->") ||
        tokens[1].kind != DefinitionToken::Kind::Word || !IsIdentifier(tokens[3].text) ||
        tokens[3].kind != DefinitionToken::Kind::Word) {
        reader.Fail(Filled(Tr("toolkit", "expected \"on EVENT -> HANDLER\"")));
    }
    return {line, tokens[1].text, tokens[3].text};
}

} // namespace

// Always throws. The Fail methods of LineReader and Setting end here, and their callers count on
// it by carrying on without a return.
void FailDefinition(const std::string& source, int line, const std::string& what) {
    throw EReadError(
        Filled(Tr("toolkit", "Window definition %1, line %2: %3"), source, line, what));
}

void Setting::Fail(const std::string& what) const {
    FailDefinition(source_, line_, Filled(Tr("toolkit", "\"%1\": %2"), key_, what));
}

void Setting::ExpectCount(int count) const {
    if (Count() != count) {
        Fail(Filled(Tr("toolkit", "expected %1 values, given %2"), count, Count()));
    }
}

// Indexes start at 0 but the messages count from 1, so a missing index 0 is reported as value 1.
// The reference returned points into this setting's own values.
const DefinitionToken& Setting::Value(int index, DefinitionToken::Kind kind) const {
    if (index < 0 || index >= Count()) {
        Fail(Filled(Tr("toolkit", "value %1 is missing"), index + 1));
    }
    const DefinitionToken& token = values_[index];
    if (token.kind != kind) {
        Fail(kind == DefinitionToken::Kind::String
                 ? Filled(Tr("toolkit", "value %1 must be a quoted string"), index + 1)
                 : Filled(Tr("toolkit", "value %1 must be a word without quotes"), index + 1));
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
    // from_chars takes no leading plus sign and reports a number out of range, such as 2147483648,
    // as an error. Comparing `end` catches trailing characters, as in 12px.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        Fail(Filled(Tr("toolkit", "\"%1\" is not an integer"), text));
    }
    return value;
}

bool Setting::Boolean(int index) const {
    const std::string& text = Word(index);
    if (text != "yes" && text != "no") {
        Fail(Filled(Tr("toolkit", "expected yes or no, not \"%1\""), text));
    }
    return text == "yes";
}

std::uint8_t Setting::Byte(int index) const {
    const std::string& text = Word(index);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The length check refuses "f" and "123", which from_chars would accept; the end check refuses
    // "0x", where it stops at the x. Two digits give at most 255, so the cast below loses nothing.
    if (text.size() != 2 || error != std::errc() || end != text.data() + text.size()) {
        Fail(Filled(Tr("toolkit", "\"%1\" is not a byte of two hexadecimal digits"), text));
    }
    return static_cast<std::uint8_t>(value);
}

int Setting::Pixels(int index) const {
    // Halves round away from zero: 5 at a scale of 1.5 is 7.5 and gives 8, and -5 gives -8.
    return static_cast<int>(std::lround(Integer(index) * scale_));
}

// Reads line by line: a line that starts without a blank opens a block, and an indented one adds a
// setting or an event to the block opened last. The form block comes first. The first error
// throws, so a half-read definition is never returned.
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
        // The last line may lack a newline; then `end` is npos and all that remains is taken,
        // which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Lines ending in a carriage return and a newline would otherwise carry the return into
        // their last token.
        if (!content.empty() && content.back() == '\r') {
            content.remove_suffix(1);
        }
        const LineReader reader(source, line);
        const std::vector<DefinitionToken> tokens = reader.Tokens(content);
        // A # begins a comment only at the start of a line's first word, indented or not; further
        // along it belongs to a value.
        if (tokens.empty() ||
            (tokens[0].kind == DefinitionToken::Kind::Word && tokens[0].text.starts_with('#'))) {
            continue;
        }
        // The line has at least one token by now, so it has a first character to look at.
        if (!IsBlank(content.front())) {
            const bool isForm = IsWord(tokens[0], "form");
            if (!isForm && !IsWord(tokens[0], "control")) {
                reader.Fail(Filled(Tr("toolkit", "expected a form or a control block, not \"%1\""),
                                   tokens[0].text));
            }
            // `current` is null only until the form block is read, so this one test refuses both a
            // second form and a control before the form.
            if (isForm != (current == nullptr)) {
                reader.Fail(
                    isForm ? Filled(Tr("toolkit", "there is only one form block"))
                           : Filled(Tr("toolkit", "the definition begins with the form block")));
            }
            BlockDefinition block = ReadHeader(reader, tokens, line);
            // The form and its controls share one set of names, so a control cannot take the
            // form's name either.
            if (!names.insert(block.name).second) {
                reader.Fail(Filled(Tr("toolkit", "the name \"%1\" is taken already"), block.name));
            }
            if (isForm) {
                definition.form = std::move(block);
                current = &definition.form;
            } else {
                definition.controls.push_back(std::move(block));
                // push_back may move the controls already stored, so `current` is taken anew from
                // the vector after each one.
                current = &definition.controls.back();
            }
            continue;
        }
        if (!current) {
            reader.Fail(Filled(Tr("toolkit", "a setting outside any block")));
        }
        if (tokens[0].kind != DefinitionToken::Kind::Word) {
            reader.Fail(Filled(Tr("toolkit", "a setting begins with a name without quotes")));
        }
        if (IsWord(tokens[0], "on")) {
            current->events.push_back(ReadEvent(reader, tokens, line));
        } else {
            // The values may be none at all; how many a setting needs is checked when it is
            // applied, through ExpectCount.
            current->settings.emplace_back(source, line, tokens[0].text,
                                           std::vector(tokens.begin() + 1, tokens.end()));
        }
    }
    if (!current) {
        FailDefinition(source, std::max(line, 1),
                       Filled(Tr("toolkit", "the definition has no form block")));
    }
    return definition;
}

WindowDefinition ReadWindowDefinition(const std::string& path) {
    QFile file(ToQString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw EResNotFound(Filled(Tr("toolkit", "Window definition %1 is not found"), path));
    }
    // The size is checked before readAll so that an oversized file is not loaded into memory.
    if (file.size() > kMaxDefinitionBytes) {
        throw EReadError(Filled(Tr("toolkit", "Window definition %1 is too large"), path));
    }
    const QByteArray bytes = file.readAll();
    // The view borrows from `bytes`, which lives until parsing is done; the tokens copy their
    // text, so the definition returned does not depend on it.
    return ParseWindowDefinition(std::string_view(bytes.constData(), bytes.size()), path);
}
