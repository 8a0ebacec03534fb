// SPDX-License-Identifier: GPL-3.0-or-later
// The Agent control's automation interfaces, as the program and the engine behind the control
// share them. Every method returns a status; results come through the last parameter.
#pragma once

#include "com/Unknown.h"
#include "com/Variant.h"

// The embeddable control that shows characters on the desktop.
inline constexpr CLSID CLSID_AgentControl{
    0xD45FD31B, 0x5C6E, 0x11D1, {0x9E, 0xC1, 0x00, 0xC0, 0x4F, 0xD7, 0x08, 0x1F}};

// A queued piece of work on a character.
struct IAgentCtlRequest : IDispatch {
    using Base = IDispatch;
    static constexpr IID iid{
        0xCC4E5662, 0x2554, 0x48B7, {0x95, 0xEB, 0xF2, 0xBB, 0xA2, 0xEC, 0x41, 0x9A}};

    virtual HRESULT get_ID(LONG* id) = 0;
    // One of the RequestStatus values.
    virtual HRESULT get_Status(LONG* status) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT get_Number(LONG* number) = 0;

protected:
    ~IAgentCtlRequest() = default;
};

enum RequestStatus : LONG {
    RequestComplete = 0,
    RequestFailed = 1,
    RequestPending = 2,
    RequestInterrupted = 3,
    RequestInProgress = 4,
};

// The names of a character's animations; _NewEnum hands out an IEnumVARIANT of wide strings.
struct IAgentCtlAnimationNames : IDispatch {
    using Base = IDispatch;
    static constexpr IID iid{
        0x5431F80D, 0xABF1, 0x4F27, {0xB6, 0xFA, 0x51, 0x46, 0x8D, 0x01, 0xE0, 0x38}};

    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;

protected:
    ~IAgentCtlAnimationNames() = default;
};

struct IAgentCtlCharacter : IDispatch {
    using Base = IDispatch;
    static constexpr IID iid{
        0x72396179, 0xAB98, 0x4B85, {0xAE, 0x3D, 0xCD, 0x2D, 0x2A, 0xB4, 0xCC, 0xE3}};

    virtual HRESULT Show(VARIANT fast, IAgentCtlRequest** request) = 0;
    virtual HRESULT Hide(VARIANT fast, IAgentCtlRequest** request) = 0;
    virtual HRESULT Play(BSTR animation, IAgentCtlRequest** request) = 0;
    // Ends the request held by `request` (VT_DISPATCH); an empty reference stops nothing.
    virtual HRESULT Stop(VARIANT request) = 0;
    virtual HRESULT MoveTo(SHORT x, SHORT y, VARIANT speed, IAgentCtlRequest** request) = 0;
    virtual HRESULT Speak(VARIANT text, VARIANT url, IAgentCtlRequest** request) = 0;
    virtual HRESULT get_AnimationNames(IAgentCtlAnimationNames** names) = 0;
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT get_Left(SHORT* left) = 0;
    virtual HRESULT get_Top(SHORT* top) = 0;
    virtual HRESULT get_Visible(BOOL* visible) = 0;

protected:
    ~IAgentCtlCharacter() = default;
};

struct IAgentCtlCharacterEx : IAgentCtlCharacter {
    using Base = IAgentCtlCharacter;
    static constexpr IID iid{
        0xDE8EF600, 0x2F82, 0x11D1, {0xAC, 0xAC, 0x00, 0xC0, 0x4F, 0xD9, 0x75, 0x75}};

    // The speech mode as a braced GUID.
    virtual HRESULT put_TTSModeID(BSTR modeId) = 0;
    virtual HRESULT get_TTSModeID(BSTR* modeId) = 0;

protected:
    ~IAgentCtlCharacterEx() = default;
};

// The characters loaded into one control, by character ID.
struct IAgentCtlCharacters : IDispatch {
    using Base = IDispatch;
    static constexpr IID iid{
        0xC61725A0, 0x08E1, 0x4542, {0x88, 0xB0, 0x67, 0x8F, 0xBA, 0x9A, 0x2A, 0x6E}};

    // `loadKey` is VT_BSTR: a bare file name or a path.
    virtual HRESULT Load(BSTR characterId, VARIANT loadKey, IAgentCtlRequest** request) = 0;
    virtual HRESULT Character(BSTR characterId, IAgentCtlCharacter** character) = 0;
    virtual HRESULT Unload(BSTR characterId) = 0;

protected:
    ~IAgentCtlCharacters() = default;
};

struct IAgentCtl : IDispatch {
    using Base = IDispatch;
    static constexpr IID iid{
        0xF0C0A24A, 0xCEF8, 0x4B0B, {0x88, 0xC3, 0x64, 0x1F, 0x5F, 0x83, 0xA4, 0x09}};

    virtual HRESULT get_Characters(IAgentCtlCharacters** characters) = 0;

protected:
    ~IAgentCtl() = default;
};

