// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program, with the engine and the voices that `main` installs, under thousands of
// random user actions: it must never crash or hang, must answer the user within a second
// throughout, must still work at the end with its memory near where it began, and must have
// released every COM object once it has closed.
#include "Monkey.h"
#include "AnswerWatch.h"
#include "Form1.h"
#include "MonkeySettings.h"
#include "PopupAttendant.h"
#include "RealProgram.h"
#include "com/ComObject.h"

#include <QFile>
#include <malloc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

QtMessageHandler gQtHandler = nullptr;

// QTest warns of every pointer position outside the window it goes to; a drag leaves the window
// on purpose, and the window follows only once the X server has moved it.
void QuietOutsideWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains("occurs outside target window")) {
        gQtHandler(type, context, text);
    }
}

std::string ReplayHint(const MonkeySettings& settings) {
    return "FAMILIAR_MONKEY_SEED=" + std::to_string(settings.seed) +
           " FAMILIAR_MONKEY_ACTIONS=" + std::to_string(settings.actions) +
           " FAMILIAR_MONKEY_SECONDS=" + std::to_string(settings.timeLimit.count()) +
           " (FAMILIAR_MONKEY_TRACE=1 lists every action)";
}

// A figure of /proc/self/status in KiB: "VmHWM" the peak, "VmRSS" now; -1 when it is not there.
long MemoryKiB(const QByteArray& key) {
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(key + ":")) {
                return line.mid(key.size() + 1).trimmed().split(' ').front().toLong();
            }
        }
    }
    return -1;
}

// AddressSanitizer holds freed memory back from reuse for a while, so under it the resident
// figure grows with what the program frees, not with what it keeps.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kResidentMemoryIsTheProgramsOwn = false;
#else
constexpr bool kResidentMemoryIsTheProgramsOwn = true;
#endif

// What the program holds: the pages the allocator keeps free (the program gives them back only
// once its voices have rested) are given back first.
long HeldMemoryKiB() {
    malloc_trim(0);
    return MemoryKiB("VmRSS");
}

std::string PeakMemory() {
    return std::to_string(MemoryKiB("VmHWM")) + " kB";
}

void PrintSummary(const Monkey& monkey, const PopupAttendant& attendant,
                  const testing_toolkit::PresenterRecord& record,
                  std::chrono::steady_clock::duration elapsed) {
    int total = 0;
    for (const auto& [kind, count] : monkey.Counts()) {
        total += count;
    }
    std::cout << "monkey: " << total << " actions in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()
              << " ms, peak memory " << PeakMemory() << "\n";
    for (const auto& [kind, count] : monkey.Counts()) {
        std::cout << "  " << kind << ": " << count << "\n";
    }
    std::cout << "  context menus answered: " << attendant.MenusAnswered() << "\n";
    std::map<std::string, int> texts;
    for (const auto& message : record.messages) {
        ++texts[message.text];
    }
    std::vector<std::pair<int, std::string>> byCount;
    for (const auto& [text, count] : texts) {
        byCount.emplace_back(count, text);
    }
    std::sort(byCount.rbegin(), byCount.rend());
    std::cout << "monkey: " << record.messages.size() << " message boxes, " << texts.size()
              << " different; " << record.dialogs.size() << " open dialogs\n";
    for (const auto& [count, text] : byCount) {
        std::cout << "  " << count << " x " << text.substr(0, 160) << "\n";
    }
}

// The program after the monkey: the default character opens again and plays.
void ExpectStillWorking(Monkey& monkey, testing_toolkit::PresenterRecord& record,
                        const std::string& genie) {
    monkey.Announce("final open of " + genie);
    const std::size_t messagesBefore = record.messages.size();
    record.dialogAnswers = {genie};
    QTest::mouseClick(Form1->Button1->Widget(), Qt::LeftButton);
    monkey.Pump(1000);
    EXPECT_TRUE(record.dialogAnswers.empty()) << "the open button still runs the dialog";
    EXPECT_EQ(record.messages.size(), messagesBefore)
        << "opening Genie after the monkey: " << record.messages.back().text;
    EXPECT_GT(Form1->ListBox1->Items().Count(), 0) << "Genie's animations are listed again";
}

} // namespace

TEST(Monkey, RandomUserActionsNeitherCrashNorHangNorLeak) {
    const MonkeySettings settings = MonkeySettings::FromEnvironment();
    const std::string replay = ReplayHint(settings);
    std::cout << "monkey: " << replay << std::endl;
    Watchdog watchdog(std::chrono::seconds(20), replay);
    gQtHandler = qInstallMessageHandler(QuietOutsideWarnings);
    const long liveAtStart = com::LiveObjects();
    testing_toolkit::RecordingPresenterScope presenter;
    Dice dice(settings.seed);
    std::string title;
    int exitCode = -1;
    {
        RealProgram program;
        title = program.Title();
        ASSERT_NE(Form1, nullptr) << "the main window is made";
        const CharacterFileSet files(FAMILIAR_BUILD_CHARACTERS, dice);
        Monkey monkey(settings.trace, dice, watchdog, presenter.record, files);
        const PopupAttendant attendant(settings.seed + 1);
        const auto started = std::chrono::steady_clock::now();
        exitCode = program.Run([&] {
            monkey.Pump(300);
            // What the engines keep once they have spoken is theirs for the run, not a leak.
            monkey.SpeakWithEveryEngine();
            const long memoryAtStart = HeldMemoryKiB();
            const AnswerWatch answers(std::chrono::seconds(1), [&] { return watchdog.Doing(); });
            monkey.Run(settings.actions, settings.timeLimit);
            ExpectStillWorking(monkey, presenter.record, files.Genie());
            // The close comes in the middle of whatever the last actions started.
            monkey.Run(dice.Between(0, 30), std::chrono::seconds(5));
            PrintSummary(monkey, attendant, presenter.record,
                         std::chrono::steady_clock::now() - started);
            const long memoryAtEnd = HeldMemoryKiB();
            std::cout << "monkey: memory " << memoryAtStart << " kB at the start, " << memoryAtEnd
                      << " kB at the end; the longest waits for an answer:\n";
            for (const auto& [waited, during] : answers.LongestWaits()) {
                std::cout << "  " << waited.count() << " ms " << during << "\n";
            }
            if (kResidentMemoryIsTheProgramsOwn) {
                EXPECT_LE(memoryAtEnd - memoryAtStart, 50 << 10)
                    << "memory ends near where it began";
            }
            for (const std::string& late : answers.LateAnswers()) {
                ADD_FAILURE() << "the main window did not answer: " << late;
            }
            monkey.Announce("closing the window");
            Form1->Close();
        });
        watchdog.Beat("shutting down: COM classes, COM, application");
        for (const std::string& surprise : monkey.Surprises()) {
            ADD_FAILURE() << surprise;
        }
        for (const std::string& window : attendant.ModalWindows()) {
            ADD_FAILURE() << "a modal window came up outside the presenter: " << window;
        }
    }
    qInstallMessageHandler(gQtHandler);
    EXPECT_EQ(exitCode, 0);
    for (const auto& message : presenter.record.messages) {
        EXPECT_EQ(message.caption, title) << message.text;
        EXPECT_EQ(message.icon, MessageIcon::Error) << message.text;
        EXPECT_FALSE(message.text.empty()) << "a failure report says what failed";
    }
    EXPECT_EQ(com::LiveObjects(), liveAtStart) << "every COM object made is released";
}
