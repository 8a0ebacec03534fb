/*
 * Measures JSON text in one pass without parsing it, counting how deep arrays and objects nest and
 * how many there are, and stops at the first cap exceeded. Brackets inside strings do not count.
 */
#include "charfile/JsonShape.h"

namespace charfile {

JsonShape CheckJsonShape(const QByteArray& json, int depthCap, int containerCap) {
    int depth = 0;
    int containers = 0;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Steps over the escaped character, so that an escaped quote does not end the string.
            if (c == '\\') {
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
            // The cap itself is still allowed: with a depthCap of 2, [[]] passes and [[[]]] does
            // not. Closing a container lowers the depth but not the number of containers.
            if (++depth > depthCap) {
                return JsonShape::TooDeep;
            }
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
