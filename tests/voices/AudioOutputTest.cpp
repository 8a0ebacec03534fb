// SPDX-License-Identifier: GPL-3.0-or-later
// Sound through a real output device. Runs under with_null_sound.sh, which provides one.
#include "voices/AudioOutput.h"
#include "voices/StreamUtterance.h"
#include "voices/SynthesizeToPcm.h"
#include "voices/SystemSpeaker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <thread>

namespace voices {
namespace {

// Long enough for any device to play a few seconds; a hang guard, not a timing check.
constexpr qint64 kGiveUpMs = 30'000;

// Returns a stream that is already complete: the rate, all the samples, then the end. Written() is
// therefore its final length before playing starts.
std::shared_ptr<PcmStream> Spoken(const Pcm& pcm) {
    auto stream = std::make_shared<PcmStream>();
    stream->Begin(pcm.sampleRate);
    stream->Append(pcm.samples);
    stream->End();
    return stream;
}

// Plays the stream on the output until the server has handed it all to the device (or gives
// up).
void PlayToTheEnd(AudioOutput& audio, const std::shared_ptr<PcmStream>& stream) {
    audio.Play(stream);
    audio.Feed();
    const std::int64_t total = stream->Written();
    // Ten milliseconds of samples, for example 220 at 22050 Hz.
    const std::int64_t slack = audio.SampleRate() / 100;
    std::int64_t last = 0;
    QElapsedTimer guard;
    guard.start();
    // Every sample must have been taken, and then either the play position is within the slack of
    // the end or the output reports that all was handed over. The second way out covers a position
    // that stops short of the total.
    const auto over = [&] {
        return audio.Taken() == total && (audio.Played() + slack >= total || audio.HandedOver());
    };
    while (!over() && guard.elapsed() < kGiveUpMs) {
        // Waits by running the event loop, so Qt's events for the output are served meanwhile; a
        // plain sleep would hold them up.
        QTest::qWait(20);
        EXPECT_GE(audio.Played(), last) << "the play position never goes back";
        last = audio.Played();
        // The stream is told how far the sound has been played, not how much the output has taken,
        // which runs ahead of it.
        stream->Consume(last);
    }
    EXPECT_EQ(audio.Taken(), total);
    EXPECT_TRUE(over());
    // Up to a fifth of a second may still be unplayed, which is 4410 samples at 22050 Hz.
    EXPECT_GE(audio.Played(), total - audio.SampleRate() / 5)
        << "heard but for what the device holds";
}

TEST(AudioOutput, PlaysOneStreamAfterAnotherOnTheSameOutput) {
    const Pcm pcm = SynthesizeToPcm(u"Привет, как дела?", {"espeak-ng", "", "ru"});
    const auto audio = AudioOutput::Open(pcm.sampleRate);
    ASSERT_NE(audio, nullptr) << "the output takes mono 16-bit sound";
    PlayToTheEnd(*audio, Spoken(pcm));
    PlayToTheEnd(*audio, Spoken(pcm));

    // A text shorter than the device's buffer is heard too.
    Pcm shortest = SynthesizeToPcm(u"a", {"espeak-ng", "", "en"});
    // A hundred samples last 12.5 ms at 8000 Hz and less at higher rates.
    shortest.samples.resize(100);
    PlayToTheEnd(*audio, Spoken(shortest));
}

TEST(AudioOutput, SilencedItDropsWhatItHoldsAndPlaysTheNextStream) {
    const Pcm pcm = SynthesizeToPcm(u"Один, два, три, четыре.", {"espeak-ng", "", "ru"});
    const auto audio = AudioOutput::Open(pcm.sampleRate);
    ASSERT_NE(audio, nullptr);
    const auto first = Spoken(pcm);
    audio->Play(first);
    audio->Feed();
    EXPECT_GT(audio->Taken(), 0) << "written at once, not at the device's next request";
    // Holds only while the spoken text is longer than the buffer, so the phrase must not be made
    // much shorter.
    EXPECT_LT(audio->Taken(), first->Written()) << "no more than the device's buffer";
    audio->Silence();
    // Lets the event loop run between the silencing and the next stream, so that anything still
    // queued from the first is delivered before the second starts.
    QTest::qWait(50);
    PlayToTheEnd(*audio, Spoken(pcm));
}

TEST(AudioOutput, TheFirstSoundWakesTheUtteranceOnItsThread) {
    const Pcm pcm = SynthesizeToPcm(u"Привет", {"espeak-ng", "", "ru"});
    auto stream = std::make_shared<PcmStream>();
    StreamUtterance utterance(stream, std::make_shared<AudioOutputs>(), pcm.sampleRate, 0);
    int changes = 0;
    utterance.OnChange([&changes] { ++changes; });
    EXPECT_TRUE(utterance.Poll(0).waiting) << "nothing to do before the first sound";
    // The samples come from another thread, as in real synthesis. It is joined before the event
    // loop runs again, so a callback made directly on that thread would already have raised the
    // count.
    std::thread synthesis([&] {
        stream->Begin(pcm.sampleRate);
        stream->Append(pcm.samples);
    });
    synthesis.join();
    EXPECT_EQ(changes, 0) << "called back from the event loop only";
    // Begin and Append together must bring one callback, not two; the wait runs the event loop
    // that delivers it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 1; }, 5000));
    EXPECT_FALSE(utterance.Poll(10).waiting) << "sound is playing";

    // The end of the stream is a change of its own, also announced from another thread, which
    // brings the count to 2.
    std::thread end([&] { stream->End(); });
    end.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 2; }, 5000));
    QElapsedTimer guard;
    guard.start();
    while (!utterance.Poll(guard.elapsed()).finished && guard.elapsed() < kGiveUpMs) {
        QTest::qWait(20);
    }
    EXPECT_TRUE(utterance.Poll(guard.elapsed()).finished);
}

