// SPDX-License-Identifier: GPL-3.0-or-later
// A text-to-speech engine as the voices module sees it: its voices as modes, what that list is
// read from (so that a list kept between starts can be checked without the engine), and either
// synthesis into a sink, with word and phone marks, or speech through an output of its own,
// with word marks. Each engine is a folder of voices/engines/, registered in Engines.def.
#pragma once

#include "voices/Speaker.h"
#include "voices/SynthesisSink.h"
#include "voices/TextPieces.h"
#include "voices/VoiceMode.h"
#include "voices/VoiceModule.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace voices {

// How long a listing of modes may take: AtOnce gives what an engine has now and starts
// nothing that takes long (a server); Whole waits for it.
enum class Listing { AtOnce, Whole };

class VoiceEngine {
public:
    virtual ~VoiceEngine() = default;

    // The name its modes' GUIDs are made from; never changes once released.
    virtual std::string_view Name() const = 0;
    // Who makes it and its version, for the mode records.
    virtual std::string_view Maker() const = 0;
    virtual std::string Version() = 0;

    // Its voices, in the order the list shows them; none when it is not installed. Called on
    // any thread. An engine whose list comes later says so through ModesChanged (Engines.h).
    virtual std::vector<VoiceMode> Modes(Listing listing) = 0;
    // What Modes depends on besides the module's own file.
    virtual ModeSources Sources() { return {}; }

    // Whether it has a voice for any language tag, chosen by the tag alone (a VoiceChoice with
    // no voice id), for a text whose voice no mode names.
    virtual bool ChoosesByLanguage() const { return false; }

    // Whether it speaks through an output of its own (Speak) rather than into samples
    // (Synthesize).
    virtual bool SpeaksItself() const { return false; }

    // The rate of the samples it will make for `voice`; 0 when that is known only from them.
    virtual int SampleRate(const VoiceChoice& voice) {
        static_cast<void>(voice);
        return 0;
    }
    // One piece of `text`, plain text, into `out`, on the engine's own synthesis thread (the
    // same thread for every call). False when the voice cannot be set up.
    virtual bool Synthesize(std::u16string_view text, const TextPiece& piece,
                            const VoiceChoice& voice, SinkWriter& out) {
        static_cast<void>(text), static_cast<void>(piece), static_cast<void>(voice);
        static_cast<void>(out);
        return false;
    }

    // The whole text spoken through its own output, on the user-interface thread; null when it
    // cannot be.
    virtual std::unique_ptr<Utterance> Speak(const std::u16string& text, const VoiceChoice& voice,
                                             std::int64_t nowMs) {
        static_cast<void>(text), static_cast<void>(voice), static_cast<void>(nowMs);
        return nullptr;
    }
};

} // namespace voices
