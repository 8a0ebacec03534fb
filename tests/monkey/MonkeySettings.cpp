// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonkeySettings.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Turns environment variables into the run's settings. Each numeric one is parsed on its own, and
// one that is unset, empty or not wholly a number leaves that setting at its default.
std::optional<unsigned long long> Number(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text) {
        return std::nullopt;
    }
    char* end = nullptr;
    // Base 0 takes decimal, 0x hexadecimal and leading-zero octal, so 010 gives 8. For 12abc,
    // `end` stops at the a and the value is refused.
    const unsigned long long value = std::strtoull(text, &end, 0);
    if (*end != '\0') {
        return std::nullopt;
    }
    return value;
}

} // namespace

MonkeySettings MonkeySettings::FromEnvironment() {
    MonkeySettings settings;
    if (const auto seed = Number("FAMILIAR_MONKEY_SEED")) {
        settings.seed = static_cast<std::uint32_t>(*seed);
    }
    if (const auto actions = Number("FAMILIAR_MONKEY_ACTIONS")) {
        settings.actions = static_cast<int>(*actions);
    }
    if (const auto seconds = Number("FAMILIAR_MONKEY_SECONDS")) {
        settings.timeLimit = std::chrono::seconds(*seconds);
    }
    settings.trace = std::getenv("FAMILIAR_MONKEY_TRACE") != nullptr;
    return settings;
}
