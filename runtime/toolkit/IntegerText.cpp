// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/IntegerText.h"

#include "toolkit/Exception.h"

#include <optional>
#include <string_view>

namespace {

// Converts text to a signed 32-bit integer. ReadInteger skips leading spaces and lets a prefix
// choose between hexadecimal and decimal; the rest must be digits to the end, so a trailing space
// fails. The readers report failure as an empty optional, and StrToInt alone turns it into an
// exception.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// Hexadecimal digits to the end of the text, at most eight of them significant.
std::optional<std::int32_t> ReadHex(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    int significant = 0;
    for (const char c : digits) {
        const auto digit = HexDigit(c);
        if (!digit) {
            return std::nullopt;
        }
        // Leading zeros do not count: "0x000000001F" has ten digits but two significant ones, and
        // gives 31. After the first other digit, zeros count too.
        if (value != 0 || *digit != 0) {
            if (++significant > 8) {
                return std::nullopt;
            }
        }
        value = (value << 4) | static_cast<std::uint32_t>(*digit);
    }
    // The top bit becomes the sign, so "$FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(value);
}

// An optional sign, then decimal digits to the end of the text, within 32 bits.
std::optional<std::int32_t> ReadDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Checked at each digit, so that a long text stops before the 64-bit sum can overflow.
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::int32_t> ReadInteger(std::string_view text) {
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(start);
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            return ReadHex(text.substr(prefix.size()));
        }
    }
    // A sign is taken only here, so "-$10" fails at the dollar sign.
    return ReadDecimal(text);
}

} // namespace

std::int32_t StrToInt(const std::string& text) {
    if (const auto value = ReadInteger(text)) {
        return *value;
    }
    throw EConvertError("'" + text + "' is not a valid integer value");
}
