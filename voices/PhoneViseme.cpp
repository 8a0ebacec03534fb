// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/PhoneViseme.h"

#include <algorithm>
#include <array>

namespace voices {

// Sorts a phone name into a kind of mouth by exact, case-sensitive lookup in three tables:
// silences, then rounded sounds, then narrow ones. An empty name counts as silence and an unlisted
// one as Neutral, so "uw" is Round, but "UW" and "aa" are Neutral.
Viseme PhoneViseme(std::string_view phone) {
    static constexpr std::array<std::string_view, 4> kSilent{"pau", "#", "h#", "sil"};
    static constexpr std::array<std::string_view, 12> kRound{"uw", "uh", "ow", "ao", "oy", "w",
                                                             "u",  "uu", "o",  "oo", "ou", "oi"};
    static constexpr std::array<std::string_view, 9> kNarrow{"iy", "ih", "ey", "eh", "y",
                                                             "i",  "ii", "e",  "ei"};
    const auto in = [phone](const auto& set) {
        return std::find(set.begin(), set.end(), phone) != set.end();
    };
    if (phone.empty() || in(kSilent)) {
        return Viseme::Silence;
    }
    if (in(kRound)) {
        return Viseme::Round;
    }
    return in(kNarrow) ? Viseme::Narrow : Viseme::Neutral;
}

} // namespace voices
