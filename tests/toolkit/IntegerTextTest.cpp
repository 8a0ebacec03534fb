// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/IntegerText.h"
#include "toolkit/Exception.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks StrToInt against a table of texts. Each row carries a text and either the number it must
// read as or nothing, and the one parameterised test branches on that: it compares the result, or
// expects an EConvertError whose message quotes the text. Rows share no state, so a new rule needs
// only a new row.
struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> value; // nothing: not a valid integer
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntegerCase. The quotes keep texts that differ only in spaces, such as " 1" and "1 ", apart in
// the output.
void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\"";
}

class StrToIntTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(StrToIntTest, ReadsOrRefusesWithTheWholeText) {
    const IntegerCase& c = GetParam();
    // This asks whether a value is present, not whether it is nonzero: the row {"0", 0} holds a
    // value and is compared here.
    if (c.value) {
        EXPECT_EQ(StrToInt(c.text), *c.value);
        return;
    }
    try {
        StrToInt(c.text);
        // Reached only when StrToInt returned instead of throwing.
        FAIL() << "accepted";
    } catch (const EConvertError& failure) {
        // The whole message is compared, and the text appears in it untrimmed: "1 " must give "'1
        // ' is not a valid integer value".
        EXPECT_EQ(failure.Message(), std::string("'") + c.text + "' is not a valid integer value");
    }
}

// The two bases have different limits. Decimal is checked as a signed number, so "2147483648" is
// refused, while "$80000000", the same magnitude, is taken as a bit pattern and gives INT32_MIN.
// Leading zeros count toward no limit in either base.
INSTANTIATE_TEST_SUITE_P(
    Rules, StrToIntTest,
    ::testing::Values(
        // decimal, signs, leading zeros
        IntegerCase{"0", 0}, IntegerCase{"-0", 0}, IntegerCase{"+5", 5}, IntegerCase{"007", 7},
        IntegerCase{"123", 123}, IntegerCase{"-123", -123},
        // 32-bit limits
        IntegerCase{"2147483647", 2147483647}, IntegerCase{"-2147483648", INT32_MIN},
        IntegerCase{"2147483648", std::nullopt}, IntegerCase{"-2147483649", std::nullopt},
        IntegerCase{"+2147483648", std::nullopt}, IntegerCase{"99999999999999999999", std::nullopt},
        IntegerCase{"0000000000002147483647", 2147483647},
        // leading spaces only; nothing after the digits
        IntegerCase{"  42", 42}, IntegerCase{" 1", 1}, IntegerCase{"1 ", std::nullopt},
        IntegerCase{"\t1", std::nullopt}, IntegerCase{"1\t", std::nullopt}, IntegerCase{"  -7", -7},
        IntegerCase{"- 7", std::nullopt},
        // nothing to read
        IntegerCase{"", std::nullopt}, IntegerCase{" ", std::nullopt},
        IntegerCase{"   ", std::nullopt}, IntegerCase{"-", std::nullopt},
        IntegerCase{"+", std::nullopt}, IntegerCase{"+-1", std::nullopt},
        IntegerCase{"--1", std::nullopt}, IntegerCase{"1a", std::nullopt},
        IntegerCase{"1.0", std::nullopt}, IntegerCase{"1e3", std::nullopt},
        // hexadecimal prefixes, either case of digits
        IntegerCase{"$1F", 31}, IntegerCase{"$1f", 31}, IntegerCase{"x1F", 31},
        IntegerCase{"X1F", 31}, IntegerCase{"0x1F", 31}, IntegerCase{"0X1f", 31},
        IntegerCase{" $10", 16}, IntegerCase{"$0", 0},
        // hexadecimal is a 32-bit pattern of at most eight significant digits
        IntegerCase{"$FFFFFFFF", -1}, IntegerCase{"$80000000", INT32_MIN},
        IntegerCase{"$7FFFFFFF", 2147483647}, IntegerCase{"$100000000", std::nullopt},
        IntegerCase{"0x123456789", std::nullopt}, IntegerCase{"$00000000FFFFFFFF", -1},
        IntegerCase{"$000000001", 1},
        // a prefix alone, a sign before a prefix, a bad digit, a second prefix
        IntegerCase{"$", std::nullopt}, IntegerCase{"0x", std::nullopt},
        IntegerCase{"x", std::nullopt}, IntegerCase{"-0x10", std::nullopt},
        IntegerCase{"+$10", std::nullopt}, IntegerCase{"-$1", std::nullopt},
        IntegerCase{"$1G", std::nullopt}, IntegerCase{"$$1", std::nullopt},
        IntegerCase{"0x0x1", std::nullopt}, IntegerCase{"$1 ", std::nullopt},
        IntegerCase{"00x1", std::nullopt}, IntegerCase{"$-1", std::nullopt}));

} // namespace
