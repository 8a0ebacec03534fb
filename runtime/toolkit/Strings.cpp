// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Strings.h"

#include "toolkit/Exception.h"

// Lets only 0 to Count() - 1 reach Get; an empty list refuses every index.
std::string TStrings::Strings(int index) const {
    if (index < 0 || index >= Count()) {
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
    return Get(index);
}
