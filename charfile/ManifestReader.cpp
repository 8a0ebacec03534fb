// SPDX-License-Identifier: GPL-3.0-or-later
#include "charfile/ManifestReader.h"

#include "Error.h"
#include "JsonTree.h"
#include "ManifestCycles.h"
#include "ManifestValues.h"
#include "charfile/Vocabulary.h"

#include "translation/Tr.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace charfile {
namespace {

using translation::Filled;
using translation::Tr;

// Unknown keys told of one by one; past these, only how many more.
constexpr std::size_t kMostWarnings = 20;

// What the parse found wrong with the text: a limit it is past, or how it is not JSON.
std::string Explained(JsonProblem problem) {
    // The empty text after the switch is reached only by a value that has no case here.
    switch (problem) {
    case JsonProblem::UnterminatedObject:
        return Filled(Tr("charfile", "an object is not closed"));
    case JsonProblem::MissingColon:
        return Filled(Tr("charfile", "a colon is missing after a key"));
    case JsonProblem::UnterminatedArray:
        return Filled(Tr("charfile", "a list is not closed"));
    case JsonProblem::MissingComma:
        return Filled(Tr("charfile", "a comma is missing between values"));
    case JsonProblem::IllegalValue:
        return Filled(Tr("charfile", "a value is not one JSON has"));
    case JsonProblem::IllegalNumber:
        return Filled(Tr("charfile", "a number is not written as JSON writes one"));
    case JsonProblem::IllegalString:
        return Filled(Tr("charfile", "a string holds a character JSON does not allow"));
    case JsonProblem::UnterminatedString:
        return Filled(Tr("charfile", "a string is not closed"));
    case JsonProblem::GarbageAtEnd:
        return Filled(Tr("charfile", "there is more text after its end"));
    case JsonProblem::TooLarge:
        // The shift by 20 divides by 1048576 and rounds down, so 16777216 bytes are told as 16
        // MiB.
        return Filled(Tr("charfile", "the manifest is larger than %1 MiB (the limit)"),
                      limits::kManifestBytes >> 20);
    case JsonProblem::TooDeep:
        return Filled(Tr("charfile", "the manifest nests deeper than %1 levels (the limit)"),
                      limits::kManifestDepth);
    case JsonProblem::TooManyContainers:
        return Filled(Tr("charfile", "the manifest holds more than %1 lists and objects "
                                     "(the limit)"),
                      limits::kManifestContainers);
    }
    return {};
}

// These three are told without a place in the text; CheckText locates the other problems at the
// offset the parse gives.
bool IsLimit(JsonProblem problem) {
    return problem == JsonProblem::TooLarge || problem == JsonProblem::TooDeep ||
           problem == JsonProblem::TooManyContainers;
}

// Accepts parts joined by hyphens: first 2 to 8 ASCII letters, then parts of 1 to 8 letters or
// digits. "ru-RU" passes; "e", "1a" and "en_US" do not.
bool IsLanguageTag(const std::string& tag) {
    if (tag.empty() || tag.size() > static_cast<std::size_t>(limits::kVoiceLength)) {
        return false;
    }
    std::size_t part = 0;
    bool first = true;
    // Runs one step past the last character, so that the end of the tag closes its last part by
    // the same check as a hyphen does. The end is tested before `tag[i]` is looked at.
    for (std::size_t i = 0; i <= tag.size(); ++i) {
        if (i == tag.size() || tag[i] == '-') {
            // A count of 0 means a hyphen at the start, at the end or next to another: "en-"
            // closes "en" with 2, then reaches the end with 0.
            if (part == 0 || part > 8 || (first && part < 2)) {
                return false;
            }
            part = 0;
            first = false;
            continue;
        }
        const char c = tag[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && !first)) {
            return false;
        }
        ++part;
    }
    return true;
}

