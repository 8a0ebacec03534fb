// SPDX-License-Identifier: GPL-3.0-or-later
// Where the reader says a manifest goes wrong: the line and column of the offending value and
// its path, and the keys it ignores, each with the known key nearest in spelling. Each case
// marks the place it expects with '@', which is taken out before the text is read.
#include "CharacterFixtures.h"

#include "charfile/CharacterFile.h"
#include "charfile/ManifestReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testing::HasSubstr;

// A manifest with every kind of object, to be spoilt one way a case.
constexpr const char* kGood = R"({
  "format": 1,
  "name": "Pip",
  "width": 32,
  "height": 40,
  "states": { "showing": "Rest", "idling": ["Rest", "Wave"] },
  "animations": [
    { "name": "Rest", "frames": [{ "duration": 50 }] },
    {
      "name": "Wave",
      "return": "Rest",
      "frames": [
        { "duration": 80, "images": [{ "file": "a.png", "x": 1 }] },
        { "duration": 80, "branches": [{ "to": 0, "percent": 50 }] },
        { "duration": 80, "mouth": { "x": 2, "y": 3 } },
        { "duration": 80, "exit": 1 }
      ]
    }
  ]
}
)";

// What Mark gives back: the text the reader gets, and the place its error or warning must begin
// with or contain.
struct Marked {
    QByteArray text;
    std::string place;
};

// `text` without its '@', and "character.json:LINE:COLUMN" of where the '@' stood.
Marked Mark(QByteArray text) {
    // Only the first '@' counts, so a case may not hold another one before its mark.
    const qsizetype at = text.indexOf('@');
    EXPECT_GE(at, 0) << "no place marked";
    const QByteArray before = text.left(at);
    // On the first line there is no newline before the mark: lastIndexOf gives -1, and the line
    // starts at 0.
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    // Columns count whole characters, not bytes or UTF-16 units. With "名😀" as the name, the 7
    // after "description" is in column 32; counted in bytes it would be in 37, in UTF-16 units in
    // 33. toUcs4 is what makes a surrogate pair one.
    const auto column = QString::fromUtf8(before.mid(lineStart)).toUcs4().size() + 1;
    // The character after the '@' moves into its position, so the place worked out from the text
    // before it is that character's.
    text.remove(at, 1);
    // Lines and columns both start at 1: the mark in "width": @"32" on the manifest's fourth line
    // gives "character.json:4:12".
    return {text, "character.json:" + std::to_string(before.count('\n') + 1) + ":" +
                      std::to_string(column)};
}

// The good manifest with `from` replaced by `to`.
QByteArray Spoilt(const char* from, const char* to) {
    QByteArray text(kGood);
    // Without this check a case whose `from` no longer occurs in kGood would quietly test the good
    // manifest.
    EXPECT_TRUE(text.contains(from)) << from;
    // Every occurrence is replaced, so `from` has to be long enough to occur once: "duration": 80
    // stands in four frames, and only with the "exit" after it does it name the last.
    return text.replace(from, to);
}

// The error, or "read" where there is none, so that one comparison covers both outcomes.
// ReadManifest is given no name for the text here, and its errors then start with
// "character.json", as the places from Mark do.
std::string Refusal(const QByteArray& json) {
    const Expected<charfile::CharacterModel> model = charfile::ReadManifest(json);
    return model ? std::string("read") : model.error();
}

