// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeModeEnumerator.h"

#include "com/ComObject.h"

#include <algorithm>
#include <cstring>

namespace fake {
namespace {

// Walks the scripted list of modes as a text-to-speech enumerator would and logs each step under
// the number of the enumerator that took it. The registration's factory makes a new one per
// activation; all share the script, but each has its own position.
class FakeEnumerator final : public com::ComObject<ITTSEnumA> {
public:
    // script_ must stay declared before number_, which is initialised through it; the first
    // enumerator becomes 1.
    explicit FakeEnumerator(std::shared_ptr<ModeScript> script)
        : script_(std::move(script)), number_(++script_->made) {
        Log("Create");
    }
    ~FakeEnumerator() override { Log("Release"); }

    HRESULT Next(ULONG count, TTSMODEINFOA* modes, ULONG* fetched) override {
        ULONG done = 0;
        while (done < count && position_ < script_->modes.size()) {
            const FakeMode& mode = script_->modes[position_++];
            TTSMODEINFOA& record = modes[done++];
            record.gModeID = mode.id;
            // Clearing first leaves zeros after a short name; one that fills the field or is
            // longer ends without a NUL.
            std::memset(record.szModeName, 0, sizeof record.szModeName);
            std::memcpy(record.szModeName, mode.nameBytes.data(),
                        std::min(mode.nameBytes.size(), sizeof record.szModeName));
        }
        *fetched = done;
        Log("Next", " -> " + std::to_string(done));
        return done == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override {
        std::string counted = "(";
        counted += std::to_string(count);
        counted += ')';
        Log("Skip", counted);
        position_ += count;
        // Landing just past the last mode still counts as success: of three modes, Skip(3) gives
        // S_OK and Skip(4) S_FALSE.
        return position_ <= script_->modes.size() ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        Log("Reset");
        position_ = 0;
        return S_OK;
    }

private:
    void Log(const std::string& what, const std::string& tail = "") {
        script_->log.push_back(what + "#" + std::to_string(number_) + tail);
    }

    std::shared_ptr<ModeScript> script_;
    int number_;
    std::size_t position_ = 0;
};

} // namespace

FakeModeEnumeratorRegistration::FakeModeEnumeratorRegistration(std::shared_ptr<ModeScript> script)
    : registration_(
          CLSID_TTSEnumerator,
          [script] { return ComPtr<IUnknown>(com::Make<FakeEnumerator>(script)); },
          CLSCTX_INPROC_SERVER) {}

} // namespace fake
