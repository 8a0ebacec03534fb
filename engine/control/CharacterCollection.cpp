#include "control/CharacterCollection.h"

#include "control/Arguments.h"
#include "control/CharacterFolders.h"
#include "control/EngineError.h"
#include "text/Utf.h"

#include <atomic>
#include <random>

namespace engine {
namespace {

std::atomic<std::uint64_t> gLastOwner{0};

HRESULT Fail(std::u16string_view description, HRESULT hr = E_FAIL) {
    return engine::Fail(IAgentCtlCharacters::iid, description, hr);
}

std::u16string Quoted(std::u16string_view text) {
    // Built with append: g++ 12 at -O3 warns falsely (-Wrestrict) inside operator+ here.
    std::u16string quoted(u"«");
    quoted.append(text).append(u"»");
    return quoted;
}

std::u16string PathList(const std::vector<std::string>& paths) {
    std::u16string list;
    for (const std::string& path : paths) {
        list += (list.empty() ? u"" : u", ") + Utf8ToUtf16(path);
    }
    return list.empty() ? u"(нет папок)" : list;
}

// Which file a failed load read, by its whole path: a bare name may have found it in any of the
// folders, and a broken file hides the others of its name.
std::u16string WhichFile(const std::vector<std::string>& files) {
    std::u16string which = u" — это " + Utf8ToUtf16(files.front());
    if (files.size() > 1) {
        which += u", найденный первым; другие файлы с этим именем не пробовались: " +
                 PathList({files.begin() + 1, files.end()});
    }
    return which;
}

} // namespace

CharacterCollection::CharacterCollection(EngineServices services)
    : services_(std::move(services)), seed_(services_.seed.value_or(std::random_device{}())) {}

CharacterCollection::~CharacterCollection() {
    UnloadAll();
}

HRESULT CharacterCollection::Load(BSTR characterId, VARIANT loadKey, IAgentCtlRequest** request) {
    const std::u16string id = BstrText(characterId);
    if (id.empty()) {
        return Fail(u"Не задан идентификатор персонажа", E_INVALIDARG);
    }
    if (characters_.count(id)) {
        return Fail(u"Под идентификатором " + Quoted(id) +
                        u" уже загружен персонаж; сначала выгрузите его",
                    E_INVALIDARG);
    }
    if (loadKey.vt != VT_BSTR) {
        return Fail(u"Load: имя файла персонажа должно быть строкой", DISP_E_TYPEMISMATCH);
    }
    const std::u16string key = BstrText(loadKey.bstrVal);
    if (key.empty()) {
        return Fail(u"Не задан файл персонажа", E_INVALIDARG);
    }
    const std::vector<std::string> files =
        CharacterFileCandidates(Utf16ToUtf8(key), services_.characterFolders);
    if (files.empty()) {
        return Fail(u"Файл персонажа " + Quoted(key) + u" не найден в папках персонажей: " +
                    PathList(services_.characterFolders));
    }
    Expected<std::unique_ptr<FrameSource>> source = services_.loader(files.front());
    if (!source) {
        return Fail(Utf8ToUtf16(source.error()) + WhichFile(files));
    }
    const std::uint32_t seed = seed_++;
    characters_[id] = com::Make<AgentCharacter>(
        std::make_unique<CharacterStage>(std::move(*source), services_, ++gLastOwner, seed));
    if (request) {
        *request = com::Make<Request>(0, RequestComplete).Detach();
    }
    return S_OK;
}

HRESULT CharacterCollection::Character(BSTR characterId, IAgentCtlCharacter** character) {
    if (!character) {
        return E_POINTER;
    }
    *character = nullptr;
    const std::u16string id = BstrText(characterId);
    const auto found = characters_.find(id);
    if (found == characters_.end()) {
        return Fail(u"Персонаж с идентификатором " + Quoted(id) + u" не загружен", E_INVALIDARG);
    }
    *character = ComPtr<AgentCharacter>(found->second).Detach();
    return S_OK;
}

HRESULT CharacterCollection::Unload(BSTR characterId) {
    const auto found = characters_.find(BstrText(characterId));
    if (found != characters_.end()) {
        found->second->Unload();
        characters_.erase(found);
    }
    return S_OK;
}

void CharacterCollection::UnloadAll() {
    for (auto& [id, character] : characters_) {
        character->Unload();
    }
    characters_.clear();
}

bool CharacterCollection::FramesSettled() const {
    for (const auto& [id, character] : characters_) {
        if (const CharacterStage* stage = character->Stage();
            stage && !stage->Display().Loader().Settled()) {
            return false;
        }
    }
    return true;
}

void CharacterCollection::TickAll() {
    for (auto& [id, character] : characters_) {
        if (CharacterStage* stage = character->Stage()) {
            stage->Tick();
        }
    }
}

} // namespace engine