// Reads one frame and throws ManifestError at the first value that does not fit. The whole list is
// passed in, not just the element, because branches and exits are checked against its length.
Frame ReadFrame(const ManifestObject& animation, const ManifestList& frames, int index) {
    const ManifestObject object = animation.ObjectAt(frames, index, "frames");
    // The highest index a jump may name: with 4 frames, "to" and "exit" take 0 to 3. Frames not
    // read yet can be named, since only the count matters.
    const int last = static_cast<int>(frames.size()) - 1;
    Frame frame;
    frame.durationMs = object.Integer("duration", 0, limits::kDurationMs);
    // A missing list and an empty one both leave the frame without layers. Layers keep the order
    // of the list, and an offset left out is 0.
    if (const auto images = object.OptionalArray("images", 0, limits::kLayersPerFrame)) {
        for (int i = 0; i < images->size(); ++i) {
            const ManifestObject layer = object.ObjectAt(*images, i, "images");
            frame.layers.push_back(
                {layer.EntryName("file"),
                 layer.OptionalInteger("x", -limits::kOffset, limits::kOffset).value_or(0),
                 layer.OptionalInteger("y", -limits::kOffset, limits::kOffset).value_or(0)});
        }
    }
    frame.sound = object.OptionalEntryName("sound").value_or("");
    // The mouth may be left out as a whole, but once it is there both coordinates are required.
    if (const auto mouth = object.OptionalObject("mouth")) {
        frame.mouth = MouthPosition{mouth->Integer("x", -limits::kOffset, limits::kOffset),
                                    mouth->Integer("y", -limits::kOffset, limits::kOffset)};
    }
    if (const auto branches = object.OptionalArray("branches", 0, limits::kBranchesPerFrame)) {
        // Each chance is already held to 1 to 100, so only the sum is left to check: 60 and 40
        // pass, 60 and 50 make 110 and are refused. A sum below 100 is accepted.
        int sum = 0;
        for (int i = 0; i < branches->size(); ++i) {
            const ManifestObject branch = object.ObjectAt(*branches, i, "branches");
            frame.branches.push_back(
                {branch.Integer("to", 0, last), branch.Integer("percent", 1, 100)});
            sum += frame.branches.back().percent;
        }
        if (sum > 100) {
            object.Fail("branches",
                        Filled(Tr("charfile", "the chances add up to %1%, more than 100%"), sum));
        }
    }
    frame.exitFrame = object.OptionalInteger("exit", 0, last);
    return frame;
}

// `framesInAll` is the caller's running total over the animations read so far; this call adds its
// own frames to it.
Animation ReadAnimation(const ManifestObject& root, const ManifestList& animations, int index,
                        int& framesInAll) {
    // The name is read while the object is still known by its index, so a bad name is reported at
    // "animations[2].name". From `Named` on, problems are reported under the name, as in
    // "animations.Wave.frames".
    const ManifestObject numbered = root.ObjectAt(animations, index, "animations");
    Animation animation;
    animation.name = numbered.String("name", 1, limits::kNameLength);
    const ManifestObject object = numbered.Named(animation.name);
    const ManifestList frames = object.Array("frames", 1, limits::kFramesPerAnimation);
    // The total is checked before any frame is read or room reserved for it. As it is checked
    // after every animation, it passes the limit by no more than one animation's frames before the
    // refusal.
    framesInAll += static_cast<int>(frames.size());
    if (framesInAll > limits::kFramesInAll) {
        object.Fail("frames", Filled(Tr("charfile", "the animations hold more than %1 frames "
                                                    "in all (the limit)"),
                                     limits::kFramesInAll));
    }
    // Kept as a name and not looked up here, since it may belong to an animation further down the
    // list; ResolveReturns does that once all are read.
    animation.returnAnimation =
        object.OptionalString("return", 1, limits::kNameLength).value_or("");
    // An animation without "return" cannot be caught here: its `returnAnimation` is empty, while a
    // name needs at least one character.
    if (animation.returnAnimation == animation.name) {
        object.Fail("return", Filled(Tr("charfile", "an animation cannot return through itself")));
    }
    animation.frames.reserve(static_cast<std::size_t>(frames.size()));
    for (int i = 0; i < frames.size(); ++i) {
        animation.frames.push_back(ReadFrame(object, frames, i));
    }
    return animation;
}

// `path` is the place of the reference, not of an animation: the message points at the key or
// element that holds the unknown name.
[[noreturn]] void FailMissingAnimation(const ManifestPath& path, const std::string& name) {
    throw ManifestError(
        path, Filled(Tr("charfile", "names no animation of the character: %1"), Quoted(name)));
}

// An absent key gives an empty name, which is not looked up. The lookup needs `model.animations`
// complete, so this must run after the animations are read.
std::string StateName(const ManifestObject& states, const char* key, const CharacterModel& model) {
    std::string name = states.OptionalString(key, 1, limits::kNameLength).value_or("");
    if (!name.empty() && model.Find(name) == nullptr) {
        FailMissingAnimation(states.Path().Key(key), name);
    }
    return name;
}

