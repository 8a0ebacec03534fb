// SPDX-License-Identifier: GPL-3.0-or-later
// A counted interface reference: copying adds a reference, replacing or destroying releases one.
#pragma once

#include "com/Unknown.h"

#include <utility>

template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    explicit ComPtr(T* raw) : ptr_(raw) { AddRefRaw(); }
    ComPtr(const ComPtr& other) : ptr_(other.ptr_) { AddRefRaw(); }
    ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U> ComPtr(const ComPtr<U>& other) : ptr_(other.Get()) { AddRefRaw(); }
    ~ComPtr() { Reset(); }

    ComPtr& operator=(const ComPtr& other) {
        ComPtr(other).Swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).Swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    // Takes over a reference that the caller already owns.
    static ComPtr Attach(T* raw) {
        ComPtr result;
        result.ptr_ = raw;
        return result;
    }
    T* Detach() { return std::exchange(ptr_, nullptr); }

    void Reset() {
        if (T* old = std::exchange(ptr_, nullptr)) {
            old->Release();
        }
    }

    // The slot for an out-parameter; whatever was held is released first.
    T** Put() {
        Reset();
        return &ptr_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    // Queries into a fresh pointer first, so that `out` may be this very pointer.
    template <class U> HRESULT As(ComPtr<U>& out) const {
        ComPtr<U> result;
        const HRESULT hr = ptr_ ? ptr_->QueryInterface(U::iid, result.PutVoid()) : E_POINTER;
        out = std::move(result);
        return hr;
    }

    T* Get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    void Swap(ComPtr& other) noexcept { std::swap(ptr_, other.ptr_); }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.ptr_ == b.ptr_; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.ptr_ == nullptr; }

private:
    void AddRefRaw() {
        if (ptr_) {
            ptr_->AddRef();
        }
    }

    T* ptr_ = nullptr;
};
