/*
 * Counts open brackets in one pass over the bytes, without recursion, and gives up at the first
 * one past the cap.
 */
#include "ManifestDepth.h"

namespace engine {

bool NestingWithin(const QByteArray& json, int cap) {
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped byte, so that the quote in \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > cap) {
                return false;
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
    return true;
}

} // namespace engine