TEST(ManifestPlace, ARefusalNamesTheLineTheColumnAndThePathOfTheValue) {
    struct Case {
        const char* label;
        QByteArray text;
        // What follows the place: the path of the value, then what is wrong with it.
        std::string message;
    };
    // In a path an animation goes by its name, or by its index from 0 where the name is what is
    // missing; frames, images and branches go by index. A missing key has no value to point at, so
    // its object's brace is marked. For keys given again the order of the repeats decides: in x 2,
    // y 3, y 4, x 5, y 6 it is y that repeats first, and its last place, the 6, is told.
    const std::vector<Case> cases{
        {"a duration out of range",
         Spoilt(R"({ "duration": 80, "exit": 1 })", R"({ "duration": @-1, "exit": 1 })"),
         "animations.Wave.frames[3].duration: must be from 0 to 60000, not -1"},
        {"a required key missing, at its object",
         Spoilt(R"({ "name": "Rest", "frames")", R"(@{ "nam": "Rest", "frames")"),
         "animations[0]: the required key \"name\" is missing (is \"nam\" it, misspelt?)"},
        {"an element of the wrong type", Spoilt(R"([{ "file": "a.png", "x": 1 }])", R"([@7])"),
         "animations.Wave.frames[0].images[0]: must be an object"},
        {"a key written with escapes",
         Spoilt(R"({ "to": 0, "percent": 50 })", R"({ "to": 0, "perc\u0065nt": @500 })"),
         "animations.Wave.frames[1].branches[0].percent: must be from 1 to 100, not 500"},
        {"a key given twice, at the second",
         Spoilt(R"("x": 2, "y": 3)", R"("x": 2, "y": 3, @"x": 2)"),
         "animations.Wave.frames[2].mouth.x: the key is given more than once"},
        {"a key given twice, spelt once with an escape",
         Spoilt(R"("x": 2, "y": 3)", R"("x": 2, "y": 3, @"\u0078": 2)"),
         "animations.Wave.frames[2].mouth.x: the key is given more than once"},
        {"two keys given again: the one given again first, at its last place",
         Spoilt(R"("x": 2, "y": 3)", R"("x": 2, "y": 3, "y": 4, "x": 5, @"y": 6)"),
         "animations.Wave.frames[2].mouth.y: the key is given more than once"},
        {"an unknown key given twice",
         Spoilt(R"("width": 32,)", R"("width": 32, "colour": 1, @"colour": 2,)"),
         "colour: the key is given more than once"},
        {"characters of two bytes before it on its line",
         Spoilt(R"("name": "Pip",)", R"("name": "Пипин", "description": @7,)"),
         "description: must be a string"},
        {"characters of three and four bytes before it on its line",
         Spoilt(R"("name": "Pip",)", R"("name": "名😀", "description": @7,)"),
         "description: must be a string"},
        {"escaped quotes and backslashes before it on its line",
         Spoilt(R"("width": 32)", R"("description": "say \"[hi]\" \\", "width": @"32")"),
         "width: must be a whole number from 1 to 1024"},
        {"a state naming a missing animation", Spoilt(R"(["Rest", "Wave"])", R"(["Rest", @"Nap"])"),
         "states.idling[1]: names no animation of the character: \"Nap\""},
        {"a return through a missing animation",
         Spoilt(R"("return": "Rest")", R"("return": @"Gone")"),
         "animations.Wave.return: names no animation of the character: \"Gone\""},
        {"time that does not advance, at the frames",
         Spoilt(R"("frames": [{ "duration": 50 }])",
                R"("frames": @[{ "duration": 0, "branches": [{ "to": 0, "percent": 9 }] }])"),
         "animations.Rest.frames: time does not advance: frames 0 → 0 last 0 ms each and follow "
         "each other in a circle"},
        {"the manifest with a byte order mark",
         "\xEF\xBB\xBF" + Spoilt(R"("width": 32)", R"("width": @"32")"),
         "width: must be a whole number from 1 to 1024"},
        // Where the parser met what it did not expect.
        {"text that is not JSON", Spoilt(R"("height": 40,)", R"("height" @40,)"),
         "the manifest is not JSON: a colon is missing after a key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Marked marked = Mark(c.text);
        // The whole error is compared, so extra text before or after it fails the case too.
        EXPECT_EQ(Refusal(marked.text), marked.place + ": " + c.message);
    }
    // The unspoilt manifest must be read, or the refusals above could come from a fault all the
    // cases share.
    EXPECT_EQ(Refusal(kGood), "read");
}

// The manifest is well formed by itself here; that an image is missing shows only against the
// archive's entries, so this goes through CharacterFile and not ReadManifest.
TEST(ManifestPlace, AReferenceToAMissingFileIsPlacedAtTheKeyThatNamesIt) {
    const Marked marked = Mark(Spoilt(R"("file": "a.png")", R"("file": @"b.png")"));
    // The archive holds a.png, while the manifest now asks for b.png.
    const auto refused = charfile::CharacterFile::FromBytes(
        fixture::Zip({{"character.json", marked.text}, {"a.png", fixture::Png(2, 2, Qt::red)}}),
        "Pip.acs");
    ASSERT_FALSE(refused);
    // Only a part is matched, because the error has more text in front of the manifest's place.
    EXPECT_THAT(refused.error(), HasSubstr(": " + marked.place +
                                           ": animations.Wave.frames[0].images[0].file: names a "
                                           "missing image \"b.png\""));
}

// Three keys are spoilt in one text. Unlike most refusals, which point at the value, these
// warnings point at the key.
TEST(ManifestPlace, UnknownKeysAreToldOfInTheirOrderWithTheNearestKnownKey) {
    // This place stays right through the later edits: they add no newline and touch other lines.
    const Marked sates = Mark(Spoilt(R"("states": {)", R"(@"sates": {)"));
    QByteArray text = sates.text;
    // Each Mark takes its '@' out before the next edit puts one in, so there is one mark at a
    // time. The key differs from the known one only in its capital.
    const Marked duraton =
        Mark(text.replace(R"({ "duration": 80, "exit": 1 })", R"({ "duration": 80, @"Exit": 1 })"));
    text = duraton.text;
    const Marked colour =
        Mark(text.replace(R"("width": 32,)", R"("width": 32, @"colour": "red",)"));
    std::vector<std::string> warnings;
    const auto model = charfile::ReadManifest(colour.text, "character.json", &warnings);
    ASSERT_TRUE(model) << model.error();
    // The near spelling is only suggested: what stands under "sates" is not taken as the states.
    EXPECT_TRUE(model->states.idling.empty()) << "a misspelt key is ignored";
    EXPECT_EQ(
        warnings,
        (std::vector<std::string>{
            colour.place + ": colour: unknown key, ignored",
            sates.place + ": sates: unknown key, ignored (did you mean \"states\"?)",
            duraton.place + ": animations.Wave.frames[3].Exit: unknown key, ignored (did you mean "
                            "\"exit\"?)",
        }));

    // A manifest with known keys only must give no warning at all.
    std::vector<std::string> none;
    ASSERT_TRUE(charfile::ReadManifest(kGood, "character.json", &none));
    EXPECT_THAT(none, testing::IsEmpty());
}

TEST(ManifestPlace, PastTwentyUnknownKeysOnlyHowManyMoreAreCounted) {
    QByteArray many;
    for (int i = 0; i < 25; ++i) {
        // One key a line, each with its comma, so the block can stand between two keys of the
        // manifest.
        many += "\"extra" + QByteArray::number(i) + "\": " + QByteArray::number(i) + ",\n";
    }
    std::vector<std::string> warnings;
    ASSERT_TRUE(charfile::ReadManifest(Spoilt(R"("format": 1,)", "\"format\": 1,\n" + many),
                                       "pip/character.json", &warnings));
    // Twenty warnings name a key and one more counts the other 5 of the 25. This must hold before
    // front and back are used.
    ASSERT_EQ(warnings.size(), 21u);
    EXPECT_EQ(warnings.front(), "pip/character.json:3:1: extra0: unknown key, ignored");
    EXPECT_EQ(warnings.back(), "pip/character.json: 5 more unknown keys, ignored");
}

// Text that is not JSON is refused where reading it stopped; where the text ends too soon, at
// its last character.
TEST(ManifestSyntax, TextThatIsNotJsonIsRefusedWhereItStops) {
    struct Case {
        const char* label;
        QByteArray text;
        const char* problem;
    };
    // Ends just after the first "Wave", inside the "idling" list; the 6 is the length of the word
    // with its quotes.
    const QByteArray cut = QByteArray(kGood).left(QByteArray(kGood).indexOf("\"Wave\"") + 6);
    // In the list cut short the last quote is taken off and put back behind the mark, as the place
    // expected is the last character there is. A malformed number is marked where it stops being
    // one, as at the 3 of 032, but one too large at its start. Cases with raw bytes use ordinary
    // literals, since a raw literal would keep \xC0 as four characters.
    const std::vector<Case> cases{
        {"a missing comma", Spoilt(R"("width": 32,)", R"("width": 32 @"depth": 1,)"),
         "a comma is missing between values"},
        {"a list cut short", cut.left(cut.size() - 1) + "@\"", "a list is not closed"},
        {"an object cut short", R"({"format": 1@,)", "an object is not closed"},
        {"a string cut short", R"({"name": "Pi@p)", "a string is not closed"},
        {"a misspelt literal", Spoilt(R"("width": 32)", R"("width": @tru)"),
         "a value is not one JSON has"},
        {"a comma before the end of a list", Spoilt(R"("Wave"])", R"("Wave", @])"),
         "a value is not one JSON has"},
        {"a key that is no string", Spoilt(R"("width": 32)", R"(@width: 32)"),
         "a value is not one JSON has"},
        {"a number with a leading zero", Spoilt(R"("width": 32)", R"("width": 0@32)"),
         "a number is not written as JSON writes one"},
        {"a fraction with no digits", Spoilt(R"("width": 32)", R"("width": 32.@)"),
         "a number is not written as JSON writes one"},
        {"a number too large for any", Spoilt(R"("width": 32)", R"("width": @1e999)"),
         "a number is not written as JSON writes one"},
        {"an escape JSON does not have", Spoilt(R"("Pip")", R"("P@\ip")"),
         "a string holds a character JSON does not allow"},
        {"half of a surrogate pair", Spoilt(R"("Pip")", R"("Pip@\ud83d")"),
         "a string holds a character JSON does not allow"},
        {"an overlong UTF-8 sequence", Spoilt(R"("Pip")", "\"Pi@\xC0\xAFp\""),
         "a string holds a character JSON does not allow"},
        {"an encoded surrogate", Spoilt(R"("Pip")", "\"Pi@\xED\xA0\x80p\""),
         "a string holds a character JSON does not allow"},
        {"more after the object", QByteArray(kGood) + "@]", "there is more text after its end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Marked marked = Mark(c.text);
        EXPECT_EQ(Refusal(marked.text),
                  marked.place + ": the manifest is not JSON: " + std::string(c.problem));
    }
}

// The limits are counted as the text is read, brackets in strings not among them, and a text
// past one is refused as that, also where it is cut short past it or is no object.
TEST(ManifestLimits, AreCountedOutsideStringsAndToldBeforeTheRest) {
    // Unclosed brackets make a text that is both too deep and cut short, to see which of the two
    // is told.
    const auto nested = [](int levels, bool closed) {
        return QByteArray(levels, '[') + QByteArray(closed ? levels : 0, ']');
    };
    // A list of empty lists that makes the manifest hold `containers` arrays and objects.
    const auto crowded = [](int containers) {
        const QByteArray good(kGood);
        QByteArray lists = "[";
        // kGood has 12 braces and 6 brackets that open, none of them in a string, and the outer
        // list is one more: for 262144 the loop starts at 19 and adds 262125 empty lists.
        for (qsizetype i = good.count('{') + good.count('[') + 1; i < containers; ++i) {
            lists += "[],";
        }
        // Takes off the last comma, which JSON does not allow before a closing bracket; it relies
        // on the loop having run at least once.
        lists.chop(1);
        return Spoilt(R"("width": 32,)", "\"width\": 32, \"many\": " + lists + "],");
    };
    const auto sized = [](qsizetype bytes) {
        QByteArray text(kGood);
        // Spaces before the closing brace keep the text valid JSON while bringing it to exactly
        // `bytes`.
        return text.insert(text.lastIndexOf('}'), QByteArray(bytes - text.size(), ' '));
    };
    // Errors about a limit name the manifest but no line or column, so these cases carry no '@'.
    const std::string deep = "character.json: the manifest nests deeper than 32 levels (the limit)";
    const std::string many =
        "character.json: the manifest holds more than 262144 lists and objects (the limit)";
    struct Case {
        const char* label;
        QByteArray text;
        std::string result;
    };
    // The manifest's own object is the first level: 31 nested lists reach 32, and 32 lists go past
    // it. The 40 brackets in the description would be far too deep if those in strings counted.
    const std::vector<Case> cases{
        {"32 levels, the limit",
         Spoilt(R"("width": 32,)", "\"width\": 32, \"deep\": " + nested(31, true) + ","), "read"},
        {"33 levels",
         Spoilt(R"("width": 32,)", "\"width\": 32, \"deep\": " + nested(32, true) + ","), deep},
        {"33 levels, cut short", "{\"format\": 1, \"deep\": " + nested(32, false), deep},
        {"33 levels of lists, no object", nested(33, true), deep},
        {"brackets, braces and escaped quotes in a string",
         Spoilt(R"("name": "Pip",)", "\"name\": \"Pip\", \"description\": \"\\\"" +
                                         nested(40, false) + "\\\\\\\"{{{{\","),
         "read"},
        {"262,144 lists and objects, the limit", crowded(262144), "read"},
        {"262,145 lists and objects", crowded(262145), many},
        {"4 MiB, the limit", sized(4 << 20), "read"},
        {"a byte more than 4 MiB", sized((4 << 20) + 1),
         "character.json: the manifest is larger than 4 MiB (the limit)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Refusal(c.text), c.result);
    }
}

TEST(ManifestSyntax, ValuesAreReadAsJsonWritesThem) {
    struct Case {
        const char* label;
        const char* from;
        const char* to;
        // Looks at the value in the model, as being read without an error does not show that it
        // was read right.
        std::function<bool(const charfile::CharacterModel&)> read;
    };
    using Model = charfile::CharacterModel;
    // 3.20E+1 is 32 and passes as a whole number. 1e-400 is too small for a double and becomes 0,
    // whereas 1e999, too large, is refused in the syntax cases above. animations[1] is "Wave",
    // whose first frame has the image with the "x".
    const std::vector<Case> cases{
        {"escapes and a surrogate pair", R"("Pip")", R"("P\u0069p \ud83d\ude00 \/\"")",
         [](const Model& m) { return m.name == "Pip 😀 /\""; }},
        {"characters of four bytes count as two", R"("Pip")", "\"\xF0\x9F\x98\x80\"",
         [](const Model& m) { return m.name == "😀"; }},
        {"a fraction and an exponent", R"("width": 32)", R"("width": 3.20E+1)",
         [](const Model& m) { return m.width == 32; }},
        {"a number too small to tell from 0", R"("x": 1)", R"("x": 1e-400)",
         [](const Model& m) { return m.animations[1].frames[0].layers[0].x == 0; }},
        {"minus zero", R"("x": 1)", R"("x": -0)",
         [](const Model& m) { return m.animations[1].frames[0].layers[0].x == 0; }},
        {"a byte order mark and space around", "{\n  \"format\"", "\xEF\xBB\xBF \t\r\n{\"format\"",
         [](const Model& m) { return m.format == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Expected<charfile::CharacterModel> model =
            charfile::ReadManifest(Spoilt(c.from, c.to));
        ASSERT_TRUE(model) << model.error();
        EXPECT_TRUE(c.read(*model));
    }
}

} // namespace
