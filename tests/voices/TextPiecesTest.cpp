// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/TextPieces.h"

#include <gtest/gtest.h>

namespace voices {
namespace {

using namespace std::literals;

// Checks the two steps that prepare text for an engine: cutting it into pieces, and turning a
// piece into UTF-8 with tables that lead back to the original offsets. Pieces are offset ranges
// into the text, and this helper turns them into strings so that the cases can be read; the long
// text test looks at the offsets themselves. The tables for code points and bytes matter because
// an engine's positions must be mapped to UTF-16 units of the whole text.
std::vector<std::u16string> PieceTexts(std::u16string_view text, std::size_t maxLength) {
    std::vector<std::u16string> out;
    for (const TextPiece& p : SplitIntoPieces(text, maxLength)) {
        out.emplace_back(text.substr(p.begin, p.end - p.begin));
    }
    return out;
}

TEST(SplitIntoPieces, CutsAtSentencesAndLongRunsAtSpaces) {
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t maxLength;
        std::vector<std::u16string> pieces;
    };
    // With limit 9 the first run could reach "aaa bbb c", so it is cut back to the blank at 7 and
    // the next piece starts at 8. With limit 3 the emoji occupies units 2 and 3, so a cut at 3
    // would split it; the piece ends at 2 instead.
    const std::vector<Case> cases{
        {"empty", u"", 400, {}},
        {"blank", u" \n\t ", 400, {}},
        {"one sentence", u"  Hello there  ", 400, {u"Hello there"}},
        {"sentences", u"One. Two! Three? Four", 400, {u"One.", u"Two!", u"Three?", u"Four"}},
        {"a dot inside a word stays", u"Version 1.5 is out.", 400, {u"Version 1.5 is out."}},
        {"lines", u"first line\nsecond line", 400, {u"first line", u"second line"}},
        {"long run cut at a space", u"aaa bbb ccc ddd", 9, {u"aaa bbb", u"ccc ddd"}},
        {"no space: cut at the limit", u"abcdefgh", 3, {u"abc", u"def", u"gh"}},
        {"a surrogate pair is not cut", u"ab\U0001F600cd", 3, {u"ab", u"\U0001F600c", u"d"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PieceTexts(c.text, c.maxLength), c.pieces) << c.name;
    }
}

TEST(SplitIntoPieces, CoversALongTextInBoundedPieces) {
    std::u16string text;
    for (int i = 0; i < 1000; ++i) {
        text += u"word ";
    }
    const auto pieces = SplitIntoPieces(text, 400);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().begin, 0u);
    // The text is 5000 units long and ends in a blank, which no piece includes: the last one ends
    // at 4999.
    EXPECT_EQ(pieces.back().end, text.size() - 1);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_LE(pieces[i].end - pieces[i].begin, 400u);
        if (i > 0) {
            EXPECT_EQ(pieces[i].begin, pieces[i - 1].end + 1) << "nothing but the blank skipped";
        }
    }
}

TEST(ToEngineText, MapsCodePointsAndBytesBackToTheText) {
    // Offsets 2..: "П" (1 unit, 2 bytes), a CJK letter past the basic plane (2 units, 4 bytes),
    // NUL, a lone surrogate.
    const std::u16string text = u"x П\U00020000\0\xD800z"s;
    // The range starts at 2, yet the offsets count from the start of the whole text. The s suffix
    // keeps the NUL from ending the string.
    const EngineText engine = ToEngineText(text, {2, text.size()});
    EXPECT_EQ(engine.utf8, "\xD0\x9F\xF0\xA0\x80\x80 \xEF\xBF\xBDz");
    // One entry for each code point and a last one for the end, 8. NUL became a blank and the lone
    // surrogate U+FFFD, but both keep their own offsets, 5 and 6.
    EXPECT_EQ(engine.offsetOfCodePoint, (std::vector<std::size_t>{2, 3, 5, 6, 7, 8}));
    // A character's offset is repeated for each of its bytes: 11 bytes and the end make 12
    // entries.
    EXPECT_EQ(engine.offsetOfByte, (std::vector<std::size_t>{2, 2, 3, 3, 3, 3, 5, 6, 6, 6, 7, 8}));
}

TEST(ToEngineText, PicturesAndTheirModifiersBecomeBlanks) {
    // A thumb with a skin tone, a joined family, a heart with a variation selector, a flag tag.
    const std::u16string text = u"a\U0001F44D\U0001F3FDb\U0001F468\u200D\U0001F469c\u2764\uFE0Fd"
                                u"\U000E0067e"s;
    const EngineText engine = ToEngineText(text, {0, text.size()});
    // Each code point gives one blank, joiners and modifiers included: two for the thumb, three
    // for the family, two for the heart, one for the tag.
    EXPECT_EQ(engine.utf8, "a  b   c  d e");
    EXPECT_EQ(engine.offsetOfCodePoint.back(), text.size());
}

TEST(ToEngineText, SymbolsStandApartWhereAsked) {
    struct Case {
        const char* name;
        std::u16string text;
        std::string apart;
        std::vector<std::size_t> offsets;
    };
    // The blank before a symbol takes the symbol's offset and the blank after it the offset
    // behind: in "x==" the first "=" gives 1, 1, 2. The symbol past the basic plane is two units
    // long, so its trailing blank maps to 3.
    const std::vector<Case> cases{
        {"a symbol inside a word", u"x==", "x =  = ", {0, 1, 1, 2, 2, 2, 3, 3}},
        {"quotes and a backslash", u"a\"b\\", "a \" b \\ ", {0, 1, 1, 2, 2, 3, 3, 4, 4}},
        {"words and sentences keep their marks", u"don\u2019t, re-do!", "don\u2019t, re-do!", {}},
        {"letters, digits and marks of any script",
         u"\u0928\u092E\u0947 3.5 e\u0301",
         "\u0928\u092E\u0947 3.5 e\u0301",
         {}},
        {"a symbol past the basic plane", u"a\U0001D6C1b", "a \U0001D6C1 b", {0, 1, 1, 3, 3, 4}},
    };
    for (const Case& c : cases) {
        const EngineText engine = ToEngineText(c.text, {0, c.text.size()}, Symbols::Apart);
        EXPECT_EQ(engine.utf8, c.apart) << c.name;
        // An empty list means the row checks only the text, not that no offsets are expected.
        if (!c.offsets.empty()) {
            EXPECT_EQ(engine.offsetOfCodePoint, c.offsets) << c.name;
        }
    }
    EXPECT_EQ(ToEngineText(u"x==", {0, 3}).utf8, "x==") << "as given unless asked";
}

} // namespace
} // namespace voices
