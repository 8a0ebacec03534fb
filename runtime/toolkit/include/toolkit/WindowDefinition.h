// SPDX-License-Identifier: GPL-3.0-or-later
// A window definition as read from its text (docs/window-definition.md): the form's block, then
// one block per control, each with settings and event bindings, each remembering its line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DefinitionToken {
    enum class Kind { Word, String };
    Kind kind;
    std::string text;
};

// One "key value..." line. The accessors throw EReadError naming the line when a value is
// missing or of the wrong form.
class Setting {
public:
    Setting(std::string source, int line, std::string key, std::vector<DefinitionToken> values)
        : source_(std::move(source)), line_(line), key_(std::move(key)),
          values_(std::move(values)) {}

    const std::string& Key() const { return key_; }
    int Line() const { return line_; }
    int Count() const { return static_cast<int>(values_.size()); }

    // Fails unless the line has exactly `count` values.
    void ExpectCount(int count) const;
    // A quoted string, as UTF-8.
    const std::string& String(int index) const;
    // A bare word.
    const std::string& Word(int index) const;
    std::int32_t Integer(int index) const;
    // "yes" or "no".
    bool Boolean(int index) const;
    // A byte written as two hexadecimal digits.
    std::uint8_t Byte(int index) const;
    // A length in design pixels, scaled to the screen.
    int Pixels(int index) const;

    void SetScale(double scale) { scale_ = scale; }
    // An EReadError naming the source and line.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    const DefinitionToken& Value(int index, DefinitionToken::Kind kind) const;

    std::string source_;
    int line_;
    std::string key_;
    std::vector<DefinitionToken> values_;
    double scale_ = 1.0;
};

struct EventBinding {
    int line;
    std::string event;
    std::string handler;
};

struct BlockDefinition {
    int line = 0;
    std::string name;
    std::string kind;
    std::vector<Setting> settings;
    std::vector<EventBinding> events;
};

struct WindowDefinition {
    std::string source;
    BlockDefinition form;
    std::vector<BlockDefinition> controls;
};

// Throws EReadError "Window definition <source>, line N: ..." for text that is not one.
WindowDefinition ParseWindowDefinition(std::string_view text, const std::string& source);
// Reads a file or a Qt resource (":/forms/TFORM1"); EResNotFound when there is none.
WindowDefinition ReadWindowDefinition(const std::string& path);
// An EReadError for `line` of `source`.
[[noreturn]] void FailDefinition(const std::string& source, int line, const std::string& what);
