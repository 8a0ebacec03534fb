// SPDX-License-Identifier: GPL-3.0-or-later
// say: a text spoken in a mode into a 16-bit PCM WAV file, through the same synthesis as the
// character's speech. The file is written beside its place and put there only when it is whole.
#include "Commands.h"
#include "MessageParts.h"
#include "NamedVoices.h"
#include "Staging.h"
#include "ToolFiles.h"

#include "text/CodePage.h"
#include "translation/Tr.h"
#include "voices/Engines.h"
#include "voices/SynthesizeToPcm.h"
#include "voices/SystemSpeaker.h"
#include "voices/WaveFile.h"

#include <cstdio>

namespace tools {

using translation::Filled;
using translation::Tr;

// Arguments: --voice VOICE (or --mode VOICE), --out FILE.wav, in either order, and the text.
int Say(const Arguments& arguments) {
    std::string voice, out, text;
    bool haveText = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Both spellings fill the same variable, and when an option is repeated the last value
        // wins.
        const bool voiceOption = arguments[i] == "--voice" || arguments[i] == "--mode";
        // An option counts as one only when a value follows it. A trailing "--out" falls through
        // to the next branch and is taken as the text, or refused if there already is one.
        if ((voiceOption || arguments[i] == "--out") && i + 1 < arguments.size()) {
            (voiceOption ? voice : out) = arguments[i + 1];
            ++i;
        } else if (!haveText) {
            // A flag records that the text was given, because its content cannot: an empty
            // argument is still a text, and a second one after it is refused.
            text = arguments[i];
            haveText = true;
        } else {
            return WrongCall(
                Filled(Tr("acstool", "one argument too many, \"%1\": the text is given as one"),
                       arguments[i]));
        }
    }
    if (voice.empty() || out.empty() || !haveText) {
        return WrongCall(Filled(Tr("acstool", "say needs --voice, --out and the text")));
    }
    // The voice is resolved and checked before any synthesis or staging, so a wrong name costs
    // nothing and touches no file.
    const Expected<NamedVoice> named = VoiceNamed(voice);
    if (!named) {
        return Fail(named.error());
    }
    const auto& catalog = *voices::VoiceCatalog::Installed();
    const voices::VoiceChoice choice = voices::ChooseVoice(catalog, named->id, "");
    // Such an engine would leave no samples to write, so it is refused here with its reason. When
    // no engine is found under the name, the choice goes on to synthesis unchanged.
    if (const voices::VoiceEngine* engine = voices::EngineNamed(choice.engine);
        engine && engine->SpeaksItself()) {
        return Fail(Filled(Tr("acstool", "%1 is a voice of speech-dispatcher, which speaks it "
                                         "itself and gives no sound back: it cannot be written "
                                         "to a file"),
                           Quoted(named->name)));
    }
    const voices::Pcm pcm = voices::SynthesizeToPcm(ToWide(text), choice);
    // Checked before staging, so a text without sound leaves an existing output as it was.
    if (pcm.samples.empty()) {
        return Fail(Filled(Tr("acstool", "The text holds nothing to speak")));
    }
    // Has to live until PlaceFile has run, since its destructor removes the staging folder and
    // whatever is still in it.
    const Expected<std::unique_ptr<Staging>> staging = Staging::Beside(out);
    if (!staging) {
        return Fail(Filled(Tr("acstool", "Writing into %1: %2"), Quoted(out), staging.error()));
    }
    if (!voices::WriteWaveFile((*staging)->StagedPath(), pcm.sampleRate, pcm.samples)) {
        return Fail(Filled(Tr("acstool", "The file %1 cannot be written"), Quoted(out)));
    }
    if (const auto placed = (*staging)->PlaceFile(); !placed) {
        return Fail(Filled(Tr("acstool", "Writing into %1: %2"), Quoted(out), placed.error()));
    }
    // A shortened text still counts as success: the file is already in place, the notice goes to
    // standard output and the status stays 0.
    if (pcm.cut) {
        std::printf("%s\n",
                    Filled(Tr("acstool", "The text is too long: its first %1 s are written"),
                           voices::kMaxPcmSeconds)
                        .c_str());
    }
    // Samples divided by samples per second: 33075 samples at 22050 Hz are reported as 1.5 s.
    const double seconds = static_cast<double>(pcm.samples.size()) / pcm.sampleRate;
    std::printf("%s\n", Filled(Tr("acstool", "%1: %2 s, %3 Hz, words: %4"), out,
                               QString::number(seconds, 'f', 1), pcm.sampleRate, pcm.words.size())
                            .c_str());
    return 0;
}

} // namespace tools
