// SPDX-License-Identifier: GPL-3.0-or-later
// check: the file read as the engine reads it, every image it names decoded and every sound
// parsed (Inspection.h); the keys the engine ignores are warnings, which --strict refuses too.
#include "Commands.h"
#include "Inspection.h"
#include "ToolFiles.h"

#include "translation/Tr.h"

#include <cstdio>

namespace tools {

using translation::Filled;
using translation::Tr;

// Arguments: [--strict] FILE.acs.
int Check(const Arguments& arguments) {
    const bool strict = arguments.size() == 2;
    if (strict != (arguments[0] == "--strict")) {
        return WrongCall(
            Filled(Tr("acstool", "unexpected \"%1\" where only --strict may stand"), arguments[0]));
    }
    const std::string& file = arguments.back();
    const Findings findings = Inspect(file);
    for (const std::string& problem : findings.problems) {
        Fail(problem);
    }
    for (const std::string& warning : findings.warnings) {
        Warn(warning);
    }
    if (!findings.problems.empty()) {
        return 1;
    }
    if (strict && !findings.warnings.empty()) {
        return Fail(Filled(Tr("acstool", "%1: refused for its warnings (--strict)"),
                           AboutCharacterFile(file)));
    }
    std::printf("%s\n",
                Filled(findings.warnings.empty() ? Tr("acstool", "%1: sound")
                                                 : Tr("acstool", "%1: sound, with warnings"),
                       AboutCharacterFile(file))
                    .c_str());
    return 0;
}

} // namespace tools
