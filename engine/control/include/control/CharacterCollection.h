// SPDX-License-Identifier: GPL-3.0-or-later
// The characters loaded into one control, by character ID.
//
// A second Load under an ID that holds a character fails (unload it first); Character of an ID
// that holds nothing fails; Unload of such an ID succeeds, so that closing always works. IDs
// match exactly, case included.
//
// Load reads the file on a thread of its own, its caller's thread handling events meanwhile
// (ReadAside), so calls may come while it waits: another Load fails, Character of the ID being
// read fails, and Unload of it (or UnloadAll) makes the Load fail once the read is done, the
// character never made.
#pragma once

#include "control/AgentCharacter.h"
#include "engine/EngineServices.h"

#include <map>
#include <optional>

namespace engine {

class CharacterCollection final : public com::ComObject<IAgentCtlCharacters> {
public:
    // Its characters' events go to `sinks`.
    CharacterCollection(EngineServices services, std::shared_ptr<EventSinks> sinks);
    ~CharacterCollection() override;

    HRESULT Load(BSTR characterId, VARIANT loadKey, IAgentCtlRequest** request) override;
    HRESULT Character(BSTR characterId, IAgentCtlCharacter** character) override;
    HRESULT Unload(BSTR characterId) override;

    void UnloadAll();
    // Runs what is due on every character (tests drive their clock with it).
    void TickAll();
    // No character waits for images to be read.
    bool FramesSettled() const;

private:
    EngineServices services_;
    std::shared_ptr<EventSinks> sinks_;
    std::map<std::u16string, ComPtr<AgentCharacter>> characters_;
    // The Load whose file is being read, and whether its ID was unloaded meanwhile.
    struct Reading {
        std::u16string id;
        bool unloaded;
    };
    std::optional<Reading> reading_;
    std::uint32_t seed_;
};

} // namespace engine
