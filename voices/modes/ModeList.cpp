// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/ModeList.h"

#include "com/ComObject.h"

#include <algorithm>
#include <utility>

namespace voices {
namespace {

// Hands out a fixed list of mode records through a COM enumerator. The factory moves the vector
// in, and Next and Skip advance one shared position that Reset returns to the start. That position
// never passes the record count.
class ModeEnumerator final : public com::ComObject<ITTSEnumA> {
public:
    explicit ModeEnumerator(std::vector<TTSMODEINFOA> records) : records_(std::move(records)) {}

    HRESULT Next(ULONG count, TTSMODEINFOA* modes, ULONG* fetched) override {
        ULONG filled = 0;
        if (modes) {
            for (; filled < count && position_ < records_.size(); ++filled, ++position_) {
                modes[filled] = records_[position_];
            }
        }
        if (fetched) {
            *fetched = filled;
        }
        // The position has not moved here, and fetched, if given, has already been set to zero.
        if (!modes && count > 0) {
            return E_POINTER;
        }
        // With five records and the position at 3, asking for four fills two and returns S_FALSE.
        return filled == count ? S_OK : S_FALSE;
    }

    HRESULT Skip(ULONG count) override {
        const std::size_t left = records_.size() - position_;
        // Clamping to what is left keeps the subtraction above from wrapping on the next call.
        position_ += std::min<std::size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }

    HRESULT Reset() override {
        position_ = 0;
        return S_OK;
    }

private:
    std::vector<TTSMODEINFOA> records_;
    std::size_t position_ = 0;
};

} // namespace

ComPtr<IUnknown> CreateModeEnumerator(std::vector<TTSMODEINFOA> records) {
    return ComPtr<IUnknown>(static_cast<ITTSEnumA*>(new ModeEnumerator(std::move(records))));
}

} // namespace voices