// Order and repeated names are kept as the list gives them. StringAt sets no bounds on length, so
// the lookup is what turns away an empty or overlong name; the refusal points at the element, not
// the whole list.
std::vector<std::string> StateNames(const ManifestObject& states, const char* key,
                                    const CharacterModel& model) {
    std::vector<std::string> names;
    if (const auto list = states.OptionalArray(key, 0, limits::kAnimations)) {
        for (int i = 0; i < list->size(); ++i) {
            names.push_back(states.StringAt(*list, i, key));
            if (model.Find(names.back()) == nullptr) {
                FailMissingAnimation(states.Path().Key(key).Index(i), names.back());
            }
        }
    }
    return names;
}

// Without "states" the model keeps the values it was built with. Otherwise every key of both
// tables is asked, and an absent one writes an empty name or an empty list.
void ReadStates(const ManifestObject& root, CharacterModel& model) {
    const auto states = root.OptionalObject("states");
    if (!states) {
        return;
    }
    for (const StateKey& state : kStateKeys) {
        // `state.animation` is a pointer to a member, so a table entry ties a key to the field it
        // fills, and this loop needs no case for each state.
        model.states.*state.animation = StateName(*states, state.key, model);
    }
    for (const StateListKey& state : kStateListKeys) {
        model.states.*state.animations = StateNames(*states, state.key, model);
    }
}

// Mouth images come all together or not at all: one key present makes the rest required.
void ReadMouths(const ManifestObject& root, CharacterModel& model) {
    const auto mouths = root.OptionalObject("mouths");
    if (!mouths) {
        return;
    }
    bool any = false;
    // `Has` stands before `any`, so it is called for every key even after one is found. This notes
    // them all as asked before the required reads below; otherwise a correct key further down
    // could be offered as the misspelling of a missing one.
    for (const char* key : kMouthKeys) {
        any = mouths->Has(key) || any;
    }
    if (!any) {
        return;
    }
    // The images are pushed in the order of `kMouthKeys`, so an index in `model.mouths` is an
    // index in that table.
    for (const char* key : kMouthKeys) {
        model.mouths.push_back(mouths->EntryName(key));
    }
}

