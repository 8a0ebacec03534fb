// SPDX-License-Identifier: GPL-3.0-or-later
// acstool told to end (SIGTERM, SIGINT, SIGHUP) while it builds an output: the staging folders
// it holds are removed, then it ends by the signal as it would have. The signals are taken by a
// thread of their own (sigwait), never by a handler, so the removing is ordinary code.
#pragma once

#include <mutex>
#include <string>

namespace tools {

// Blocks the three signals, those not ignored already, in the calling thread, and so in every
// thread made after it, and starts the thread that takes them. Called first in main, before any
// other thread exists.
void TakeEndingSignals();

// Makes the staging folder `name` in the open folder `at`, which stays open while the folder is
// held, and holds it: removed should a signal come. Made and held in one step, so that a signal
// never finds it made and not yet held. False, with errno as mkdirat leaves it, when not made.
bool MakeStaging(int at, const std::string& name);
// Removes the folder and lets it go; a signal that came first has removed it already.
void RemoveStaging(int at, const std::string& name);
// Held while an entry is written into a staging folder. A signal, once taken, holds it to the
// end, so that what it removes is not written into meanwhile.
std::unique_lock<std::mutex> HoldWriting();

} // namespace tools
