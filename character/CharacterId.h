// SPDX-License-Identifier: GPL-3.0-or-later
// The one ID every character is loaded under, and the character loaded at start-up.
#pragma once

#include "com/Bstr.h"

#include <string>

inline const WideString kCharacterId = u"MyAgent";
inline const std::string kDefaultCharacterFile = "Genie.acs";
