// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/CharacterVoice.h"

#include "stage/ReadingUtterance.h"

#include <utility>

namespace engine {

// Gives each text an utterance: the speaker's when there is a speaker and it returns one, else a
// ReadingUtterance that only times the words. Callers of Speak so get one even without a speaker.
CharacterVoice::CharacterVoice(std::shared_ptr<voices::Speaker> speaker, std::string language)
    : speaker_(std::move(speaker)), language_(std::move(language)) {}

std::unique_ptr<voices::Utterance> CharacterVoice::Speak(const std::u16string& text,
                                                         std::int64_t nowMs) const {
    if (speaker_) {
        if (std::unique_ptr<voices::Utterance> utterance =
                speaker_->Speak(text, mode_, language_, nowMs)) {
            return utterance;
        }
    }
    return std::make_unique<ReadingUtterance>(text, nowMs);
}

} // namespace engine
