// SPDX-License-Identifier: GPL-3.0-or-later
// Speech leaves megabytes free in the allocator's arenas (the synthesis threads' utterances and
// the sound they made) that glibc keeps instead of giving them back to the system, so that the
// program's resident memory after a long text stays where it was while it spoke. Once the voices
// have been quiet for a moment, those free pages are given back.
#pragma once

namespace voices {

// On the user-interface thread, when a text's speech is over: gives the free pages back after a
// rest, once however many texts end before it.
void GiveBackFreeMemorySoon();

} // namespace voices
