// SPDX-License-Identifier: GPL-3.0-or-later
#include "com/ComObject.h"

namespace com {
namespace {
std::atomic<long> gLive{0};
}

long LiveObjects() {
    return gLive.load();
}

namespace detail {
void CountCreated() {
    ++gLive;
}
void CountDestroyed() {
    --gLive;
}
} // namespace detail

} // namespace com
