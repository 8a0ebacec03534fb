// SPDX-License-Identifier: GPL-3.0-or-later
// The shape of a JSON text, found by a scan that stops at the caps, so that input too deep or
// with too many arrays and objects is refused before a parser recurses into it or builds it.
#pragma once

#include <QByteArray>

namespace charfile {

enum class JsonShape { Within, TooDeep, TooManyContainers };

// Whether arrays and objects in `json` nest at most `depthCap` levels and number at most
// `containerCap`. Brackets inside strings do not count.
JsonShape CheckJsonShape(const QByteArray& json, int depthCap, int containerCap);

} // namespace charfile
