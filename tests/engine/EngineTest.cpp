// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineTest.h"

#include "com/ErrorInfo.h"
#include "com/Persist.h"

namespace enginetest {

// The count of live objects is taken before any control exists, as the base for the destructor's
// check. Tests may still change services_ in their body, because the control is made later.
EngineTest::EngineTest() : liveBefore_(com::LiveObjects()) {
    services_.clock = clock_;
    services_.speaker = speaker_;
    services_.seed = 7;
    services_.firstPlace = QPoint(0, 0);
    services_.characterFolders = {};
    // The loader captures the fixture, so the control that uses it must be gone before the fixture
    // is.
    services_.loader =
        [this](const std::string& path) -> Expected<std::unique_ptr<engine::FrameSource>> {
        // Recorded before the refusal below, so loaded_ also lists paths whose load fails.
        loaded_.push_back(path);
        if (path.find("broken") != std::string::npos) {
            return Unexpected("The character file \"" + path + "\" is damaged");
        }
        return std::unique_ptr<engine::FrameSource>(Tester());
    };
}

// The order matters: close the control, drop the last reference to it, then count. A test that
// keeps a COM reference in a fixture member would fail the count; locals of the test body are
// released by then.
EngineTest::~EngineTest() {
    if (control_) {
        // Scoped to this block, so that this reference too is released before the count.
        ComPtr<IOleObject> ole;
        EXPECT_EQ(control_.As(ole), S_OK);
        EXPECT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK);
    }
    control_ = nullptr;
    // A failed call leaves its error object with the thread, where the next test's LastError would
    // find it.
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(com::LiveObjects(), liveBefore_) << "COM objects left alive";
}

void EngineTest::MakeControl() {
    control_ = engine::CreateAgentControl(services_);
}

// Makes the control on first use, so changes to services_ belong before the first call of this
// method, Load or LoadTester.
ComPtr<IAgentCtlCharacters> EngineTest::Characters() {
    if (!control_) {
        MakeControl();
    }
    ComPtr<IAgentCtlEx> agent;
    EXPECT_EQ(control_.As(agent), S_OK);
    ComPtr<IAgentCtlCharacters> characters;
    EXPECT_EQ(agent->get_Characters(characters.Put()), S_OK);
    return characters;
}

// Returns the raw result so that tests can expect failure too; the request is released unread.
HRESULT EngineTest::Load(const std::u16string& id, const std::u16string& key) {
    const WideString wideId(id);
    ComPtr<IAgentCtlRequest> request;
    return Characters()->Load(wideId.Get(), OleVariant(WideString(key)).Raw(), request.Put());
}

// The path has a slash, so the character folders play no part. The ID is fixed, so a second call
// needs an Unload of "T" first.
ComPtr<IAgentCtlCharacterEx> EngineTest::LoadTester() {
    EXPECT_EQ(Load(u"T", u"/fake/tester.acs"), S_OK);
    ComPtr<IAgentCtlCharacter> character;
    EXPECT_EQ(Characters()->Character(WideString(u"T").Get(), character.Put()), S_OK);
    ComPtr<IAgentCtlCharacterEx> extended;
    EXPECT_EQ(character.As(extended), S_OK);
    return extended;
}

// Goes behind the COM interface to the engine's own class, so the character must be loaded and
// have a stage. The reference points into that stage; do not keep it past Unload or Close.
engine::CharacterDisplay& EngineTest::DisplayOf(const ComPtr<IAgentCtlCharacterEx>& character) {
    auto* ours = dynamic_cast<engine::AgentCharacter*>(character.Get());
    EXPECT_NE(ours, nullptr);
    EXPECT_NE(ours->Stage(), nullptr);
    return ours->Stage()->Display();
}

// Moves time in steps, with a tick and a wait for frames after each, so that animations pass
// through their frames instead of jumping. The last step is cut to fit: 250 ms in steps of 100
// gives 100, 100 and 50. stepMs must be above zero, or the loop does not end.
void EngineTest::Advance(std::int64_t ms, std::int64_t stepMs) {
    for (std::int64_t done = 0; done < ms; done += stepMs) {
        clock_->Advance(std::min(stepMs, ms - done));
        engine::TickCharacters(control_.Get());
        WaitForFrames();
    }
}

void EngineTest::WaitForFrames() {
    engine::WaitForFrames(control_.Get());
}

std::string EngineTest::ShownAnimation(const ComPtr<IAgentCtlCharacterEx>& character) {
    const charfile::Animation* shown = DisplayOf(character).ShownAnimation();
    return shown ? shown->name : "";
}

// GetErrorInfo hands over the thread's error object and clears it, so a second call without a new
// failure returns an empty string. Keep the result if it is needed twice.
std::u16string EngineTest::LastError() {
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.Put()) != S_OK) {
        return u"";
    }
    WideString description;
    info->GetDescription(description.Put());
    return description.Str();
}

LONG EngineTest::Status(const ComPtr<IAgentCtlRequest>& request) {
    LONG status = -1;
    EXPECT_EQ(request->get_Status(&status), S_OK);
    return status;
}

// For calls that should be accepted; a test that expects Play to fail calls the method itself.
ComPtr<IAgentCtlRequest> Play(const ComPtr<IAgentCtlCharacterEx>& character,
                              const std::u16string& name) {
    ComPtr<IAgentCtlRequest> request;
    EXPECT_EQ(character->Play(WideString(name).Get(), request.Put()), S_OK);
    return request;
}

// Stop takes a variant, so the request travels as an object inside one. The result is left to the
// caller to check.
HRESULT StopRequest(const ComPtr<IAgentCtlCharacterEx>& character,
                    const ComPtr<IAgentCtlRequest>& request) {
    return character->Stop(OleVariant::Dispatch(request.Get()).Raw());
}

} // namespace enginetest
