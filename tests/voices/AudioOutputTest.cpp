// Sound through a real output device. Runs under with_null_sound.sh, which provides one.
#include "voices/AudioPlayback.h"
#include "voices/SynthesizeToPcm.h"
#include "voices/SystemSpeaker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

namespace voices {
namespace {

// Long enough for any device to play a few seconds; a hang guard, not a timing check.
constexpr qint64 kGiveUpMs = 30'000;

TEST(AudioOutput, PlaysAStreamToItsEnd) {
    const Pcm pcm = SynthesizeToPcm(u"Привет, как дела?", {Engine::Espeak, "", "ru"});
    PcmStream stream;
    stream.Begin(pcm.sampleRate);
    stream.Append(pcm.samples);
    stream.End();
    const auto audio = AudioPlayback::Open(stream, pcm.sampleRate);
    ASSERT_NE(audio, nullptr) << "the output takes mono 16-bit sound";

    const auto total = static_cast<std::int64_t>(pcm.samples.size());
    const std::int64_t slack = pcm.sampleRate / 100;
    std::int64_t last = 0;
    QElapsedTimer guard;
    guard.start();
    while (audio->Played() + slack < total && guard.elapsed() < kGiveUpMs) {
        QTest::qWait(20);
        EXPECT_GE(audio->Played(), last) << "the play position never goes back";
        last = audio->Played();
        stream.Consume(last);
    }
    EXPECT_EQ(audio->Taken(), total);
    EXPECT_GE(audio->Played() + slack, total);
}

TEST(AudioOutput, SpeechOnTheDeviceGoesWordByWordAndStops) {
    const auto speaker = CreateSystemSpeaker();
    QElapsedTimer clock;
    clock.start();
    const std::u16string text = u"Привет, как твои дела?";
    const auto utterance = speaker->Speak(text, std::nullopt, "ru", clock.elapsed());
    std::vector<std::size_t> begins;
    SpeechProgress progress;
    while (!progress.finished && clock.elapsed() < kGiveUpMs) {
        QTest::qWait(20);
        progress = utterance->Poll(clock.elapsed());
        if (!progress.finished && progress.wordEnd > progress.wordBegin &&
            (begins.empty() || begins.back() != progress.wordBegin)) {
            begins.push_back(progress.wordBegin);
        }
    }
    EXPECT_TRUE(progress.finished);
    EXPECT_EQ(begins, (std::vector<std::size_t>{0, 8, 12, 17}));

    const auto stopped = speaker->Speak(text, std::nullopt, "ru", clock.elapsed());
    QTest::qWait(100);
    EXPECT_FALSE(stopped->Poll(clock.elapsed()).finished);
    stopped->Stop();
    EXPECT_TRUE(stopped->Poll(clock.elapsed()).finished);
}

} // namespace
} // namespace voices

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
