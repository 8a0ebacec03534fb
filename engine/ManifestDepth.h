// How deep a JSON text nests, found by a scan that stops at the cap, so that deep input is
// refused before any parser recurses into it.
#pragma once

#include <QByteArray>

namespace engine {

// True when no array or object in `json` nests deeper than `cap` levels.
bool NestingWithin(const QByteArray& json, int cap);

} // namespace engine
