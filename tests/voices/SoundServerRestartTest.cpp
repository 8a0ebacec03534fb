// SPDX-License-Identifier: GPL-3.0-or-later
// Speech and frames' sounds after the sound server restarts, on a private server that the test
// stops and starts again (restartable_sound.sh): the first sound after the restart reaches the
// new server, whether the character spoke while it was down or not.
#include "voices/DeviceSound.h"
#include "voices/SystemSpeaker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <cstdint>
#include <vector>

namespace voices {
namespace {

// A bound on a hang, never a measure: every wait ends as soon as its condition holds.
constexpr int kHangMs = 60'000;

// Runs restartable_sound.sh's "stop" or "start".
bool Server(const char* what) {
    return QProcess::execute(qEnvironmentVariable("SOUND_SERVER"), {QString::fromLatin1(what)}) ==
           0;
}

// How many streams play on the server, as pactl lists them; none when it is not there.
int Streams() {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(kHangMs) || pactl.exitCode() != 0) {
        return 0;
    }
    return static_cast<int>(pactl.readAllStandardOutput().count('\n'));
}

bool StreamsPlay() {
    return Streams() > 0;
}

struct Spoken {
    bool finished = false;
    // A stream of it reached the server. The output stays open after the text, so its stream is
    // there once it has been.
    bool streamed = false;
};

// Speaks `text` to its end.
Spoken Speak(Speaker& speaker, const std::u16string& text) {
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<Utterance> utterance =
        speaker.Speak(text, std::nullopt, "en", clock.elapsed());
    while (!utterance->Poll(clock.elapsed()).finished && clock.elapsed() < kHangMs) {
        QTest::qWait(20);
    }
    return {utterance->Poll(clock.elapsed()).finished, StreamsPlay()};
}

TEST(SoundServerRestart, TheFirstSpeechAfterARestartIsHeard) {
    struct Case {
        const char* label;
        bool spokeWhileDown;
    };
    const std::vector<Case> cases{
        {"restarted between two speeches", false},
        {"spoken to while it was down", true},
    };
    const std::unique_ptr<Speaker> speaker = CreateSystemSpeaker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Speak(*speaker, u"Before.").streamed) << "no stream while the server runs";
        ASSERT_TRUE(Server("stop"));
        if (c.spokeWhileDown) {
            EXPECT_TRUE(Speak(*speaker, u"While it is down, in silence.").finished);
        }
        ASSERT_TRUE(Server("start"));
        ASSERT_FALSE(StreamsPlay());
        const Spoken after = Speak(*speaker, u"After the restart.");
        EXPECT_TRUE(after.finished);
        EXPECT_TRUE(after.streamed) << "the first speech after the restart reached no stream";
    }
}

TEST(SoundServerRestart, TheFirstFrameSoundAfterARestartIsHeard) {
    // Half a second of a quiet tone, 16-bit mono at 22,050 samples a second.
    std::vector<std::int16_t> samples(11'025);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(i % 64 < 32 ? 500 : -500);
    }
    const QByteArray pcm(reinterpret_cast<const char*>(samples.data()),
                         static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)));
    const std::unique_ptr<SoundChannel> channel = NewDeviceSoundChannel();
    channel->Play(pcm, 22'050, 1);
    ASSERT_TRUE(QTest::qWaitFor(StreamsPlay, kHangMs)) << "no stream while the server runs";
    ASSERT_TRUE(Server("stop"));
    channel->Play(pcm, 22'050, 1);
    ASSERT_TRUE(Server("start"));
    ASSERT_FALSE(StreamsPlay());
    channel->Play(pcm, 22'050, 1);
    EXPECT_TRUE(QTest::qWaitFor(StreamsPlay, kHangMs));
}

} // namespace
} // namespace voices

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
