#include "charfile/ManifestReader.h"

#include "Error.h"
#include "ManifestCycles.h"
#include "ManifestValues.h"
#include "charfile/JsonShape.h"
#include "charfile/Vocabulary.h"

#include <QJsonDocument>

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace charfile {
namespace {

std::string JsonProblem(QJsonParseError::ParseError error) {
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return "объект не закрыт";
    case QJsonParseError::MissingNameSeparator:
        return "после имени ключа нет двоеточия";
    case QJsonParseError::UnterminatedArray:
        return "список не закрыт";
    case QJsonParseError::MissingValueSeparator:
        return "между значениями нет запятой";
    case QJsonParseError::IllegalValue:
        return "недопустимое значение";
    case QJsonParseError::TerminationByNumber:
        return "текст оборван на числе";
    case QJsonParseError::IllegalNumber:
        return "недопустимое число";
    case QJsonParseError::IllegalEscapeSequence:
    case QJsonParseError::IllegalUTF8String:
        return "недопустимый символ в строке";
    case QJsonParseError::UnterminatedString:
        return "строка не закрыта";
    case QJsonParseError::DeepNesting:
        return "слишком глубокая вложенность";
    case QJsonParseError::DocumentTooLarge:
        return "документ слишком велик";
    case QJsonParseError::GarbageAtEnd:
        return "лишний текст после конца";
    default:
        return "ошибка разбора";
    }
}

bool IsLanguageTag(const std::string& tag) {
    if (tag.empty() || tag.size() > static_cast<std::size_t>(limits::kVoiceLength)) {
        return false;
    }
    std::size_t part = 0;
    bool first = true;
    for (std::size_t i = 0; i <= tag.size(); ++i) {
        if (i == tag.size() || tag[i] == '-') {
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

std::string FrameWhere(int index, const std::string& animation) {
    return "кадр " + std::to_string(index) + " анимации " + Quoted(animation);
}

Frame ReadFrame(const ManifestObject& animation, const QJsonArray& frames, int index,
                const std::string& name) {
    const std::string where = FrameWhere(index, name);
    const ManifestObject object = animation.ObjectAt(frames, index, "frames", where);
    const int last = static_cast<int>(frames.size()) - 1;
    Frame frame;
    frame.durationMs = object.Integer("duration", 0, limits::kDurationMs);
    if (const auto images = object.OptionalArray("images", 0, limits::kLayersPerFrame)) {
        for (int i = 0; i < images->size(); ++i) {
            const ManifestObject layer =
                object.ObjectAt(*images, i, "images",
                                "слой " + std::to_string(i) + " кадра " + std::to_string(index) +
                                    " анимации " + Quoted(name));
            frame.layers.push_back(
                {layer.EntryName("file"),
                 layer.OptionalInteger("x", -limits::kOffset, limits::kOffset).value_or(0),
                 layer.OptionalInteger("y", -limits::kOffset, limits::kOffset).value_or(0)});
        }
    }
    frame.sound = object.OptionalEntryName("sound").value_or("");
    if (const auto mouth = object.OptionalObject("mouth", where + ", положение рта")) {
        frame.mouth = MouthPosition{mouth->Integer("x", -limits::kOffset, limits::kOffset),
                                    mouth->Integer("y", -limits::kOffset, limits::kOffset)};
    }
    if (const auto branches = object.OptionalArray("branches", 0, limits::kBranchesPerFrame)) {
        int sum = 0;
        for (int i = 0; i < branches->size(); ++i) {
            const ManifestObject branch =
                object.ObjectAt(*branches, i, "branches",
                                "переход " + std::to_string(i) + " кадра " + std::to_string(index) +
                                    " анимации " + Quoted(name));
            frame.branches.push_back(
                {branch.Integer("to", 0, last), branch.Integer("percent", 1, 100)});
            sum += frame.branches.back().percent;
        }
        if (sum > 100) {
            object.Fail("вероятности переходов в сумме " + std::to_string(sum) + "%, больше 100%");
        }
    }
    frame.exitFrame = object.OptionalInteger("exit", 0, last);
    return frame;
}

Animation ReadAnimation(const ManifestObject& root, const QJsonArray& animations, int index,
                        int& framesInAll) {
    const ManifestObject numbered =
        root.ObjectAt(animations, index, "animations", "анимация " + std::to_string(index));
    Animation animation;
    animation.name = numbered.String("name", 1, limits::kNameLength);
    const ManifestObject object = numbered.Named("анимация " + Quoted(animation.name));
    const QJsonArray frames = object.Array("frames", 1, limits::kFramesPerAnimation);
    framesInAll += static_cast<int>(frames.size());
    if (framesInAll > limits::kFramesInAll) {
        throw CharacterFileError("в анимациях больше " + std::to_string(limits::kFramesInAll) +
                                 " кадров (предел)");
    }
    animation.returnAnimation =
        object.OptionalString("return", 1, limits::kNameLength).value_or("");
    if (animation.returnAnimation == animation.name) {
        throw CharacterFileError("анимация " + Quoted(animation.name) +
                                 " не может возвращаться к самой себе");
    }
    animation.frames.reserve(static_cast<std::size_t>(frames.size()));
    for (int i = 0; i < frames.size(); ++i) {
        animation.frames.push_back(ReadFrame(object, frames, i, animation.name));
    }
    return animation;
}

std::string StateName(const ManifestObject& states, const char* key, const CharacterModel& model) {
    std::string name = states.OptionalString(key, 1, limits::kNameLength).value_or("");
    if (!name.empty() && model.Find(name) == nullptr) {
        states.Fail("состояние " + Quoted(key) + " называет отсутствующую анимацию " +
                    Quoted(name));
    }
    return name;
}

std::vector<std::string> StateNames(const ManifestObject& states, const char* key,
                                    const CharacterModel& model) {
    std::vector<std::string> names;
    if (const auto list = states.OptionalArray(key, 0, limits::kAnimations)) {
        for (int i = 0; i < list->size(); ++i) {
            names.push_back(states.StringAt(*list, i, key));
            if (model.Find(names.back()) == nullptr) {
                states.Fail("состояние " + Quoted(key) + " называет отсутствующую анимацию " +
                            Quoted(names.back()));
            }
        }
    }
    return names;
}

void ReadStates(const ManifestObject& root, CharacterModel& model) {
    const auto states = root.OptionalObject("states", "состояния персонажа");
    if (!states) {
        return;
    }
    for (const StateKey& state : kStateKeys) {
        model.states.*state.animation = StateName(*states, state.key, model);
    }
    for (const StateListKey& state : kStateListKeys) {
        model.states.*state.animations = StateNames(*states, state.key, model);
    }
}

void ReadMouths(const ManifestObject& root, CharacterModel& model) {
    const auto mouths = root.OptionalObject("mouths", "формы рта");
    if (!mouths) {
        return;
    }
    bool any = false;
    for (const char* key : kMouthKeys) {
        any = any || mouths->Has(key);
    }
    if (!any) {
        return;
    }
    for (const char* key : kMouthKeys) {
        model.mouths.push_back(mouths->EntryName(key));
    }
}

void ResolveReturns(const CharacterModel& model) {
    for (const Animation& animation : model.animations) {
        if (!animation.returnAnimation.empty() &&
            model.Find(animation.returnAnimation) == nullptr) {
            throw CharacterFileError("анимация " + Quoted(animation.name) +
                                     " возвращается через отсутствующую анимацию " +
                                     Quoted(animation.returnAnimation));
        }
    }
}

CharacterModel Parse(const QByteArray& json) {
    if (json.size() > limits::kManifestBytes) {
        throw CharacterFileError("манифест больше " + std::to_string(limits::kManifestBytes >> 20) +
                                 " МиБ (предел)");
    }
    switch (CheckJsonShape(json, limits::kManifestDepth, limits::kManifestContainers)) {
    case JsonShape::TooDeep:
        throw CharacterFileError("манифест вложен глубже " +
                                 std::to_string(limits::kManifestDepth) + " уровней (предел)");
    case JsonShape::TooManyContainers:
        throw CharacterFileError("в манифесте больше " +
                                 std::to_string(limits::kManifestContainers) +
                                 " списков и объектов (предел)");
    case JsonShape::Within:
        break;
    }
    // Qt's parser calls every document that does not open with a bracket an illegal value.
    const qsizetype start = json.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const auto opening = std::find_if(json.begin() + start, json.end(), [](char c) {
        return c != ' ' && c != '\t' && c != '\r' && c != '\n';
    });
    if (opening == json.end()) {
        throw CharacterFileError("манифест пуст");
    }
    if (*opening != '{') {
        throw CharacterFileError("манифест должен быть объектом JSON");
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        throw CharacterFileError("манифест не читается как JSON: " + JsonProblem(error.error) +
                                 " (байт " + std::to_string(error.offset) + ")");
    }
    if (!document.isObject()) {
        throw CharacterFileError("манифест должен быть объектом JSON");
    }
    const ManifestObject root(document.object(), "манифест");
    CharacterModel model;
    model.format = root.Integer("format", 1, INT_MAX);
    if (model.format > limits::kFormat) {
        root.Fail("формат " + std::to_string(model.format) +
                  " новее, чем понимает эта программа (она читает формат " +
                  std::to_string(limits::kFormat) + ")");
    }
    model.name = root.String("name", 1, limits::kNameLength);
    model.description =
        root.OptionalString("description", 0, limits::kDescriptionLength).value_or("");
    model.width = root.Integer("width", 1, limits::kImageSide);
    model.height = root.Integer("height", 1, limits::kImageSide);
    model.voice = root.OptionalString("voice", 0, limits::kVoiceLength).value_or(model.voice);
    if (!IsLanguageTag(model.voice)) {
        root.Fail("ключ \"voice\" должен быть языковым тегом вроде \"en\" или \"ru-RU\", а не " +
                  Quoted(model.voice));
    }
    const QJsonArray animations = root.Array("animations", 1, limits::kAnimations);
    std::unordered_set<std::string> names;
    int framesInAll = 0;
    for (int i = 0; i < animations.size(); ++i) {
        model.animations.push_back(ReadAnimation(root, animations, i, framesInAll));
        if (!names.insert(model.animations.back().name).second) {
            throw CharacterFileError("две анимации с именем " +
                                     Quoted(model.animations.back().name));
        }
    }
    ResolveReturns(model);
    ReadStates(root, model);
    ReadMouths(root, model);
    for (const Animation& animation : model.animations) {
        CheckTimeAdvances(animation);
    }
    CheckReturnChains(model);
    return model;
}

} // namespace

Expected<CharacterModel> ReadManifest(const QByteArray& json) {
    try {
        return Parse(json);
    } catch (const CharacterFileError& refusal) {
        return Unexpected(std::string(refusal.what()));
    }
}

} // namespace charfile
