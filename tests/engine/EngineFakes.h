// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine's tests give it instead of the real world: a clock they advance, characters
// made in memory, and a speaker whose progress they set.
#pragma once

#include "CharacterFixtures.h"
#include "source/FrameSource.h"
#include "stage/Clock.h"
#include "voices/Speaker.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace enginetest {

class ManualClock final : public engine::Clock {
public:
    std::int64_t NowMs() const override { return now_; }
    void Advance(std::int64_t ms) { now_ += ms; }

private:
    std::int64_t now_ = 1000;
};

class MemorySource final : public engine::FrameSource {
public:
    // `images2x`: the 2× set, by the entries of the 1× images, for a model with images2x.
    MemorySource(charfile::CharacterModel model, std::map<std::string, QImage> images,
                 std::map<std::string, QImage> images2x = {})
        : model_(std::move(model)), images_(std::move(images)), images2x_(std::move(images2x)) {}

    const charfile::CharacterModel& Model() const override { return model_; }
    void AddImage(const std::string& entry, QImage image) { images_[entry] = std::move(image); }
    Expected<QImage> Image(const std::string& entry, int scale) override {
        imagesAsked->Add(entry);
        const std::map<std::string, QImage>& set = scale == 2 ? images2x_ : images_;
        const auto found = set.find(entry);
        if (found == set.end()) {
            return Unexpected("there is no image " + entry);
        }
        QImage image = found->second;
        image.setDevicePixelRatio(scale);
        return image;
    }
    // Every sound is the same short WAV.
    QByteArray Sound(const std::string& entry) override {
        soundsAsked->Add(entry);
        return fixture::Wav();
    }

    // The images and the sounds asked for, in order, from whichever thread reads them; shared so
    // that a test can read it after handing over the source.
    class Asked {
    public:
        void Add(const std::string& entry) {
            const std::lock_guard lock(mutex_);
            entries_.push_back(entry);
        }
        std::vector<std::string> Entries() const {
            const std::lock_guard lock(mutex_);
            return entries_;
        }

    private:
        mutable std::mutex mutex_;
        std::vector<std::string> entries_;
    };
    std::shared_ptr<Asked> imagesAsked = std::make_shared<Asked>();
    std::shared_ptr<Asked> soundsAsked = std::make_shared<Asked>();

private:
    charfile::CharacterModel model_;
    std::map<std::string, QImage> images_;
    std::map<std::string, QImage> images2x_;
};

// The test character, 8 × 8 pixels: its left half is opaque, its right half clear.
//   Show, Hide: 2 frames of 100 ms.   Wave: 3 frames of 100 ms, returns through Rest.
//   Rest, Nod: 1 and 2 frames.         Loop: frames 0-1 loop for ever (100 %), exit to frame 2.
//   Speak: 2 frames with a mouth, looping.  MoveLeft/Right/Up/Down: 1 frame each.  Idle: 2.
charfile::CharacterModel TesterModel();
std::unique_ptr<MemorySource> Tester(charfile::CharacterModel model = TesterModel());
// The colour of mouth shape `shape` in the tester's images.
QColor MouthColor(charfile::MouthShape shape);

struct SpeechScript {
    voices::SpeechProgress progress;
    bool stopped = false;
};

class FakeUtterance final : public voices::Utterance {
public:
    explicit FakeUtterance(std::shared_ptr<SpeechScript> script) : script_(std::move(script)) {}
    voices::SpeechProgress Poll(std::int64_t) override {
        voices::SpeechProgress progress = script_->progress;
        progress.finished = progress.finished || script_->stopped;
        return progress;
    }
    void Stop() override { script_->stopped = true; }

private:
    std::shared_ptr<SpeechScript> script_;
};

class FakeSpeaker final : public voices::Speaker {
public:
    struct Call {
        std::u16string text;
        std::optional<GUID> mode;
        std::string language;
    };

    std::set<std::u16string> modes;
    std::vector<Call> calls;
    // One script per utterance made, in order.
    std::vector<std::shared_ptr<SpeechScript>> scripts;

    bool HasMode(const GUID& mode) const override { return modes.count(StringFromGUID(mode)); }
    std::unique_ptr<voices::Utterance> Speak(const std::u16string& text,
                                             const std::optional<GUID>& mode,
                                             const std::string& languageTag,
                                             std::int64_t) override {
        calls.push_back({text, mode, languageTag});
        scripts.push_back(std::make_shared<SpeechScript>());
        return std::make_unique<FakeUtterance>(scripts.back());
    }
};

} // namespace enginetest