TEST(AudioOutput, SpeechOnTheDeviceGoesWordByWordAndStops) {
    const auto speaker = CreateSystemSpeaker();
    QElapsedTimer clock;
    clock.start();
    const std::u16string text = u"Привет, как твои дела?";
    // Speak and Poll are given times from the same clock, so the utterance can measure how long it
    // has been going.
    const auto utterance = speaker->Speak(text, std::nullopt, "ru", clock.elapsed());
    std::vector<std::size_t> begins;
    SpeechProgress progress;
    while (!progress.finished && clock.elapsed() < kGiveUpMs) {
        QTest::qWait(20);
        progress = utterance->Poll(clock.elapsed());
        // Polling every 20 ms sees the same word many times, so a beginning is noted only when it
        // differs from the last one. An empty range means no word is shown, and the check for an
        // empty list must come before back().
        if (!progress.finished && progress.wordEnd > progress.wordBegin &&
            (begins.empty() || begins.back() != progress.wordBegin)) {
            begins.push_back(progress.wordBegin);
        }
    }
    EXPECT_TRUE(progress.finished);
    // Offsets count UTF-16 units of the text: the first word takes 0 to 5, the comma and space 6
    // and 7, so the second begins at 8.
    EXPECT_EQ(begins, (std::vector<std::size_t>{0, 8, 12, 17}));

    const auto stopped = speaker->Speak(text, std::nullopt, "ru", clock.elapsed());
    // Long enough to be under way but well short of the whole phrase, so the stop falls in the
    // middle of speech.
    QTest::qWait(100);
    EXPECT_FALSE(stopped->Poll(clock.elapsed()).finished);
    stopped->Stop();
    // The very next poll must say finished, with no turn of the event loop between.
    EXPECT_TRUE(stopped->Poll(clock.elapsed()).finished);
}

} // namespace
} // namespace voices

int main(int argc, char** argv) {
    // Must exist before the tests run, since their waits and queued callbacks depend on Qt's event
    // loop.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
