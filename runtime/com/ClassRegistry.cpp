// SPDX-License-Identifier: GPL-3.0-or-later
#include "com/ClassRegistry.h"

#include "com/Apartment.h"
#include "com/ComObject.h"

#include <mutex>
#include <vector>

namespace {

// Maps class IDs to factories in one process-wide list guarded by gMutex. CoRegisterClassObject
// adds an entry and returns its cookie, CoRevokeClassObject removes it by that cookie, and
// CoCreateInstance finds a match and asks its factory for the object. ClassRegistration ties an
// entry to a scope, wrapping a plain function as the factory.
struct Registration {
    DWORD cookie;
    CLSID clsid;
    DWORD contexts;
    ComPtr<IUnknown> factory;
};

std::mutex gMutex;
std::vector<Registration> gRegistrations;
DWORD gNextCookie = 1;

class FunctionClassFactory final : public com::ComObject<IClassFactory> {
public:
    explicit FunctionClassFactory(std::function<ComPtr<IUnknown>()> make)
        : make_(std::move(make)) {}

    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        *object = nullptr;
        if (outer) {
            return CLASS_E_NOAGGREGATION;
        }
        // This reference keeps the new object alive during the query. If the interface is not
        // supported, dropping it releases the object again.
        const ComPtr<IUnknown> made = make_();
        if (!made) {
            return E_OUTOFMEMORY;
        }
        return made->QueryInterface(iid, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    std::function<ComPtr<IUnknown>()> make_;
};

} // namespace

HRESULT CoRegisterClassObject(const CLSID& clsid, IUnknown* factory, DWORD contexts, DWORD,
                              DWORD* cookie) {
    if (!factory || !cookie) {
        return E_INVALIDARG;
    }
    std::lock_guard lock(gMutex);
    *cookie = gNextCookie++;
    gRegistrations.push_back({*cookie, clsid, contexts, ComPtr<IUnknown>(factory)});
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
    // Declared before the lock, so it is destroyed after the unlock. A factory whose last
    // reference goes here can then use the registry from its destructor without deadlocking on
    // gMutex.
    ComPtr<IUnknown> released;
    std::lock_guard lock(gMutex);
    for (auto it = gRegistrations.begin(); it != gRegistrations.end(); ++it) {
        if (it->cookie == cookie) {
            released = std::move(it->factory);
            gRegistrations.erase(it);
            return S_OK;
        }
    }
    return E_INVALIDARG;
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD contexts, const IID& iid,
                         void** object) {
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;
    if (!com::IsInitializedOnThisThread()) {
        return CO_E_NOTINITIALIZED;
    }
    // The reference is taken under the lock but used after it, so the factory survives a
    // concurrent revoke and may itself call CoCreateInstance.
    ComPtr<IUnknown> factoryObject;
    {
        std::lock_guard lock(gMutex);
        // The search runs newest first, so a later registration hides an earlier one for the same
        // class until it is revoked.
        for (auto it = gRegistrations.rbegin(); it != gRegistrations.rend(); ++it) {
            // One shared context bit is enough: CLSCTX_ALL is 7, and 7 & 1 matches an in-process
            // server.
            if (it->clsid == clsid && (it->contexts & contexts) != 0) {
                factoryObject = it->factory;
                break;
            }
        }
    }
    if (!factoryObject) {
        return REGDB_E_CLASSNOTREG;
    }
    ComPtr<IClassFactory> factory;
    const HRESULT hr = factoryObject.As(factory);
    if (FAILED(hr)) {
        return hr;
    }
    return factory->CreateInstance(outer, iid, object);
}

namespace com {

ComPtr<IClassFactory> MakeClassFactory(std::function<ComPtr<IUnknown>()> make) {
    return ComPtr<IClassFactory>(Make<FunctionClassFactory>(std::move(make)));
}

ClassRegistration::ClassRegistration(const CLSID& clsid, std::function<ComPtr<IUnknown>()> make,
                                     DWORD contexts) {
    const ComPtr<IClassFactory> factory = MakeClassFactory(std::move(make));
    // The list holds its own reference, so the local factory pointer may go.
    CoRegisterClassObject(clsid, factory.Get(), contexts, 0, &cookie_);
}

ClassRegistration::~ClassRegistration() {
    CoRevokeClassObject(cookie_);
}

} // namespace com
