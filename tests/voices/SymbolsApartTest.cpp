// SPDX-License-Identifier: GPL-3.0-or-later
// Texts on which espeak-ng 1.51, given them as they are, writes through a pointer it never set
// (a symbol inside a word, in a language whose rules have no group for it): spoken whole, with
// their words where they stand. Without the symbols set apart the first crashes a build with
// AddressSanitizer; the others leave uninitialised reads under valgrind.
#include "voices/SynthesizeToPcm.h"

#include <gtest/gtest.h>

namespace voices {
namespace {

TEST(SymbolsApart, TextsThatBrokeTheEngineAreSpokenWhole) {
    struct Case {
        const char* language;
        std::u16string text;
    };
    const std::vector<Case> cases{
        {"hi", u"<break time='3s'/> \\map=\"x\"=\"y\"\\ читать"},
        {"hi", u"x== 2e&bb"},
        {"as", u"x\"="},
        {"om", u"0)({2-={["},
        {"ky", u"zz==yy"},
        {"smj", u"1y\\m"},
    };
    for (const Case& c : cases) {
        const Pcm pcm = SynthesizeToPcm(c.text, {"espeak-ng", "", c.language});
        EXPECT_FALSE(pcm.samples.empty()) << c.language;
        for (const WordMark& w : pcm.words) {
            EXPECT_LE(w.begin, w.end) << c.language;
            EXPECT_LE(w.end, c.text.size()) << c.language;
        }
    }
}

} // namespace
} // namespace voices
