// SPDX-License-Identifier: GPL-3.0-or-later
// Where an engine delivers what it synthesizes, piece by piece: samples, and marks that say
// at which sample a word or a sound begins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace voices {

// The mouth's cue from the sound being made.
enum class Viseme { Silence, Neutral, Round, Narrow };

struct WordMark {
    std::int64_t sample = 0;
    // UTF-16 offsets into the whole text.
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct PhoneMark {
    std::int64_t sample = 0;
    Viseme viseme = Viseme::Neutral;
};

// Called on the synthesis thread, marks in the order of their samples.
class SynthesisSink {
public:
    virtual ~SynthesisSink() = default;
    // Before the first samples; mono 16-bit samples at this rate follow.
    virtual void Begin(int sampleRate) = 0;
    virtual void Append(std::span<const std::int16_t> samples) = 0;
    virtual void Word(const WordMark& mark) = 0;
    virtual void Phone(const PhoneMark& mark) = 0;
    // Nothing more comes: the text is done, was cancelled, or could not be spoken.
    virtual void End() = 0;
    virtual bool Cancelled() const = 0;
    // Enough is waiting to be played: the synthesis turns to other texts for a while.
    virtual bool Ahead() const { return false; }
};

// One text's sink as an engine writes a piece into it: it counts the samples so far, so that
// an engine can place marks relative to the start of its piece.
class SinkWriter {
public:
    explicit SinkWriter(SynthesisSink& sink) : sink_(sink) {}

    SynthesisSink& Sink() const { return sink_; }
    std::int64_t Written() const { return written_; }
    void Begin(int sampleRate) {
        if (!begun_) {
            sink_.Begin(sampleRate);
            begun_ = true;
        }
    }
    void Append(std::span<const std::int16_t> samples) {
        sink_.Append(samples);
        written_ += static_cast<std::int64_t>(samples.size());
    }

private:
    SynthesisSink& sink_;
    std::int64_t written_ = 0;
    bool begun_ = false;
};

} // namespace voices
