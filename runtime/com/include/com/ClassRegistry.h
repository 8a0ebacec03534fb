// SPDX-License-Identifier: GPL-3.0-or-later
// The process's class registry behind CoCreateInstance: a class ID, the contexts it serves and
// the factory that makes its objects.
#pragma once

#include "com/ComPtr.h"

#include <functional>

enum : DWORD {
    CLSCTX_INPROC_SERVER = 0x1,
    CLSCTX_INPROC_HANDLER = 0x2,
    CLSCTX_LOCAL_SERVER = 0x4,
    CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
};

struct IClassFactory : IUnknown {
    using Base = IUnknown;
    static constexpr IID iid{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Registers `factory` for `clsid` in `contexts`; the cookie revokes it again.
HRESULT CoRegisterClassObject(const CLSID& clsid, IUnknown* factory, DWORD contexts, DWORD flags,
                              DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);

// Needs COM initialised on the calling thread. REGDB_E_CLASSNOTREG when no registration serves
// `clsid` in any of `contexts`; `*object` is null on every failure.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD contexts, const IID& iid,
                         void** object);

namespace com {

// A factory that makes a new object with `make` for every request; it refuses aggregation.
ComPtr<IClassFactory> MakeClassFactory(std::function<ComPtr<IUnknown>()> make);

// Registers a class for as long as the registration lives.
class ClassRegistration {
public:
    ClassRegistration(const CLSID& clsid, std::function<ComPtr<IUnknown>()> make,
                      DWORD contexts = CLSCTX_INPROC_SERVER);
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;
    ~ClassRegistration();

private:
    DWORD cookie_ = 0;
};

} // namespace com
