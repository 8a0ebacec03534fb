// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/StreamUtterance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <vector>

namespace voices {
namespace {

// A stream at 1000 samples a second, so a sample is a millisecond.
constexpr int kRate = 1000;

// The sign changes with each sample, so every sample has the same loudness and a stretch of any
// length is equally loud. An amplitude of 0 gives silence.
std::vector<std::int16_t> Tone(std::size_t count, std::int16_t amplitude) {
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = i % 2 ? amplitude : static_cast<std::int16_t>(-amplitude);
    }
    return samples;
}

// Silence, two loud words, silence: 2000 ms in all.
std::shared_ptr<PcmStream> TwoWords() {
    // Marks carry positions counted from the start of the stream, and each is added before the
    // samples it points at. The first word covers characters 0 to 5 and sounds from 500 to 1000
    // ms, the second covers 6 to 11 and sounds from 1000 to 1500 ms.
    auto stream = std::make_shared<PcmStream>();
    stream->Begin(kRate);
    stream->Append(Tone(500, 0));
    stream->Word({500, 0, 5});
    stream->Phone({500, Viseme::Neutral});
    stream->Append(Tone(500, 9000));
    stream->Word({1000, 6, 11});
    stream->Phone({1000, Viseme::Round});
    stream->Append(Tone(500, 9000));
    stream->Phone({1500, Viseme::Silence});
    stream->Append(Tone(500, 0));
    stream->End();
    return stream;
}

TEST(StreamUtterance, KeepsTimeInSilenceByThePolledClock) {
    struct Step {
        std::int64_t nowMs;
        bool finished;
        std::size_t wordBegin, wordEnd;
        charfile::MouthShape mouth;
    };
    // The utterance's time runs from 100, so 700 is 600 ms into the stream, inside the first word,
    // and 2100 is exactly its end at 2000 ms. At 1800 the closing silence has shut the mouth, yet
    // the second word stays marked; only the end collapses the range to 11, 11.
    const std::vector<Step> steps{
        {100, false, 0, 0, charfile::MouthShape::Closed},
        {700, false, 0, 5, charfile::MouthShape::Wide},
        {1200, false, 6, 11, charfile::MouthShape::Round},
        {1800, false, 6, 11, charfile::MouthShape::Closed},
        {2100, true, 11, 11, charfile::MouthShape::Closed},
        {2500, true, 11, 11, charfile::MouthShape::Closed},
    };
    StreamUtterance utterance(TwoWords(), nullptr, 0, 100);
    for (const Step& s : steps) {
        const SpeechProgress p = utterance.Poll(s.nowMs);
        EXPECT_EQ(p.finished, s.finished) << "at " << s.nowMs;
        EXPECT_EQ(p.wordBegin, s.wordBegin) << "at " << s.nowMs;
        EXPECT_EQ(p.wordEnd, s.wordEnd) << "at " << s.nowMs;
        EXPECT_EQ(p.mouth, s.mouth) << "at " << s.nowMs;
    }
}

// Runs the event loop until `done` or a bound on a hang passes; whether `done` came.
bool RunUntil(const bool& done, int boundMs) {
    QEventLoop loop;
    QTimer check;
    // `done` is a reference that a callback changes while the loop runs, so it is read afresh at
    // each tick. If it is already true on entry, the first tick ends the wait.
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done) {
            loop.quit();
        }
    });
    check.start(1);
    QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done;
}

TEST(StreamUtterance, CallsBackWhenTheMouthIsAboutToOpenOrClose) {
    // The event loops need an application object, which refers to argc and argv; they are declared
    // first so that they outlive it.
    int argc = 1;
    char name[] = "voices_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    StreamUtterance utterance(TwoWords(), nullptr, 0, 0);
    bool called = false;
    utterance.OnChange([&] { called = true; });
    // The sound's arrival, told at once.
    RunUntil(called, 1000);

    struct Case {
        const char* name;
        std::int64_t pollMs;
        bool callsBack;
        charfile::MouthShape now;
    };
    // All cases share one utterance, so their times only go forward, as a clock would. The word at
    // 500 ms is 30 ms away from 470, and the pause at 1500 ms is 20 ms away from 1480; 40 ms
    // later, at 510 and 1520, both changes have passed.
    const std::vector<Case> cases{
        {"in the first pause, far from the word", 200, false, charfile::MouthShape::Closed},
        {"just before the first word", 470, true, charfile::MouthShape::Closed},
        {"inside a word", 700, false, charfile::MouthShape::Wide},
        {"just before the last pause", 1480, true, charfile::MouthShape::Round},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utterance.Poll(c.pollMs).mouth, c.now) << c.name;
        // Cleared after the poll, so that a call made for an earlier case, or during the poll, is
        // not taken for this one's.
        called = false;
        // A case without a callback has to wait out its whole 100 ms to show that none comes. The
        // others stop as soon as it does, and 5000 ms only bounds a hang.
        EXPECT_EQ(RunUntil(called, c.callsBack ? 5000 : 100), c.callsBack) << c.name;
        if (c.callsBack) {
            // Within the time a poll takes to come, the mouth has changed.
            EXPECT_NE(utterance.Poll(c.pollMs + 40).mouth, c.now) << c.name;
        }
    }
}

