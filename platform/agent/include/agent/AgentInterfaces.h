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