// The entry name is checked as written, slash included, and trimmed only afterwards. An absent key
// leaves the folder empty.
void ReadImages2x(const ManifestObject& root, CharacterModel& model) {
    std::string folder = root.OptionalEntryName("images2x").value_or("");
    // A folder may be written as its entry is, with one slash at its end.
    if (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    model.images2x = std::move(folder);
}

// Run once the list is complete, so that an animation can return through one that stands after it.
void ResolveReturns(const CharacterModel& model) {
    for (std::size_t i = 0; i < model.animations.size(); ++i) {
        const Animation& animation = model.animations[i];
        if (!animation.returnAnimation.empty() &&
            model.Find(animation.returnAnimation) == nullptr) {
            FailMissingAnimation(AnimationPath(static_cast<int>(i), animation.name).Key("return"),
                                 animation.returnAnimation);
        }
    }
}

// A refusal of the manifest's text as a whole: past a limit, empty, not an object, not JSON. A
// limit is told first, wherever the parse met it; then an empty text or one that is not an
// object, whatever else is wrong with it.
void CheckText(const QByteArray& json, const std::string& manifestName,
               const Expected<JsonTree, JsonFailure>& tree) {
    if (!tree && IsLimit(tree.error().problem)) {
        throw CharacterFileError(manifestName + ": " + Explained(tree.error().problem));
    }
    // A text that is JSON but no object is told apart from one that is no JSON.
    const qsizetype start = json.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Starts after a UTF-8 byte order mark, if there is one, and skips the four characters JSON
    // counts as white space. A text of nothing else is told as empty.
    const auto opening = std::find_if(json.begin() + start, json.end(), [](char c) {
        return c != ' ' && c != '\t' && c != '\r' && c != '\n';
    });
    if (opening == json.end()) {
        throw CharacterFileError(manifestName + ": " +
                                 Filled(Tr("charfile", "the manifest is empty")));
    }
    if (*opening != '{') {
        throw CharacterFileError(
            LocatedAt(json, manifestName, opening - json.begin(),
                      Filled(Tr("charfile", "the manifest must be a JSON object"))));
    }
    // What is left here opens with a brace and is past no limit, so the fault is one of syntax.
    // After this check `tree` holds a value, which Parse relies on.
    if (!tree) {
        throw CharacterFileError(LocatedAt(json, manifestName, tree.error().offset,
                                           Filled(Tr("charfile", "the manifest is not JSON: %1"),
                                                  Explained(tree.error().problem))));
    }
}

// Builds the model in two passes: values are read and range-checked first, then what depends on
// the whole set of animations is checked. Every refusal of the manifest leaves as a
// CharacterFileError.
CharacterModel Parse(const QByteArray& json, const std::string& manifestName,
                     std::vector<std::string>* warnings) {
    const Expected<JsonTree, JsonFailure> tree = JsonTree::Parse(json, kManifestJson);
    // Has to come before `*tree` is used: it returns only when the parse succeeded.
    CheckText(json, manifestName, tree);
    ManifestKeys keys(*tree);
    try {
        const ManifestObject root(keys);
        CharacterModel model;
        // Read before the other keys, so that a newer manifest is refused for its format and not
        // for a key that changed. The range goes up to INT_MAX so that a newer number gets the
        // message below instead of one about a range.
        model.format = root.Integer("format", 1, INT_MAX);
        if (model.format > limits::kFormat) {
            root.Fail("format", Filled(Tr("charfile", "format %1 is newer than this program "
                                                      "reads (it reads format %2)"),
                                       model.format, limits::kFormat));
        }
        model.name = root.String("name", 1, limits::kNameLength);
        model.description =
            root.OptionalString("description", 0, limits::kDescriptionLength).value_or("");
        model.width = root.Integer("width", 1, limits::kImageSide);
        model.height = root.Integer("height", 1, limits::kImageSide);
        // Without the key the model's own default stands, and it is checked like a given one.
        // Length 0 is let through so that an empty voice is answered with what a language tag
        // looks like.
        model.voice = root.OptionalString("voice", 0, limits::kVoiceLength).value_or(model.voice);
        if (!IsLanguageTag(model.voice)) {
            root.Fail("voice", Filled(Tr("charfile", "must be a language tag such as \"en\" or "
                                                     "\"ru-RU\", not %1"),
                                      Quoted(model.voice)));
        }
        const ManifestList animations = root.Array("animations", 1, limits::kAnimations);
        std::unordered_set<std::string> names;
        int framesInAll = 0;
        for (int i = 0; i < animations.size(); ++i) {
            model.animations.push_back(ReadAnimation(root, animations, i, framesInAll));
            // References go by name, so two animations cannot share one. The path uses the index,
            // because the name would fit both.
            if (!names.insert(model.animations.back().name).second) {
                throw ManifestError(
                    ManifestPath().Key("animations").Index(i).Key("name"),
                    Filled(Tr("charfile", "another animation has the name %1 already"),
                           Quoted(model.animations.back().name)));
            }
        }
        // Needs all animations, as do the states after it. It also comes before CheckReturnChains,
        // so that every return names an existing animation by the time chains are checked.
        ResolveReturns(model);
        ReadStates(root, model);
        ReadMouths(root, model);
        ReadImages2x(root, model);
        for (std::size_t i = 0; i < model.animations.size(); ++i) {
            CheckTimeAdvances(model.animations[i],
                              AnimationPath(static_cast<int>(i), model.animations[i].name));
        }
        CheckReturnChains(model);
        // Comes last because a key not asked yet would be told of as unknown. A null `warnings`
        // skips the work, and a refused manifest leaves the caller's list untouched.
        if (warnings != nullptr) {
            *warnings = keys.Warnings(json, manifestName, kMostWarnings);
        }
        return model;
    } catch (const ManifestError& refusal) {
        // The readers know a problem only by its path; here, where the text and tree are at hand,
        // it is turned into a message located in the text.
        throw CharacterFileError(Located(json, *tree, manifestName, refusal));
    }
}

} // namespace

// The boundary between exceptions and results: a refusal becomes the error text. Other exceptions,
// such as a failed allocation, pass through.
Expected<CharacterModel> ReadManifest(const QByteArray& json, const std::string& manifestName,
                                      std::vector<std::string>* warnings) {
    try {
        return Parse(json, manifestName, warnings);
    } catch (const CharacterFileError& refusal) {
        return Unexpected(std::string(refusal.what()));
    }
}

} // namespace charfile
