// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/AgentCharacter.h"

#include "control/Arguments.h"
#include "control/EngineError.h"
#include "control/Request.h"
#include "text/Utf.h"
#include "translation/Tr.h"

#include <algorithm>

namespace engine {
namespace {

using translation::Filled;
using translation::Tr;

// Positions inside the engine are int, but the interface reports SHORT. Clamping pins a value that
// does not fit at the nearest end, so 40000 is reported as 32767, where a bare cast would wrap it
// to -25536.
SHORT Narrow(int value) {
    return static_cast<SHORT>(std::clamp(value, -32768, 32767));
}

// The message of an argument of the wrong kind to `operation`.
std::string NotAWholeNumber(const char* operation, const char* argument) {
    return Filled(Tr("engine", "%1: the argument %2 must be a whole number"), operation, argument);
}

} // namespace

// The stage is given `events_` to report through, and the name is read from the stage's model. The
// members must therefore be set up in the order events_, stage_, name_.
AgentCharacter::AgentCharacter(std::u16string characterId, std::shared_ptr<EventSinks> sinks,
                               std::unique_ptr<FrameSource> source, const StageSettings& settings,
                               std::uint64_t owner, std::uint32_t seed)
    : events_(std::move(characterId), std::move(sinks)),
      stage_(std::make_unique<CharacterStage>(std::move(source), settings, events_, owner, seed)),
      name_(Utf8ToUtf16(stage_->Model().name)) {
    // The names are converted to UTF-16 once and kept outside the stage, so get_AnimationNames
    // hands out the same list on each call without going back to the model.
    auto names = std::make_shared<std::vector<std::u16string>>();
    for (const charfile::Animation& animation : stage_->Model().animations) {
        names->push_back(Utf8ToUtf16(animation.name));
    }
    names_ = std::move(names);
}

// Destroys the stage but not this object, which lives on while a program holds a reference to it.
// From then on `stage_` is null, and each interface method below tests that first and answers
// Stale(). A second call does nothing.
void AgentCharacter::Unload() {
    stage_.reset();
}

HRESULT AgentCharacter::Fail(const std::string& description, HRESULT hr) const {
    return engine::Fail(IAgentCtlCharacterEx::iid, description, hr);
}

// Uses the copy of the name made in the constructor, because the model that held it went away with
// the stage.
HRESULT AgentCharacter::Stale() const {
    return Fail(
        Filled(Tr("engine", "The character \"%1\" is unloaded already: load it again"), name_),
        E_UNEXPECTED);
}

// The common end of Show, Hide, Play, MoveTo and Speak: gives the job a request, makes it known to
// the events and hands it to the stage. The caller must have checked `stage_` and the arguments
// already, since nothing is refused here.
HRESULT AgentCharacter::Queue(Job job, IAgentCtlRequest** request) {
    // One state is shared by the job and the COM object, so what the stage does with the job can
    // be read through the request. It carries the stage's owner number, by which Stop recognises
    // this character's requests.
    job.request = std::make_shared<StageRequest>(stage_->Owner());
    ComPtr<Request> queued = com::Make<Request>(job.request);
    // Tracked before the stage gets the job: RequestStarted and RequestEnded look the request up
    // by number and raise nothing for one they do not find, so a job that started at once would
    // lose its events.
    events_.Track(queued);
    stage_->Queue(std::move(job));
    // A caller may pass null when it does not want the request. Otherwise it receives the
    // reference held here, while the tracked one stays in `events_` until the request ends.
    if (request) {
        *request = queued.Detach();
    }
    return S_OK;
}

HRESULT AgentCharacter::Show(VARIANT fast, IAgentCtlRequest** request) {
    if (!stage_) {
        return Stale();
    }
    // Only VT_EMPTY and VT_I4 are read: a missing Fast counts as 0, the full animation, and a
    // value other than 0, such as 1 or -1, means fast. A VT_BOOL is refused as a type mismatch.
    const std::optional<LONG> quick = IntegerArgument(fast, 0);
    if (!quick) {
        return Fail(NotAWholeNumber("Show", "Fast"), DISP_E_TYPEMISMATCH);
    }
    return Queue({.kind = Job::Kind::Show, .fast = *quick != 0}, request);
}

HRESULT AgentCharacter::Hide(VARIANT fast, IAgentCtlRequest** request) {
    if (!stage_) {
        return Stale();
    }
    // Read by the same rule as in Show: absent means 0, and other types than VT_I4 are refused
    // before anything is queued.
    const std::optional<LONG> quick = IntegerArgument(fast, 0);
    if (!quick) {
        return Fail(NotAWholeNumber("Hide", "Fast"), DISP_E_TYPEMISMATCH);
    }
    return Queue({.kind = Job::Kind::Hide, .fast = *quick != 0}, request);
}

// The name is looked up in the model before queueing, so an unknown animation fails in this call
// and leaves no request behind that would have to be ended.
HRESULT AgentCharacter::Play(BSTR animation, IAgentCtlRequest** request) {
    if (!stage_) {
        return Stale();
    }
    const std::u16string wanted = BstrText(animation);
    const std::string name = Utf16ToUtf8(wanted);
    if (!stage_->Model().Find(name)) {
        return Fail(
            Filled(Tr("engine", "The character \"%1\" has no animation \"%2\""), name_, wanted),
            E_INVALIDARG);
    }
    return Queue({.kind = Job::Kind::Play, .animation = name}, request);
}

HRESULT AgentCharacter::Stop(VARIANT request) {
    if (!stage_) {
        return Stale();
    }
    // The type must match exactly, so a by-reference variant (VT_BYREF combined with VT_DISPATCH)
    // is refused too.
    if (request.vt != VT_DISPATCH && request.vt != VT_UNKNOWN) {
        return Fail(
            Filled(Tr("engine", "Stop: a reference to a request of the character is expected")),
            DISP_E_TYPEMISMATCH);
    }
    IUnknown* held = request.vt == VT_DISPATCH ? request.pdispVal : request.punkVal;
    // A null reference of the right type names no request, so there is nothing to stop and the
    // call succeeds.
    if (!held) {
        return S_OK;
    }
    ComPtr<IAgentCtlRequest> asked;
    if (FAILED(held->QueryInterface(IAgentCtlRequest::iid, asked.PutVoid()))) {
        return Fail(Filled(Tr("engine", "Stop: the object given is not a request of a character")),
                    E_INVALIDARG);
    }
    // Another character's request is not queued here, so there is nothing to stop: after an
    // open that failed before its show, the program's last request is the old character's,
    // and refusing it would block every play and move that follows.
    const auto* ours = dynamic_cast<const Request*>(asked.Get());
    // The cast gives null for an object that implements the interface but is not this engine's
    // Request. Owner numbers of characters start at 1, while the finished request returned by Load
    // has owner 0, so passing that one here changes nothing and still succeeds.
    if (ours && ours->State().Owner() == stage_->Owner()) {
        stage_->Stop(ours->State());
    }
    return S_OK;
}

HRESULT AgentCharacter::MoveTo(SHORT x, SHORT y, VARIANT speed, IAgentCtlRequest** request) {
    if (!stage_) {
        return Stale();
    }
    // An absent speed counts as 1.
    const std::optional<LONG> pace = IntegerArgument(speed, 1);
    if (!pace) {
        return Fail(NotAWholeNumber("MoveTo", "Speed"), DISP_E_TYPEMISMATCH);
    }
    // A speed out of range is adjusted, not refused: 5000 becomes 1000 and -7 becomes -1. The
    // clamp is done on the LONG, before the value is narrowed to int.
    const int clamped = static_cast<int>(std::clamp<LONG>(*pace, -1, 1000));
    return Queue({.kind = Job::Kind::Move, .target = QPoint(x, y), .speed = clamped}, request);
}

// Queues text to be spoken. The second argument is accepted and ignored. Lengths here are counted
// in UTF-16 units, so a character outside the Basic Multilingual Plane counts as two.
HRESULT AgentCharacter::Speak(VARIANT text, VARIANT, IAgentCtlRequest** request) {
    if (!stage_) {
        return Stale();
    }
    std::optional<std::u16string> words = TextArgument(text);
    if (!words) {
        return Fail(Filled(Tr("engine", "Speak: the text must be a string")), DISP_E_TYPEMISMATCH);
    }
    const std::size_t limit = RequestQueue::kSpeechTextLimit;
    // A text over the limit by itself could not be accepted even with an empty queue, so it gets
    // its own message and E_INVALIDARG. The check below is for text that would fit once earlier
    // speech has ended.
    if (words->size() > limit) {
        return Fail(Filled(Tr("engine", "The text is too long to speak: %1 characters, and the "
                                        "character speaks at most %2 at a time"),
                           words->size(), limit),
                    E_INVALIDARG);
    }
    // Compares with the room left instead of adding the sizes. If the limit were 100 and 70 were
    // held, 30 units would pass and 31 would fail. The min keeps the unsigned subtraction from
    // wrapping when more than the limit is held: the room is then 0 and only an empty text passes.
    if (const std::size_t held = stage_->SpeechTextHeld();
        words->size() > limit - std::min(held, limit)) {
        return Fail(
            Filled(Tr("engine", "The character \"%1\" has not finished speaking: its speech "
                                "queue holds %2 characters, and with this text it would "
                                "hold more than %3. Wait for the speech to end or stop "
                                "it"),
                   name_, held, limit),
            E_OUTOFMEMORY);
    }
    // The text is moved into the job, so this has to come after the checks that read its size.
    return Queue({.kind = Job::Kind::Speak, .text = std::move(*words)}, request);
}

// Hands out a new collection object on each call, built over the list made in the constructor. The
// caller owns the reference it receives.
HRESULT AgentCharacter::get_AnimationNames(IAgentCtlAnimationNames** names) {
    if (!stage_) {
        return Stale();
    }
    if (!names) {
        return E_POINTER;
    }
    *names = com::Make<AnimationNames>(names_).Detach();
    return S_OK;
}

// The caller receives a BSTR of its own and must free it, as is usual for COM string results.
HRESULT AgentCharacter::get_Name(BSTR* name) {
    if (!stage_) {
        return Stale();
    }
    if (!name) {
        return E_POINTER;
    }
    *name = WideString(name_).Detach();
    return S_OK;
}

// The stage's horizontal position, pinned to the SHORT range by Narrow. A character placed beyond
// 32767 is thus reported at 32767.
HRESULT AgentCharacter::get_Left(SHORT* left) {
    if (!stage_) {
        return Stale();
    }
    if (!left) {
        return E_POINTER;
    }
    *left = Narrow(stage_->Position().x());
    return S_OK;
}

HRESULT AgentCharacter::get_Top(SHORT* top) {
    if (!stage_) {
        return Stale();
    }
    if (!top) {
        return E_POINTER;
    }
    *top = Narrow(stage_->Position().y());
    return S_OK;
}

// A BOOL result of 1 or 0, not the -1 of VARIANT_TRUE.
HRESULT AgentCharacter::get_Visible(BOOL* visible) {
    if (!stage_) {
        return Stale();
    }
    if (!visible) {
        return E_POINTER;
    }
    *visible = stage_->Visible() ? 1 : 0;
    return S_OK;
}

// Checks that the text is a GUID and that the speaker has such a mode before anything is set, so a
// failed call leaves the earlier mode in place.
HRESULT AgentCharacter::put_TTSModeID(BSTR modeId) {
    if (!stage_) {
        return Stale();
    }
    const std::u16string text = BstrText(modeId);
    const std::optional<GUID> mode = GUIDFromString(text);
    if (!mode) {
        return Fail(Filled(Tr("engine", "The speech mode \"%1\" is not a GUID in braces"), text),
                    E_INVALIDARG);
    }
    // The speaker can be null, so it is tested before it is asked. Without one, each well-formed
    // mode is reported as not installed.
    if (!stage_->Voice().Speaker() || !stage_->Voice().Speaker()->HasMode(*mode)) {
        return Fail(Filled(Tr("engine", "The speech mode \"%1\" is not installed"), text),
                    E_INVALIDARG);
    }
    stage_->Voice().SetMode(*mode);
    return S_OK;
}

HRESULT AgentCharacter::get_TTSModeID(BSTR* modeId) {
    if (!stage_) {
        return Stale();
    }
    if (!modeId) {
        return E_POINTER;
    }
    // When no mode is set the call still succeeds and returns an empty text, so a caller cannot
    // count on getting a GUID.
    const std::optional<GUID>& mode = stage_->Voice().Mode();
    *modeId = WideString(mode ? StringFromGUID(*mode) : std::u16string()).Detach();
    return S_OK;
}

// Puts a command into the character's menu. Name and caption must both be non-empty and within the
// length limit, and the menu is touched only once all checks have passed.
HRESULT AgentCharacter::Add(BSTR name, BSTR caption) {
    if (!stage_) {
        return Stale();
    }
    const std::u16string command = BstrText(name);
    const std::u16string text = BstrText(caption);
    if (command.empty() || text.empty()) {
        return Fail(Filled(Tr("engine", "A command of the character's menu needs a name and a "
                                        "caption")),
                    E_INVALIDARG);
    }
    const std::size_t longest = CharacterMenu::kLongestText;
    if (command.size() > longest || text.size() > longest) {
        return Fail(Filled(Tr("engine", "The name and the caption of a command of the "
                                        "character's menu are at most %1 characters each"),
                           longest),
                    E_INVALIDARG);
    }
    CharacterMenu& menu = stage_->Menu();
    // The name identifies a command and is compared exactly, including case. One that is in the
    // menu already does not add to the count, so its caption can still be set when the menu is
    // full.
    const bool known = std::any_of(
        menu.Commands().begin(), menu.Commands().end(),
        [&command](const CharacterMenu::Command& held) { return held.name == command; });
    if (!known && menu.Commands().size() >= CharacterMenu::kMostCommands) {
        return Fail(Filled(Tr("engine", "The character's menu holds %1 commands already, the "
                                        "most it holds: remove one first"),
                           CharacterMenu::kMostCommands),
                    E_OUTOFMEMORY);
    }
    menu.SetCommand(command, text);
    return S_OK;
}

// Reports success whether or not a command of that name was in the menu.
HRESULT AgentCharacter::Remove(BSTR name) {
    if (!stage_) {
        return Stale();
    }
    stage_->Menu().RemoveCommand(BstrText(name));
    return S_OK;
}

HRESULT AgentCharacter::RemoveAll() {
    if (!stage_) {
        return Stale();
    }
    stage_->Menu().RemoveCommands();
    return S_OK;
}

} // namespace engine
