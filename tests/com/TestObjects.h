// SPDX-License-Identifier: GPL-3.0-or-later
// Objects the tests make: a probe that records its destruction, and an automation object.
#pragma once

#include "com/ComObject.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using DestructionLog = std::vector<std::string>;

struct IProbe : IUnknown {
    using Base = IUnknown;
    static constexpr IID iid{
        0x7D3A0001, 0x51C2, 0x4B8E, {0x9F, 0x10, 0x2C, 0x44, 0x6E, 0x01, 0xA7, 0x31}};

    virtual std::string Name() = 0;

protected:
    ~IProbe() = default;
};

// Logs its name when destroyed, after running `onDestroy`; may hold a reference to another.
class Probe final : public com::ComObject<IProbe> {
public:
    Probe(std::string name, DestructionLog* log, std::function<void()> onDestroy = {})
        : name_(std::move(name)), log_(log), onDestroy_(std::move(onDestroy)) {}
    ~Probe() override {
        if (onDestroy_) {
            onDestroy_();
        }
        if (log_) {
            log_->push_back(name_);
        }
    }

    std::string Name() override { return name_; }

    ComPtr<IProbe> held;

private:
    std::string name_;
    DestructionLog* log_;
    std::function<void()> onDestroy_;
};

struct IRequest : IDispatch {
    using Base = IDispatch;
    static constexpr IID iid{
        0x7D3A0002, 0x51C2, 0x4B8E, {0x9F, 0x10, 0x2C, 0x44, 0x6E, 0x01, 0xA7, 0x32}};

    virtual LONG Id() = 0;

protected:
    ~IRequest() = default;
};

class Request final : public com::ComObject<IRequest> {
public:
    explicit Request(LONG id) : id_(id) {}
    LONG Id() override { return id_; }

private:
    LONG id_;
};

// The count of references an object has right now.
template <class T> ULONG RefCount(T* object) {
    object->AddRef();
    return object->Release();
}
