// SPDX-License-Identifier: GPL-3.0-or-later
// A character's animation names as a collection, and the enumerator its _NewEnum hands out:
// wide strings in the order of the file.
#pragma once

#include "agent/AgentInterfaces.h"
#include "com/ComObject.h"
#include "com/EnumVariant.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

using NameList = std::shared_ptr<const std::vector<std::u16string>>;

class AnimationNames final : public com::ComObject<IAgentCtlAnimationNames> {
public:
    explicit AnimationNames(NameList names) : names_(std::move(names)) {}

    HRESULT get__NewEnum(IUnknown** enumerator) override;

private:
    NameList names_;
};

class NameEnumerator final : public com::ComObject<IEnumVARIANT> {
public:
    NameEnumerator(NameList names, std::size_t position)
        : names_(std::move(names)), position_(position) {}

    HRESULT Next(ULONG count, VARIANT* values, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumVARIANT** copy) override;

private:
    NameList names_;
    std::size_t position_;
};

} // namespace engine