TEST(StreamUtterance, WaitsForSynthesisThatHasNotCaughtUp) {
    auto stream = std::make_shared<PcmStream>();
    StreamUtterance utterance(stream, nullptr, 0, 0);
    EXPECT_FALSE(utterance.Poll(5000).finished) << "nothing synthesized yet";

    stream->Begin(kRate);
    stream->Word({0, 0, 3});
    stream->Append(Tone(1000, 9000));
    // This poll finds the first sound, so 5000 becomes the start of the stream and not a point
    // five seconds into it.
    EXPECT_FALSE(utterance.Poll(5000).finished) << "the clock starts with the first sound";
    // Three seconds have passed but only one second of samples exists. Without End the utterance
    // holds at 1000 ms and does not finish.
    EXPECT_FALSE(utterance.Poll(8000).finished) << "played what there is, and waits";

    stream->Word({1000, 4, 9});
    stream->Append(Tone(1000, 9000));
    stream->End();
    // Time spent waiting is not counted: 500 ms after the last poll the position is 1500 ms, in
    // the second word. Had the wait counted, it would be 3500 ms, past the end at 2000.
    const SpeechProgress resumed = utterance.Poll(8500);
    EXPECT_FALSE(resumed.finished) << "half of the new second played, not a jump to the end";
    EXPECT_EQ(resumed.wordBegin, 4u);
    EXPECT_TRUE(utterance.Poll(9000).finished);
}

TEST(StreamUtterance, StopEndsItAtOnceAndCancelsTheSynthesis) {
    auto stream = TwoWords();
    StreamUtterance utterance(stream, nullptr, 0, 0);
    EXPECT_FALSE(utterance.Poll(700).finished);
    utterance.Stop();
    EXPECT_TRUE(stream->Cancelled());
    // Polled at the same time as before the stop, so the end can only come from Stop and not from
    // the clock.
    const SpeechProgress p = utterance.Poll(700);
    EXPECT_TRUE(p.finished);
    EXPECT_EQ(p.wordBegin, p.wordEnd);
    EXPECT_EQ(p.mouth, charfile::MouthShape::Closed);
}

TEST(StreamUtterance, ATextWithNothingToSayFinishes) {
    auto stream = std::make_shared<PcmStream>();
    StreamUtterance utterance(stream, nullptr, 0, 0);
    // An empty stream may still get sound, so only End tells that there is nothing to say. End
    // without a Begin is enough.
    EXPECT_FALSE(utterance.Poll(0).finished);
    stream->End();
    EXPECT_TRUE(utterance.Poll(10).finished);
}

TEST(PcmStream, LetsGoOfWhatHasBeenPlayedAndHoldsBackWhatIsFarAhead) {
    PcmStream stream;
    stream.Begin(kRate);
    const auto second = Tone(kRate, 100);
    // Before each append the stream holds i seconds, fewer than kAheadSeconds, and must still
    // accept more. The extra second after the loop takes it over the limit.
    for (int i = 0; i < PcmStream::kAheadSeconds; ++i) {
        EXPECT_FALSE(stream.Ahead()) << i << " s";
        stream.Append(second);
    }
    stream.Append(second);
    EXPECT_TRUE(stream.Ahead());

    // With the play position at 5000, everything before 4500 is let go, and what is left unplayed
    // is under the limit again.
    stream.Consume(5 * kRate);
    EXPECT_FALSE(stream.Ahead());
    std::vector<std::int16_t> out(10);
    EXPECT_EQ(stream.Read(0, out), 0u) << "played long ago";
    // A read that starts one sample too early gives nothing at all, although the other nine
    // samples are still held.
    EXPECT_EQ(stream.Read(4500 - 1, out), 0u);
    EXPECT_EQ(stream.Read(4500, out), 10u) << "half a second before the play position is kept";
    EXPECT_EQ(stream.Read(stream.Written(), out), 0u);
    // Written counts all that was ever appended; consuming does not lower it, so positions stay
    // valid.
    EXPECT_EQ(stream.Written(), (PcmStream::kAheadSeconds + 1) * kRate);
}

} // namespace
} // namespace voices
