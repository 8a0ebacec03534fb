// SPDX-License-Identifier: GPL-3.0-or-later
// The implementation side of COM objects: reference counting, QueryInterface over the
// interfaces an object declares (and their parents), and a count of live objects so that a
// test can prove that everything made was released.
#pragma once

#include "com/ComPtr.h"

#include <atomic>
#include <tuple>
#include <type_traits>
#include <utility>

namespace com {

// Objects made from ComObject and not yet destroyed, in the whole process.
long LiveObjects();

namespace detail {
void CountCreated();
void CountDestroyed();

// The interface pointer of `self` for `iid`, looked for along I's chain of parents.
template <class I> void* FindInChain(I* self, const IID& iid) {
    if (iid == I::iid) {
        return self;
    }
    if constexpr (std::is_same_v<I, IUnknown>) {
        return nullptr;
    } else {
        return FindInChain<typename I::Base>(self, iid);
    }
}
} // namespace detail

template <class... Interfaces> class ComObject : public Interfaces... {
public:
    ComObject() { detail::CountCreated(); }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() { detail::CountDestroyed(); }

    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        *object = nullptr;
        if (iid == IUnknown::iid) {
            *object = static_cast<IUnknown*>(static_cast<First*>(this));
        } else {
            (void)((*object = detail::FindInChain<Interfaces>(this, iid)) || ...);
        }
        if (!*object) {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        const ULONG left = --refs_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

    std::atomic<ULONG> refs_{0};
};

// Makes an object and hands out its first counted reference.
template <class T, class... Args> ComPtr<T> Make(Args&&... args) {
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

} // namespace com
