// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/CharacterCollection.h"

#include "control/Arguments.h"
#include "control/CharacterFolders.h"
#include "control/EngineError.h"
#include "control/ReadAside.h"
#include "control/Request.h"
#include "text/Utf.h"
#include "translation/Tr.h"

#include <QScopeGuard>

#include <atomic>
#include <random>

namespace engine {
namespace {

using translation::Filled;
using translation::Tr;

// The last owner number given to a character, shared by all collections in the process so that two
// controls do not use the same one. It is incremented before use, so characters start at 1 and 0
// stays free for requests that belong to no stage.
std::atomic<std::uint64_t> gLastOwner{0};

HRESULT Fail(const std::string& description, HRESULT hr = E_FAIL) {
    return engine::Fail(IAgentCtlCharacters::iid, description, hr);
}

std::string PathList(const std::vector<std::string>& paths) {
    std::string list;
    for (const std::string& path : paths) {
        list += (list.empty() ? "" : ", ") + path;
    }
    return list.empty() ? Filled(Tr("engine", "(no folders)")) : list;
}

// Why a load failed and which file it read, by its whole path: a bare name may have found it in
// any of the folders, and a broken file hides the others of its name.
std::string WhichFile(const std::string& why, const std::vector<std::string>& files) {
    // `files` must not be empty. Load makes sure of that by returning before it reads anything
    // when there are no candidates.
    if (files.size() == 1) {
        return Filled(Tr("engine", "%1 — that is %2"), why, files.front());
    }
    return Filled(Tr("engine", "%1 — that is %2, found first; the other files of this name were "
                               "not tried: %3"),
                  why, files.front(), PathList({files.begin() + 1, files.end()}));
}

StageSettings StageSettingsOf(const EngineServices& services) {
    return {.clock = services.clock,
            .speaker = services.speaker,
            .display = {.windows = services.windows,
                        .sounds = services.sounds,
                        .firstPlace = services.firstPlace,
                        .quit = services.quit}};
}

} // namespace

// A seed from the services makes the characters' seeds repeatable, otherwise a random one is
// drawn. The initializer reads `services_`, the member, because the parameter has been moved from
// by then.
CharacterCollection::CharacterCollection(EngineServices services, std::shared_ptr<EventSinks> sinks)
    : services_(std::move(services)), sinks_(std::move(sinks)),
      seed_(services_.seed.value_or(std::random_device{}())) {}

// A program may still hold characters from this collection. Unloading them here ends their stages,
// which dropping the map's references alone would not do.
CharacterCollection::~CharacterCollection() {
    UnloadAll();
}

// Reads a character file and adds the character under the given ID. Events can be handled during
// the read, so Unload, Character or a second Load may run before this call returns; `reading_` is
// how they see it and how Unload cancels it.
HRESULT CharacterCollection::Load(BSTR characterId, VARIANT loadKey, IAgentCtlRequest** request) {
    const std::u16string id = BstrText(characterId);
    if (id.empty()) {
        return Fail(Filled(Tr("engine", "No character ID is given")), E_INVALIDARG);
    }
    if (characters_.count(id)) {
        return Fail(Filled(Tr("engine", "A character is loaded under the ID \"%1\" already; unload "
                                        "it first"),
                           id),
                    E_INVALIDARG);
    }
    // One read at a time, whatever its ID, since `reading_` has room for just one.
    if (reading_) {
        return Fail(Filled(Tr("engine", "Another character file is being read, for the ID "
                                        "\"%1\"; load this one when it is done"),
                           reading_->id));
    }
    // Stricter than TextArgument: a number is not turned into a file name.
    if (loadKey.vt != VT_BSTR) {
        return Fail(Filled(Tr("engine", "Load: the name of the character file must be a string")),
                    DISP_E_TYPEMISMATCH);
    }
    const std::u16string key = BstrText(loadKey.bstrVal);
    if (key.empty()) {
        return Fail(Filled(Tr("engine", "No character file is given")), E_INVALIDARG);
    }
    const std::vector<std::string> files =
        CharacterFileCandidates(Utf16ToUtf8(key), services_.characterFolders);
    if (files.empty()) {
        return Fail(Filled(Tr("engine", "The character file \"%1\" is not found in the character "
                                        "folders: %2"),
                           key, PathList(services_.characterFolders)));
    }
    // Held, so that a host letting the control go while the file is read cannot take it away.
    const ComPtr<CharacterCollection> self(this);
    // Set after `self` and cleared by a guard on each way out. Locals are destroyed in reverse
    // order, so the guard resets `reading_` while `self` still keeps the collection alive;
    // declared the other way round, it could write to a destroyed object.
    reading_ = Reading{id, false};
    const auto readingDone = qScopeGuard([this] { reading_.reset(); });
    Expected<std::unique_ptr<FrameSource>> source = ReadAside(services_.loader, files.front());
    // Asked before the result is looked at: once the ID has been unloaded or the control closed, a
    // file that was read well must not appear as a character, and a read error no longer matters.
    if (reading_->unloaded) {
        return Fail(Filled(Tr("engine", "The character under the ID \"%1\" was unloaded while its "
                                        "file was being read"),
                           id));
    }
    if (!source) {
        return Fail(WhichFile(source.error(), files));
    }
    // Each character loaded gets the next seed: starting from 7, the first gets 7 and the second
    // 8. A failed load returns earlier and uses none up.
    const std::uint32_t seed = seed_++;
    characters_[id] = com::Make<AgentCharacter>(id, sinks_, std::move(*source),
                                                StageSettingsOf(services_), ++gLastOwner, seed);
    // The file has been read by now, so the request is complete from the start. It is not tracked
    // by any CharacterEvents, so no RequestStart or RequestComplete is raised for it.
    if (request) {
        *request =
            com::Make<Request>(std::make_shared<StageRequest>(0, StageRequest::Status::Complete))
                .Detach();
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
    // An ID whose file is still being read gets a message of its own and E_FAIL, so that it is not
    // mistaken for an unknown ID, which gives E_INVALIDARG.
    if (found == characters_.end() && reading_ && reading_->id == id) {
        return Fail(
            Filled(Tr("engine", "The character file of the ID \"%1\" is still being read"), id));
    }
    if (found == characters_.end()) {
        return Fail(Filled(Tr("engine", "No character is loaded under the ID \"%1\""), id),
                    E_INVALIDARG);
    }
    *character = ComPtr<AgentCharacter>(found->second).Detach();
    return S_OK;
}

// Succeeds for an unknown ID too. If the ID's file is being read, the read is only marked here,
// and Load gives up when it gets control back.
HRESULT CharacterCollection::Unload(BSTR characterId) {
    const std::u16string id = BstrText(characterId);
    if (reading_ && reading_->id == id) {
        reading_->unloaded = true;
    }
    const auto found = characters_.find(id);
    if (found != characters_.end()) {
        // Unloaded before it is erased: a program holding the character keeps the object alive,
        // and its stage must go regardless.
        found->second->Unload();
        characters_.erase(found);
    }
    return S_OK;
}

// Used by the control's Close and by the destructor. It also marks a read in progress, so that
// Load does not add a character after everything was unloaded.
void CharacterCollection::UnloadAll() {
    if (reading_) {
        reading_->unloaded = true;
    }
    for (auto& [id, character] : characters_) {
        character->Unload();
    }
    characters_.clear();
}

// True when no stage is waiting for frames, and so also when no character is loaded. WaitForFrames
// polls it between rounds of event handling.
bool CharacterCollection::FramesSettled() const {
    for (const auto& [id, character] : characters_) {
        if (const CharacterStage* stage = character->Stage(); stage && !stage->FramesSettled()) {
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