struct IAgentCtlEx : IAgentCtl {
    using Base = IAgentCtl;
    static constexpr IID iid{
        0x8563FF20, 0x8ECC, 0x11D1, {0xB9, 0xB4, 0x00, 0xC0, 0x4F, 0xD9, 0x75, 0x75}};

protected:
    ~IAgentCtlEx() = default;
};

// What a control tells its host as it happens. A host implements it and hands it to the control's
// IAgentCtlEventSource. Every event comes from the event loop of the thread that made the
// control, after the call that caused it has returned, so a handler may call the control; each
// BSTR is the caller's, for the call's length. What a handler returns is not looked at.
struct IAgentCtlEvents : IUnknown {
    using Base = IUnknown;
    static constexpr IID iid{
        0xA81BA740, 0x920D, 0x45CE, {0xB0, 0x5D, 0x16, 0x08, 0xE5, 0x51, 0x1B, 0xE1}};

    // A request of the character's began to run; another request of the same character may
    // have ended just before.
    virtual HRESULT RequestStart(IAgentCtlRequest* request) = 0;
    // A request ended: its status is final (complete, failed with its reason as its
    // description, or interrupted). A request stopped while it waited ends without a start.
    virtual HRESULT RequestComplete(IAgentCtlRequest* request) = 0;
    // The user clicked the character: `button` is one of MouseButtons, `keys` the
    // ModifierKeys held, x and y the place on the screen. The right button opens the
    // character's menu as well.
    virtual HRESULT Click(BSTR characterId, SHORT button, SHORT keys, SHORT x, SHORT y) = 0;
    virtual HRESULT DblClick(BSTR characterId, SHORT button, SHORT keys, SHORT x, SHORT y) = 0;
    // The user began to drag the character with the left button, and let go of it.
    virtual HRESULT DragStart(BSTR characterId, SHORT button, SHORT keys, SHORT x, SHORT y) = 0;
    virtual HRESULT DragComplete(BSTR characterId, SHORT button, SHORT keys, SHORT x, SHORT y) = 0;
    // `cause` is one of EventCauses.
    virtual HRESULT Show(BSTR characterId, SHORT cause) = 0;
    virtual HRESULT Hide(BSTR characterId, SHORT cause) = 0;
    // The character stands at x, y (its top left corner on the screen) after a move request
    // or a drag that took it elsewhere.
    virtual HRESULT Move(BSTR characterId, SHORT x, SHORT y, SHORT cause) = 0;
    // The word balloon shows speech, and is gone again.
    virtual HRESULT BalloonShow(BSTR characterId) = 0;
    virtual HRESULT BalloonHide(BSTR characterId) = 0;
    // The user chose a command that the host added to the character's menu, by its name.
    virtual HRESULT Command(BSTR characterId, BSTR name) = 0;

protected:
    ~IAgentCtlEvents() = default;
};

enum MouseButtons : SHORT {
    MouseLeft = 1,
    MouseRight = 2,
    MouseMiddle = 4,
};

enum ModifierKeys : SHORT {
    ModifierShift = 1,
    ModifierControl = 2,
    ModifierAlt = 4,
};

// Why a character was shown, hidden or moved.
enum EventCauses : SHORT {
    // A request: Show, Hide, MoveTo.
    CauseRequest = 1,
    // The user: Hide on the character's menu, or a drag.
    CauseUser = 2,
    // The window manager closed the character's window.
    CauseWindowManager = 3,
};

// The commands a host adds to a character's own menu, below its Hide and Stop; the character
// answers a query for it. Choosing one raises the Command event with its name.
struct IAgentCtlCommands : IUnknown {
    using Base = IUnknown;
    static constexpr IID iid{
        0x45B59A05, 0x85F1, 0x402B, {0x85, 0xA2, 0xFB, 0xCB, 0x5B, 0x98, 0xD2, 0xDA}};

    // The caption is what the user reads, as plain text; a command of that name already there
    // takes the new caption and keeps its place.
    virtual HRESULT Add(BSTR name, BSTR caption) = 0;
    // A name that is not there is no failure.
    virtual HRESULT Remove(BSTR name) = 0;
    virtual HRESULT RemoveAll() = 0;

protected:
    ~IAgentCtlCommands() = default;
};

// Where a host hears a control's events: the control answers a query for it.
struct IAgentCtlEventSource : IUnknown {
    using Base = IUnknown;
    static constexpr IID iid{
        0x66EC5D0C, 0x3AC3, 0x456F, {0x83, 0x5A, 0xDF, 0xF8, 0xDD, 0x1C, 0x59, 0x8B}};

    // The control holds `sink` and calls it for every event from now on, until Unadvise with
    // the cookie it hands out, or until it is closed.
    virtual HRESULT Advise(IAgentCtlEvents* sink, DWORD* cookie) = 0;
    // From its return on, the sink is called no more; an unknown cookie fails.
    virtual HRESULT Unadvise(DWORD cookie) = 0;

protected:
    ~IAgentCtlEventSource() = default;
};
