// SPDX-License-Identifier: GPL-3.0-or-later
// An embeddable control for tests: it records the state it is handed and how it is closed.
#pragma once

#include "com/ClassRegistry.h"
#include "com/ComObject.h"
#include "com/Persist.h"
#include "toolkit/ComponentClasses.h"
#include "toolkit/OleControl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr CLSID kFakeControlClsid{
    0x1B2C3D4E, 0x0001, 0x0002, {0x80, 0x00, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55}};

struct FakeControlLog {
    std::vector<std::vector<std::uint8_t>> loads;
    std::vector<DWORD> closes;
};

class FakeEmbeddedControl : public com::ComObject<IPersistMemory, IOleObject> {
public:
    explicit FakeEmbeddedControl(std::shared_ptr<FakeControlLog> log) : log_(std::move(log)) {}

    HRESULT Load(const void* state, ULONG size) override {
        const auto* bytes = static_cast<const std::uint8_t*>(state);
        log_->loads.emplace_back(bytes, bytes + size);
        return S_OK;
    }
    HRESULT Close(DWORD saveOption) override {
        log_->closes.push_back(saveOption);
        return S_OK;
    }

private:
    std::shared_ptr<FakeControlLog> log_;
};

// Registers the fake under its class ID and a component kind that hosts it, for as long as
// this lives.
class FakeControlKind {
public:
    explicit FakeControlKind(std::string kind)
        : kind_(std::move(kind)), registration_(kFakeControlClsid, [log = log] {
              auto control = com::Make<FakeEmbeddedControl>(log);
              return ComPtr<IUnknown>(static_cast<IPersistMemory*>(control.Get()));
          }) {
        RegisterComponentClass(kind_, [](TComponent* owner) {
            return std::make_unique<TOleControl>(owner, kFakeControlClsid);
        });
    }
    ~FakeControlKind() { UnregisterComponentClass(kind_); }
    FakeControlKind(const FakeControlKind&) = delete;
    FakeControlKind& operator=(const FakeControlKind&) = delete;

    const std::shared_ptr<FakeControlLog> log = std::make_shared<FakeControlLog>();

private:
    std::string kind_;
    com::ClassRegistration registration_;
};
