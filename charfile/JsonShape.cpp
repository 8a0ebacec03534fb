// SPDX-License-Identifier: GPL-3.0-or-later
#include "charfile/JsonShape.h"

#include <cstring>

namespace charfile {

// Scans JSON text once, without parsing it, to cap how deeply arrays and objects nest and how many
// there are in total. Strings are skipped whole, so brackets inside them do not count. It does not
// judge whether the JSON is valid.
JsonShape CheckJsonShape(const QByteArray& json, int depthCap, int containerCap) {
    int depth = 0;
    int containers = 0;
    const char* at = json.constData();
    const char* const end = at + json.size();
    while (at < end) {
        const char c = *at++;
        switch (c) {
        case '"':
            // To the closing quote, past escaped characters; memchr finds each quote fast.
            for (;;) {
                const auto* quote = static_cast<const char*>(
                    std::memchr(at, '"', static_cast<std::size_t>(end - at)));
                // An unclosed string runs to the end, so no more containers can follow.
                if (quote == nullptr) {
                    return JsonShape::Within;
                }
                const char* backslashes = quote;
                while (backslashes > at && backslashes[-1] == '\\') {
                    --backslashes;
                }
                at = quote + 1;
                // An even run of backslashes escapes only itself and the quote closes the string;
                // after an odd run, as in \", the search goes on.
                if ((quote - backslashes) % 2 == 0) {
                    break;
                }
            }
            break;
        case '[':
        case '{':
            if (++depth > depthCap) {
                return JsonShape::TooDeep;
            }
            // Never lowered on closing: [[],[]] counts three, at depth two.
            if (++containers > containerCap) {
                return JsonShape::TooManyContainers;
            }
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return JsonShape::Within;
}

} // namespace charfile
